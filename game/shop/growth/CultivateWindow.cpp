/*
 * Closes the growth window from its button after a click sound; Hide drops the caller's fade flag
 * and passes false on.
 */
#include "shop/growth/CultivateWindow.h"

#include "services/windows/AdsWindowTools.h"

void CultivateWindow::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &CultivateWindow::OnBtn_Close);
}

void CultivateWindow::Hide(bool, float fadeTime, std::function<void()> call) {
    WindowBase::Hide(false, fadeTime, std::move(call));
}

void CultivateWindow::OnBtn_Close() {
    AdsWindowTools::ClickSound();
    Hide();
}
