/*
 * Binds one constellation's config to a node of the wheel and passes on its two kinds of tap.
 * SpecialStageWindow fills the node through Init, and until then both taps do nothing. Selecting
 * is announced by event so that the window can move the mark and turn the wheel, while a challenge
 * goes straight to the callback the window supplied.
 */
#include "map/special/SpecialStageSlotNew.h"

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "map/MapTools.h"
#include "map/special/SpecialStage.h"

// Added here and removed in OnDisable, so showing the node again does not make one tap fire twice.
void SpecialStageSlotNew::OnEnable() {
    if (self_btn) self_btn->onClick.AddListener(this, &SpecialStageSlotNew::OnBtn_Select);
    if (challenge_btn) challenge_btn->onClick.AddListener(this, &SpecialStageSlotNew::OnBtn_Challenge);
}

void SpecialStageSlotNew::OnDisable() {
    if (self_btn) self_btn->onClick.RemoveListener(this, &SpecialStageSlotNew::OnBtn_Select);
    if (challenge_btn) challenge_btn->onClick.RemoveListener(this, &SpecialStageSlotNew::OnBtn_Challenge);
}

void SpecialStageSlotNew::Init(std::shared_ptr<ConstellationConfig> config, ChallengeEvent callback) {
    constellation = std::move(config);
    onChallengeEvent = std::move(callback);
    UpdateUI();
}

void SpecialStageSlotNew::UpdateUI() {
    // A node without children returns before its name is set too. The mark starts on constellation
    // 1, which matches the wheel's starting angle of 0.
    if (!constellation || transform()->childCount() == 0) return;
    if (name_text) name_text->SetText(constellation->name);
    transform()->GetChild(0)->gameObject()->SetActive(constellation->id == 1);
}

void SpecialStageSlotNew::OnBtn_Select() {
    if (!constellation) return;
    if (UserDataMgr::GetRewardConstellList(constellation->id))
        MapTools::Tip("Complete");
    else
        SpecialStage::OpenNew(constellation, onChallengeEvent);
    // Sent for a completed constellation as well, so it can be selected even though it gives a tip
    // instead of its stage window.
    EventMgr::Tigger(GameEvent::SelectSpecialStage, constellation->id);
}

void SpecialStageSlotNew::OnBtn_Challenge() {
    if (!constellation) return;
    UserDataMgr::SetAlreadyChallengeConstellation();
    MapTools::ClickSound();
    if (onChallengeEvent) onChallengeEvent(constellation);
}
