/*
 * Numbers the weekly slots from day 1 in list order and refreshes them each time the window is
 * enabled; slots must therefore be stored in day order.
 */
#include "rewards/login/WeekLoginWindow.h"

#include "ui/AudioMgr.h"

void WeekLoginWindow::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &WeekLoginWindow::OnBtn_Close);
}

void WeekLoginWindow::OnEnable() {
    UpdateUI();
}

void WeekLoginWindow::UpdateUI() {
    for (size_t i = 0; i < weekLoginSlot.size(); ++i) {
        if (weekLoginSlot[i]) weekLoginSlot[i]->Init(static_cast<int>(i) + 1);
    }
}

void WeekLoginWindow::OnBtn_Close() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
    Close();
}
