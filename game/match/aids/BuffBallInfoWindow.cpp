/*
 * Fits the picture to its native size, refreshes the close label on each enable, and closes with a
 * click sound.
 */
#include "match/aids/BuffBallInfoWindow.h"

#include "core/LocalizationManager.h"
#include "ui/AudioMgr.h"

void BuffBallInfoWindow::Awake() {
    if (BG) BG->SetNativeSize();
}

void BuffBallInfoWindow::OnEnable() {
    if (close_text) close_text->SetText(LocalText("Click to close"));
}

void BuffBallInfoWindow::OnBtn_Close() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
    Close();
}
