/*
 * Keeps a text label and its row of digit images in step with the bout's combo. While enabled,
 * some events reread the combo, a potted cue ball zeroes it and the first pot of a run plays the
 * pulse; ClearStage is heard from Awake to OnDestroy, so it zeroes the number even on a disabled
 * frame. The label comes first in each path: ShowDigits copies the label's text into the images,
 * so the label must be set before it runs.
 */
#include "hud/combo/GP_Combo.h"

#include <string>

#include "core/EventMgr.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "hud/HudPayload.h"
#include "hud/combo/ImgText.h"
#include "match/GameCtl.h"

void GP_Combo::Awake() {
    EventMgr::Add(GameEvent::ClearStage, this, &GP_Combo::OnClear);
}

void GP_Combo::OnDestroy() {
    EventMgr::Remove(GameEvent::ClearStage, this, &GP_Combo::OnClear);
}

void GP_Combo::OnEnable() {
    EventMgr::Add(GameEvent::HitBallAnError, this, &GP_Combo::OnRefresh);
    EventMgr::Add(GameEvent::RegretBallEnd, this, &GP_Combo::OnRefresh);
    EventMgr::Add(GameEvent::MainBallIntoBag, this, &GP_Combo::OnClear);
    EventMgr::Add(GameEvent::Combo, this, &GP_Combo::OnCombo);
    // Events raised while the frame was disabled were not heard, so the number is reread here.
    UpdateUI();
}

void GP_Combo::OnDisable() {
    UIComponentBase::OnDisable();
    EventMgr::Remove(GameEvent::HitBallAnError, this, &GP_Combo::OnRefresh);
    EventMgr::Remove(GameEvent::RegretBallEnd, this, &GP_Combo::OnRefresh);
    EventMgr::Remove(GameEvent::MainBallIntoBag, this, &GP_Combo::OnClear);
    EventMgr::Remove(GameEvent::Combo, this, &GP_Combo::OnCombo);
}

void GP_Combo::ShowDigits() {
    if (!imgText || !text_combo) return;
    imgText->text = text_combo->text();
    imgText->UpdateUI();
}

void GP_Combo::UpdateUI() {
    GameCtl* game = GameCtl::Instance();
    auto bout = game ? game->GetBout() : nullptr;
    if (text_combo) {
        if (bout) {
            text_combo->SetText(std::to_string(bout->Combo));
            if (bout->Combo >= 1) ShowDigits();
        } else {
            // With no bout there is no last run to keep, so the digits go to 0 as well.
            text_combo->SetText("0");
            ShowDigits();
        }
    }
    if (img_combo) img_combo->SetNativeSize();
}

void GP_Combo::ClearUI() {
    if (text_combo) text_combo->SetText("0");
    ShowDigits();
    if (img_combo) img_combo->SetNativeSize();
}

void GP_Combo::UpdateComboUI() {
    if (comboBG) {
        // The callback runs 0.2 s later and holds its own reference, so a background destroyed
        // meanwhile is skipped.
        engine::Ref<engine::ui::Graphic> bg = comboBG;
        AddTweener(engine::TweenFade(comboBG.Get(), 1, kPulseTime)->OnComplete([this, bg] {
            if (bg) AddTweener(engine::TweenFade(bg.Get(), 0, kPulseTime), "DoFade");
        }),
                   "DoFade");
    }
    if (text_combo) {
        engine::Ref<engine::Transform> number(text_combo->transform());
        // The number grows to 1.5 in 0.2 s, then springs back to 1 over 1.2 s, 1.4 s in all.
        AddTweener(engine::TweenScale(number.Get(), kPulseScale, kPulseTime)->OnComplete([this, number] {
            if (number)
                AddTweener(
                    engine::TweenScale(number.Get(), 1, kSettleTime)->SetEase(engine::Ease::OutElastic),
                    "DoScale");
        }),
                   "DoScale");
    }
    // The new number shows from the start of the pulse, not at its end.
    UpdateUI();
}

void GP_Combo::OnCombo(const std::any& payload) {
    if (HudPayload::Int(payload) == 1) UpdateComboUI();
}
