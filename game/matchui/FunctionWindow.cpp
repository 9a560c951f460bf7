/*
 * Each button plays the click, acts on the match if there is a controller, and fades the window
 * out; quitting also swaps the match panel for the map and scene containers.
 */
#include "matchui/FunctionWindow.h"

#include "engine/core/GameObject.h"
#include "match/GameCtl.h"
#include "matchui/SetWindow.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"

namespace {

void ClickSound() {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
}

}  // namespace

void FunctionWindow::OnBtn_Close() {
    ClickSound();
    Hide(true, SetWindow::kHideTime);
}

void FunctionWindow::OnBtn_Quit() {
    ClickSound();
    if (GameCtl* game = GameCtl::Instance()) game->ClearStage();
    Hide(true, SetWindow::kHideTime);
    UIMgr* ui = UIMgr::Instance();
    if (!ui) return;
    if (ui->GamePanel) ui->GamePanel->Hide(true, SetWindow::kGamePanelHideTime);
    if (ui->MapContainer) ui->MapContainer->gameObject()->SetActive(true);
    if (ui->SceneContainer) ui->SceneContainer->SetActive(true);
}

void FunctionWindow::OnBtn_Restart() {
    ClickSound();
    // The restart is asked for without testing GameState or taking Phy here, unlike
    // SetWindow::OnBtn_Reset.
    if (GameCtl* game = GameCtl::Instance()) game->ResetStage(false);
    Hide(true, SetWindow::kHideTime);
}
