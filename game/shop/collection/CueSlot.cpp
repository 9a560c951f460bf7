/*
 * Draws one cue slot from its row and the player's current cues and cups. Init stores the row and
 * Refresh does all the drawing, again on each PO_SetCue while the slot is enabled. OnClick only
 * passes the choice to UserDataMgr, leaving the redraw to that event so that the previously
 * equipped slot can drop its mark too.
 */
#include "shop/collection/CueSlot.h"

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Cue.h"
#include "data/config/LocalData_CueInfo.h"
#include "services/windows/AdsWindowTools.h"
#include "shop/collection/CollectionTools.h"

void CueSlot::Awake() {
    if (button) button->onClick.AddListener(this, &CueSlot::OnClick);
}

void CueSlot::OnEnable() {
    EventMgr::Add(GameEvent::PO_SetCue, this, &CueSlot::OnSetCue);
}

void CueSlot::OnDisable() {
    EventMgr::Remove(GameEvent::PO_SetCue, this, &CueSlot::OnSetCue);
}

void CueSlot::Init(std::shared_ptr<Cue> row) {
    cue = std::move(row);
    Refresh();
}

void CueSlot::Refresh() {
    // The marks are cleared before the null test, so a slot without a row shows none of them.
    if (go_cup) go_cup->SetActive(false);
    if (selectFrame) selectFrame->SetActive(false);
    if (select) select->SetActive(false);
    if (!cue) return;
    const bool owned = CollectionTools::OwnsCue(cue->CueID);
    auto next = LocalData_Cue::Instance().GetCueByCupCount(CollectionTools::CupCount());
    // The cue picked for the current cup count gets the unlocked picture before it is owned, but
    // still shows its stage requirement below. Show takes the opposite flag, true for the locked
    // look.
    const bool unlockedLook = owned || (next && next->CueID == cue->CueID);
    if (rawImage) rawImage->Show(cue->CueID, !unlockedLook);
    if (text_name) {
        auto info = LocalData_CueInfo::Instance().GetCue(cue->CueID);
        text_name->SetText(info ? LocalText(info->cueName) : std::string());
    }
    if (owned) {
        if (selectFrame) selectFrame->SetActive(true);
        if (select) select->SetActive(CollectionTools::EquippedCue() == cue->CueID);
    } else {
        if (go_cup) go_cup->SetActive(true);
        if (text_needCupCount) text_needCupCount->SetText("Stage - " + std::to_string(cue->UnlockCup));
    }
}

void CueSlot::OnClick() {
    AdsWindowTools::ClickSound();
    if (!cue || !CollectionTools::OwnsCue(cue->CueID)) return;
    UserDataMgr::SetCue(cue->CueID);
}
