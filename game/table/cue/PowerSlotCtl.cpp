/*
 * Turns drags of the slider into cue movement and its release into a shot. A press sets isTouch,
 * Update then reports changed values as DragPowSlot, and the release ends the drag and, unless a
 * check stops it, calls CueCtl::Power and raises Power. That event comes back to OnPower, which
 * locks the slider until ResetUI runs. The AI stage events keep isTurnAIHit, which blocks the shot
 * in a duel and decides whose cue is pictured.
 */
#include "table/cue/PowerSlotCtl.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/text/Format.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "services/AttributionMgr.h"
#include "table/TableMatchState.h"
#include "table/balls/MainBallCtl.h"
#include "table/cue/CueCtl.h"
#include "table/cue/CueHooks.h"
#include "table/cue/CueStats.h"

namespace {

bool IsAIDuel() {
    return TableMatchState::IsStageType(StageType::AI);
}

}  // namespace

// The list of events must match the one in OnDisable: a handler added only here would stay
// registered after the component is disabled, and be added again at the next enable.
void PowerSlotCtl::OnEnable() {
    using P = PowerSlotCtl;
    EventMgr::Add(GameEvent::Power, this, &P::OnPower);
    EventMgr::Add(GameEvent::PowerEnd, this, &P::OnReset);
    EventMgr::Add(GameEvent::ClearStage, this, &P::OnReset);
    EventMgr::Add(GameEvent::PO_SetCue, this, &P::OnSetCue);
    EventMgr::Add(GameEvent::IsTurnAIHit, this, &P::OnIsTurnAIHit);
    EventMgr::Add(GameEvent::AIStageTurnPlayer, this, &P::OnAIStageTurnPlayer);
    EventMgr::Add(GameEvent::AIStageLoadOK, this, &P::OnAIStageLoadOK);
    EventMgr::Add(GameEvent::SetCueInStage, this, &P::OnSetCueInStage);
    UpdateUI_Cue();
    if (IsAIDuel()) isTurnAIHit = false;
}

void PowerSlotCtl::OnDisable() {
    using P = PowerSlotCtl;
    EventMgr::Remove(GameEvent::Power, this, &P::OnPower);
    EventMgr::Remove(GameEvent::PowerEnd, this, &P::OnReset);
    EventMgr::Remove(GameEvent::ClearStage, this, &P::OnReset);
    EventMgr::Remove(GameEvent::PO_SetCue, this, &P::OnSetCue);
    EventMgr::Remove(GameEvent::IsTurnAIHit, this, &P::OnIsTurnAIHit);
    EventMgr::Remove(GameEvent::AIStageTurnPlayer, this, &P::OnAIStageTurnPlayer);
    EventMgr::Remove(GameEvent::AIStageLoadOK, this, &P::OnAIStageLoadOK);
    EventMgr::Remove(GameEvent::SetCueInStage, this, &P::OnSetCueInStage);
}

void PowerSlotCtl::Update() {
    // Without a press nothing is reported, so ResetUI putting the slider back to 0 after a shot
    // does not count as a drag.
    if (!isTouch || !slider) return;
    const float value = slider->value();
    if (value == oldValue) return;
    oldValue = value;
    EventMgr::Tigger(GameEvent::DragPowSlot, value);
}

void PowerSlotCtl::OnPointerDown(engine::ui::PointerEventData&) {
    if (slider && slider->interactable()) isTouch = true;
}

std::string PowerSlotCtl::ValueText(float value) {
    return engine::text::Format("{0}", value) + "<size=20>%</size>";
}

engine::Color PowerSlotCtl::FillColor(float value) {
    // At 50 the hue is (1 - 0.5) x 0.3 = 0.15, a yellow; at 100 it is 0, red.
    return engine::Color::HSVToRGB((1 - value * 0.01f) * 0.3f, 0.85f, 0.85f);
}

void PowerSlotCtl::OnSliderChange(float value) {
    if (text_powValue) text_powValue->SetText(ValueText(value));
    if (text_uiText) text_uiText->SetText(engine::text::Format("{0}%", value));
    if (_fillColor) _fillColor->SetColor(FillColor(value));
}

void PowerSlotCtl::OnPointerUp(engine::ui::PointerEventData&) {
    if (!slider || !slider->interactable()) return;
    // Raised before the checks below, so the drag also ends when no shot follows.
    EventMgr::Tigger(GameEvent::DragPowSlotEnd);
    isTouch = false;
    const float value = slider->value();
    // Written as a negation so that a NaN value stops here as well as 0.
    if (!(value > 0)) return;
    if (isTurnAIHit && IsAIDuel()) return;
    TableMatchState& match = TableMatchState::Get();
    if (!CueHooks::IsControlGuidePassed() && match.GetNodeID() == "1") {
        // In the tutorial a release at 49 returns the slider to 0 without a shot; 50 is enough to
        // go on.
        if (value < kGuideMinimum) {
            slider->SetValue(0);
            return;
        }
        EventMgr::Tigger(GameEvent::GuideInitStageOnePower);
    }
    CueCtl* cue = match.GetCueCtl();
    MainBallCtl* cueBall = match.GetMainBallCtl();
    if (cue && cueBall) cue->Power(cueBall->rgd.Get(), value, false);
    // Follows the strike; value was read beforehand, so handlers that reset the slider cannot
    // change the power used or reported.
    EventMgr::Tigger(GameEvent::Power);
    if (AttributionMgr* attribution = AttributionMgr::Instance()) {
        const ::Stage* stage = match.GetStage();
        attribution->AddEvent(AttributionEvent::Power,
                              {{AttributionKey::PowerValue, engine::text::Format("{0}", value)},
                               {AttributionKey::CheckpointID, stage ? std::to_string(stage->StageID) : ""}});
    }
}

void PowerSlotCtl::ResetUI() {
    if (!slider) return;
    slider->SetInteractable(true);
    slider->SetValue(0);
}

void PowerSlotCtl::UpdateUI_Cue() {
    if (!img_Cue) return;
    std::string id = std::to_string(CueStats::EquippedCueID());
    const auto& player = UserDataMgr::PlayerData();
    // The boss's cue is shown only on the AI's turn of a duel and when the player data names one;
    // otherwise the equipped cue stays.
    if (IsAIDuel() && isTurnAIHit && player && player->BOSSCue) id = *player->BOSSCue;
    ShowCue(id);
}

// The sprite branch uses img_Cue unchecked, so callers test it first.
void PowerSlotCtl::ShowCue(const std::string& id) {
    if (cueArt) {
        cueArt->Show(std::atoi(id.c_str()), false);
        return;
    }
    img_Cue->SetSprite(engine::Resources::Load<engine::Sprite>(kCueTextureFolder + id));
    img_Cue->SetNativeSize();
}

void PowerSlotCtl::OnPower(const std::any&) {
    if (slider) slider->SetInteractable(false);
}

void PowerSlotCtl::OnIsTurnAIHit(const std::any&) {
    isTurnAIHit = true;
    UpdateUI_Cue();
}

void PowerSlotCtl::OnAIStageTurnPlayer(const std::any&) {
    isTurnAIHit = false;
    UpdateUI_Cue();
}

void PowerSlotCtl::OnSetCueInStage(const std::any&) {
    // Shows the equipped cue whoever's turn it is, unlike UpdateUI_Cue.
    if (img_Cue) ShowCue(std::to_string(CueStats::EquippedCueID()));
}

void PowerSlotRedLight::Awake() {
    cg = GetComponent<engine::ui::CanvasGroup>();
}

void PowerSlotRedLight::Update() {
    if (!cg) return;
    const float step = kRate * engine::Time::deltaTime();
    cg->SetAlpha(std::clamp(cg->alpha() + (show ? step : -step), 0.0f, 1.0f));
    // The clamp makes the alpha land exactly on 0 or 1, which is what turns the direction round.
    // One way takes 1 / 0.8 = 1.25 s.
    if (cg->alpha() <= 0 || cg->alpha() >= 1) show = !show;
}

void PowerArrowMove::Awake() {
    auto* rect = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (!rect) return;
    // Restart jumps back to the starting height after each run, so the arrow only ever glides
    // downwards.
    engine::TweenAnchorPosY(rect, -32, 0.5f)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart);
}
