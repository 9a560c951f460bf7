// The match controller's hold on the cue, its guide lines and the power slider.
#include "match/GameCtl.h"

void GameCtl::ShowCue() {}

void GameCtl::HideCue() {}

void GameCtl::SetCueDirection(const engine::Vector3& direction) {}

void GameCtl::RefreshCueDirection() {}

void GameCtl::AimAlongPocketLine(BallCtlBase* ball) {}

void GameCtl::ClearAimLine() {}

void GameCtl::RestoreLines() {}

void GameCtl::HideAimLineWithoutCue() {}

void GameCtl::ShowTapEffect(TargetBallCtl& ball) {}

engine::Vector3 GameCtl::StoredAimPoint() const {
    return {};
}

void GameCtl::RecordStrike(BoutOperate& operate) const {}
