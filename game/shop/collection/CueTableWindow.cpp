/*
 * Holds the cue and table sides and decides which one is seen. OnEnable sets the sides' objects
 * active directly from the pending flags, while the side buttons go through each side's own Hide
 * and Show. The flags cleared here are the ones ButtonCue polls for its marks.
 */
#include "shop/collection/CueTableWindow.h"

#include "data/UserDataMgr.h"
#include "services/windows/AdsWindowTools.h"

void CueTableWindow::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &CueTableWindow::OnBtn_Close);
    // Each side owns the button that leads to the other, but it is wired here, where both sides
    // are known.
    if (cueWindow && cueWindow->btnTable)
        cueWindow->btnTable->onClick.AddListener(this, &CueTableWindow::ShowTableSide);
    if (tableWindow && tableWindow->btnCue)
        tableWindow->btnCue->onClick.AddListener(this, &CueTableWindow::ShowCueSide);
}

void CueTableWindow::OnEnable() {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return;
    // One flag is cleared per opening: with both pending, the cue side shows now and the table
    // notice waits for the next opening. With neither pending, the sides stay as they were.
    if (player->ShowNewCuePrompt) {
        if (cueWindow) cueWindow->gameObject()->SetActive(true);
        if (tableWindow) tableWindow->gameObject()->SetActive(false);
        UserDataMgr::SetNewCuePrompt(false);
    } else if (player->ShowNewTablePrompt) {
        if (cueWindow) cueWindow->gameObject()->SetActive(false);
        if (tableWindow) tableWindow->gameObject()->SetActive(true);
        UserDataMgr::SetNewTablePrompt(false);
    }
}

void CueTableWindow::OnDisable() {
    if (cupShow) cupShow->SetActive(true);
}

void CueTableWindow::OnBtn_Close() {
    AdsWindowTools::ClickSound();
    Hide(true, kFadeTime);
}

void CueTableWindow::ShowCueSide() {
    AdsWindowTools::ClickSound();
    if (tableWindow) tableWindow->Hide(false, kSwitchTime);
    if (cueWindow) cueWindow->Show(false, kSwitchTime);
}

void CueTableWindow::ShowTableSide() {
    AdsWindowTools::ClickSound();
    if (cueWindow) cueWindow->Hide(false, kSwitchTime);
    if (tableWindow) tableWindow->Show(false, kSwitchTime);
}
