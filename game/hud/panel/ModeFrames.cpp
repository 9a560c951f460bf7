/*
 * Switches the table view between its 3D and 2D cameras, and handles the closing signal and
 * delayed info call of the special-stage frames.
 */
#include "hud/panel/ModeFrames.h"

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "match/GameCtl.h"
#include "services/windows/AdsWindowTools.h"

void GP_CommonFrame::OnBtn_SwitchCamera() {
    AdsWindowTools::ClickSound();
    SwitchCamera();
}

void GP_CommonFrame::SwitchCamera() {
    DebugTools::Log(DebugLogType::GameCtl, "切换相机");
    // Read before anything is switched: the 3D camera's present state decides the new view, and
    // the 2D list and the announced event follow from it.
    const bool to2D = camera3D && camera3D->activeSelf();
    if (camera3D) camera3D->SetActive(!to2D);
    for (const auto& go : camera2DList)
        if (go) go->SetActive(to2D);
    EventMgr::Tigger(to2D ? GameEvent::Switch2DCamera : GameEvent::Switch3DCamera);
}

void GP_StageInfoWindow::OnDisable() {
    EventMgr::Tigger(GameEvent::Guide_CloseStageInfoWindow);
}

void GP_SpecialFrame::OnEnable() {
    GameCtl* game = GameCtl::Instance();
    // The info call is skipped only in the editor; without a controller it is still scheduled.
    if (!game || !game->isEditor) Invoke(&GP_SpecialFrame::ShowInfo, kShowInfoDelay);
}
