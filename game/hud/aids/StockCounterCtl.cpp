/*
 * Draws an aid's stock and plays its gain and use animations in answer to events, while the
 * derived classes supply the event set, the numbers and the rule for what counts as a use.
 * Enabling subscribes and draws once; after that each add or free-ball event redraws from the
 * player data. Gains are animated from the separate full and not-full events, so an add event
 * alone never plays one. Both animations share one helper that shows an object and hides it later.
 */
#include "hud/aids/StockCounterCtl.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "hud/HudPayload.h"

namespace {

// The animator's object comes on and goes off again after a second.
void ShowFor(engine::Behaviour& owner, const engine::Ref<engine::Animator>& animator, const char* key,
             float seconds, std::function<void(engine::Animator&)> atEnd) {
    if (!animator) return;
    animator->gameObject()->SetActive(true);
    // The delayed call keeps its own copies of the animator reference and of atEnd, since this
    // function has long returned by then.
    owner.Invoke(
        key,
        [animator, atEnd = std::move(atEnd)] {
            // The reference is tested again because the animator may have been destroyed during
            // the wait.
            if (!animator) return;
            // The end step runs before the object goes off, so it still works on an active
            // animator.
            if (atEnd) atEnd(*animator);
            animator->gameObject()->SetActive(false);
        },
        seconds);
}

}  // namespace

void StockCounterCtl::OnEnable() {
    const Events events = CounterEvents();
    EventMgr::Add(events.add, this, &StockCounterCtl::OnAdd);
    EventMgr::Add(events.full, this, &StockCounterCtl::OnFull);
    EventMgr::Add(events.notFull, this, &StockCounterCtl::OnNotFull);
    EventMgr::Add(GameEvent::PO_UseFreeBall, this, &StockCounterCtl::OnUseFreeBall);
    UpdateUI();
}

void StockCounterCtl::OnDisable() {
    // Removal must name the same events as OnEnable added, so CounterEvents has to give the same
    // answer in both calls.
    const Events events = CounterEvents();
    EventMgr::Remove(events.add, this, &StockCounterCtl::OnAdd);
    EventMgr::Remove(events.full, this, &StockCounterCtl::OnFull);
    EventMgr::Remove(events.notFull, this, &StockCounterCtl::OnNotFull);
    EventMgr::Remove(GameEvent::PO_UseFreeBall, this, &StockCounterCtl::OnUseFreeBall);
}

void StockCounterCtl::UpdateUI() {
    const int count = Count();
    const int limit = Limit();
    // With a limit of 3, a count of 0 gives face 0, 2 gives face 1, and 3 or more gives face 2. A
    // list too short for the face leaves the image unchanged.
    const size_t face = count <= 0 ? 0 : count < limit ? 1 : 2;
    if (img && face < spriteList.size()) img->SetSprite(spriteList[face]);
    if (!text_count) return;
    const auto& player = UserDataMgr::PlayerData();
    // Only the text changes to "Free"; the face above still follows the real count.
    if (player && player->NormalStageProgress < 0) {
        text_count->SetText("Free");
    } else {
        text_count->SetText(engine::text::Format("{0}/{1}", count, limit));
    }
}

void StockCounterCtl::OnAdd(const std::any& payload) {
    UpdateUI();
    if (UsedBy(payload)) PlayUse();
}

void StockCounterCtl::OnUseFreeBall(const std::any&) {
    UpdateUI();
    if (UsedByFreeBall()) PlayUse();
}

void StockCounterCtl::PlayGain(int level) {
    // The object is switched on before the level is set. ShowFor then puts RegBall back to 0 just
    // before hiding it, so the next gain starts from 0.
    if (getAnimator && getAnimator->gameObject()) {
        getAnimator->gameObject()->SetActive(true);
        getAnimator->SetInteger("RegBall", level);
    }
    ShowFor(*this, getAnimator, "Gain", kAnimationTime,
            [](engine::Animator& a) { a.SetInteger("RegBall", 0); });
}

void StockCounterCtl::PlayUse() {
    ShowFor(*this, useAnimator, "Use", kAnimationTime, nullptr);
}

StockCounterCtl::Events RegretBallBtnCtl::CounterEvents() const {
    return {GameEvent::PO_AddRegretBall, GameEvent::PO_AddRegretBallFull, GameEvent::PO_AddRegretBallNotFull};
}

int RegretBallBtnCtl::Count() const {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->RegretBall() : 0;
}

int RegretBallBtnCtl::Limit() const {
    return LocalData_User::Limit_RegretBall();
}

bool RegretBallBtnCtl::UsedBy(const std::any& addPayload) const {
    // A regret ball is used when the add payload is negative: -1 plays the use animation, while +1
    // or a payload without an integer only redraws.
    return HudPayload::Int(addPayload).value_or(0) < 0;
}

StockCounterCtl::Events FreeBallBtnCtl::CounterEvents() const {
    return {GameEvent::PO_AddFreeBall, GameEvent::PO_AddFreeBallFull, GameEvent::PO_AddFreeBallNotFull};
}

int FreeBallBtnCtl::Count() const {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->FreeBall : 0;
}

int FreeBallBtnCtl::Limit() const {
    return LocalData_User::Limit_FreeBall();
}
