/*
 * Pays gold for the shot's combo and shows it as coins flying to the HUD. The base class's
 * pre-execution ends by calling PlayExcute, which schedules two independent steps: the coins after
 * 0.7 s, the payment and removal after 1.2 s. The payment does not depend on the coins being
 * shown.
 */
#include "match/events/effects/EventAddCoin.h"

#include "data/UserDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/res/Resources.h"
#include "engine/tween/TransformTweens.h"
#include "match/GameCtl.h"
#include "match/MatchHooks.h"
#include "ui/ResMgr.h"

namespace {

constexpr float kCoinsAfter = 0.7f;
constexpr float kCompletedAfter = 1.2f;
constexpr float kCoinFlight = 0.5f;

}  // namespace

// Without a match or a current bout the combo counts as 0, which gives no gold but still 3 coins.
int EventAddCoin::LastCombo() {
    GameCtl* game = GameCtl::Instance();
    auto bout = game ? game->GetBout() : nullptr;
    return bout ? bout->Combo : 0;
}

void EventAddCoin::PlayPreExecute() {
    EventBase::PlayPreExecute();
    // Added to the delay, not assigned, so time that others have already asked for is kept.
    if (GameCtl* game = GameCtl::Instance()) game->PowerEndDelay += kTurnHeldOpen;
}

void EventAddCoin::PlayExcute() {
    if (engine::Animator* anim = Anim()) anim->SetTrigger("once");
    Invoke(&EventAddCoin::CreateFlyCoinDelay, kCoinsAfter);
    Invoke(&EventAddCoin::OnEventExcutedAnimCompleted, kCompletedAfter);
}

void EventAddCoin::OnEventExcutedAnimCompleted() {
    DestroySelf();
    // The cast makes the product 64-bit, so a large combo cannot overflow int. A combo of 3 pays
    // 300.
    UserDataMgr::AddGold(static_cast<int64_t>(kGoldPerCombo) * LastCombo());
}

void EventAddCoin::CreateFlyCoinDelay() {
    auto source = engine::Resources::Load<engine::GameObject>(kCoinTemplate);
    ResMgr* res = ResMgr::Instance();
    const auto& hud = MatchHooks::Instance().PocketEventHud;
    engine::Transform* icon = hud.Point ? hud.Point(PocketEventHudPoint::GoldCoin) : nullptr;
    if (!source || !res || !res->UICamera || !icon) return;
    const engine::Camera& ui = *res->UICamera;
    const engine::Vector3 target = icon->position() + engine::Vector3(0, -0.5f, 0);
    const int coins = CoinCount(LastCombo());
    for (int i = 0; i < coins; ++i) {
        const auto p = engine::Random::insideUnitCircle();
        // Start points lie in a unit circle centred one unit below the origin. The way through
        // screen space and back replaces their depth with 0.
        const engine::Vector3 screen = ui.WorldToScreenPoint({p.x, p.y - 1, 0});
        engine::GameObject* coin = engine::Instantiate(source.get(), icon->parent());
        coin->transform()->SetPosition(ui.ScreenToWorldPoint({screen.x, screen.y, 0}));
        engine::TweenMove(coin->transform(), target, kCoinFlight)
            ->SetDelay(engine::Random::Range(0.3f, 0.5f));
    }
}
