/*
 * Numbers the seven-day slots and refreshes them each time the window is enabled, and on closing
 * raises an event before it closes.
 */
#include "rewards/login/SevenDaysWindow.h"

#include "core/EventMgr.h"
#include "ui/AudioMgr.h"

void SevenDaysWindow::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &SevenDaysWindow::OnBtn_Close);
}

void SevenDaysWindow::OnEnable() {
    UpdateUI();
}

void SevenDaysWindow::UpdateUI() {
    // List index 0 becomes day 1; an empty entry is skipped but still uses up its number.
    for (size_t i = 0; i < sevenLoginSlot.size(); ++i) {
        if (sevenLoginSlot[i]) sevenLoginSlot[i]->Init(static_cast<int>(i) + 1);
    }
}

void SevenDaysWindow::OnBtn_Close() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
    EventMgr::Tigger(GameEvent::CloseSveneDayPanel);
    Close();
}
