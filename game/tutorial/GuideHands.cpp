/*
 * Animates the pointing hands, spawns the short-lived click hints and turns the power slider into
 * a fixed-strength shot. Both moving hands keep their running tween so that OnDisable can kill it;
 * one loops a fixed path, the other starts each round anew from where its target is seen. The two
 * hint components share CreateClickHint and differ in the progress they test and in whether they
 * remove the hint early.
 */
#include "tutorial/GuideHands.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/res/Resources.h"
#include "engine/tween/UiTweens.h"
#include "table/TableMatchState.h"
#include "table/balls/MainBallCtl.h"
#include "table/cue/CueCtl.h"
#include "tutorial/GuideBase.h"
#include "tutorial/GuideTypes.h"
#include "ui/ResMgr.h"

namespace {

constexpr float kHintLife = 2.1f;
constexpr float kHintScale = 4;
constexpr int kStartTipCities = 2;
constexpr int kTipLastStage = 3;

}  // namespace

engine::GameObject* CreateClickHint(engine::Transform* parent) {
    auto found = engine::Resources::Load<engine::GameObject>(GuidePaths::kClickHint);
    if (!found || !parent) return nullptr;
    engine::GameObject* hint = engine::Instantiate(found.get(), parent);
    hint->transform()->SetLocalScale({kHintScale, kHintScale, kHintScale});
    // The shift is added to the template's own offset: one authored at (10, 10) ends at (60, -40).
    hint->transform()->SetLocalPosition(hint->transform()->localPosition() + engine::Vector3{50, -50, 0});
    // The timed destroy lets a caller drop the returned pointer, as GuideHandTipController does.
    engine::Destroy(hint, kHintLife);
    return hint;
}

void GuideHandMove::OnEnable() {
    if (!rect) rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (!rect) return;
    // The tween is given only its end, so the start must be set first; each restart then begins
    // from there.
    rect->SetAnchoredPosition(starPos);
    tween_ = engine::TweenAnchorPos(rect.Get(), endPos, kMoveTime)->SetLoops(-1, engine::LoopType::Restart);
}

void GuideHandMove::OnDisable() {
    // With -1 loops the tween has no end of its own, so it has to be killed here.
    if (tween_) tween_->Kill();
    tween_ = nullptr;
}

// Runs one round and calls itself again on completion, so every round projects the target afresh
// and the hand keeps up with a moved ball or camera. There is no OnEnable: a caller must start it,
// and must start it again after a disable or after a round that found something missing.
void GuideHandFollowMove::Play() {
    if (!rect) rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    ResMgr* res = ResMgr::Instance();
    auto* parent = rect ? dynamic_cast<engine::ui::RectTransform*>(rect->parent()) : nullptr;
    if (!rect || !target || !res || !res->MainCamera || !parent) return;
    // From the main camera's view to the UI camera's.
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(
        res->MainCamera.Get(), target->transform()->position());
    engine::Vector2 local;
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, screen, res->UICamera.Get(),
                                                                         local))
        rect->SetAnchoredPosition(local);
    // The component may be gone or disabled when the tween completes, so the callback tests the
    // reference before replaying.
    engine::Ref<GuideHandFollowMove> self = this;
    tween_ = engine::TweenAnchorPos(rect.Get(), endPos, kMoveTime)->OnComplete([self] {
        if (self && self->isActiveAndEnabled()) self->Play();
    });
}

void GuideHandFollowMove::OnDisable() {
    if (tween_) tween_->Kill();
    tween_ = nullptr;
}

void GuideHandStartTip::OnEnable() {
    const auto& player = UserDataMgr::PlayerData();
    // Without player data there is no hint; two unlocked cities still get one, three do not.
    if (player && static_cast<int>(player->CityUnLockIDSet.size()) <= kStartTipCities)
        go = CreateClickHint(transform());
}

void GuideHandStartTip::OnDisable() {
    if (go) engine::Destroy(go.Get());
    go = nullptr;
}

void GuideHandTipController::Event_SetNormalStageProgress() {
    const auto& player = UserDataMgr::PlayerData();
    // Progress 2 gives next stage 3 and a hint, progress 3 gives 4 and none. Missing player data
    // counts as progress 0.
    if ((player ? player->NormalStageProgress : 0) + 1 <= kTipLastStage) CreateClickHint(transform());
}

void GuidePowerSlotCtl::OnEnable() {
    PowerSlotCtl::OnEnable();
    // The arrow moves in proportion to the power: 50 puts it at 50 * -585 / 100 = -292.5, 100 at
    // -585.
    if (arrow) arrow->SetAnchoredPosition({kArrowX, fixedPower * kArrowTravel / 100});
}

void GuidePowerSlotCtl::OnSliderChange(float value) {
    PowerSlotCtl::OnSliderChange(value);
    if (uiText) uiText->SetText(ValueText(std::min(value, fixedPower)));
    // The strict comparison matters if SetValue raises another change: that one arrives with
    // exactly fixedPower and stops here.
    if (slider && value > fixedPower) slider->SetValue(fixedPower);
}

void GuidePowerSlotCtl::OnPointerUp(engine::ui::PointerEventData&) {
    if (!slider) return;
    // The base class's release is not called, so the touch flag is cleared here, before either way
    // out.
    isTouch = false;
    if (!(slider->value() > 0)) {
        slider->SetValue(0);
        return;
    }
    EventMgr::Tigger(GameEvent::Power);
    TableMatchState& match = TableMatchState::Get();
    CueCtl* cue = match.GetCueCtl();
    MainBallCtl* cueBall = match.GetMainBallCtl();
    // The strike ignores how far the slider was pulled: with fixedPower 100, a release at 30 still
    // strikes with 100.
    if (cue && cueBall) cue->Power(cueBall->rgd.Get(), fixedPower, false);
    if (guideBase) guideBase->NextStep();
    if (guideStepBase) guideStepBase->Hide();
}
