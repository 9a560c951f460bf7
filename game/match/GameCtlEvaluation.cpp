// The end of every shot (PowerEnd): the stage's mode judges it, and the table is stored as it now
// stands.
#include "engine/core/GameObject.h"
#include "match/GameCtl.h"
#include "match/GameLogic.h"
#include "table/balls/BallCtlBase.h"

void GameCtl::OnPowerEnd(const std::any&) {
    if (!Stage) return;
    if (!VideoPlaying && _gameLogic) _gameLogic->Evaluate(IsWin());
    // A report may have left the stage already.
    if (!Stage) return;

    mainBallIntoBag = false;
    ShowCue();
    GameState = ::GameState::Operate;
    RefreshCueDirection();
    StoreTable();
    if (_gameLogic) _gameLogic->OnPowerEnd();
}

void GameCtl::StoreTable() {
    for (const auto& ball : AllBallCtlList) {
        if (!ball || !ball->Ball()) continue;
        engine::Transform* t = ball->transform();
        ball->Ball()->Point = WholeDefine::Point3(t->localPosition());
        ball->Ball()->Rotate = WholeDefine::Point3(t->localEulerAngles());
        // The ball takes the stored angles back: the next shot then starts from exactly what the
        // record holds, as a replay or a regret laid out from it does (a sphere's inertia is turned
        // with its rotation, so a rounded rotation would drift the shot in the last digits).
        ball->SetRotate(ball->Ball()->Rotate);
    }
}
