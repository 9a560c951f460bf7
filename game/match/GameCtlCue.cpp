// The match controller's hold on the cue, its guide lines and the power slider.
#include "engine/core/GameObject.h"
#include "match/GameCtl.h"
#include "table/cue/PowerSlotCtl.h"
#include "ui/UIMgr.h"

void GameCtl::ShowCue() {
    if (cueCtl) cueCtl->Show();
    // Looked up as the turn opens, so that the strike (and every copy of the game made before it, as
    // the stage solver makes them) finds the slider kept.
    PanelPowerSlider();
}

void GameCtl::HideCue() {
    if (cueCtl) cueCtl->Hide();
}

void GameCtl::SetCueDirection(const engine::Vector3& direction) {
    // On the table plane: a direction with height would change the strike's force.
    const engine::Vector3 flat{direction.x, 0, direction.z};
    if (cueCtl && flat.sqrMagnitude() > 0) cueCtl->SetPowDire(flat.normalized(), true);
}

void GameCtl::RefreshCueDirection() {
    if (cueCtl) cueCtl->SetPowDire(cueCtl->PowDire, true);
}

void GameCtl::ClearAimLine() {
    if (aimLineCtl) aimLineCtl->Clear();
}

void GameCtl::RestoreLines() {
    if (aimLineCtl) aimLineCtl->EnableLine();
    if (targetBallLineCtl) targetBallLineCtl->EnableLine();
}

void GameCtl::HideAimLineWithoutCue() {
    if (cueCtl && aimLineCtl && !cueCtl->gameObject()->activeSelf() && aimLineCtl->gameObject()->activeSelf())
        aimLineCtl->Clear();
}
