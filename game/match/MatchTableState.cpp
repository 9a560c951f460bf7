/*
 * Answers the table's questions about the match from the GameCtl it holds by reference, reading at
 * each call so that nothing is cached here. The controller must therefore outlive this object. Two
 * answers come from elsewhere: pocket bans from GameEventManager, and the locked direction from
 * the LockingBallFunction on the controller's object.
 */
#include "match/MatchTableState.h"

#include "match/GameCtl.h"
#include "match/GameEventManager.h"
#include "match/aids/LockingBallFunction.h"

GameState MatchTableState::GetGameState() const {
    return game.GameState;
}

// The pointer is borrowed from the controller's smart pointer, and is null while that holds no
// stage.
const ::Stage* MatchTableState::GetStage() const {
    return game.Stage.get();
}

engine::Vector3 MatchTableState::GetAimPos() const {
    return game.aimPos;
}

engine::Transform* MatchTableState::GetBallFollowContainer() const {
    return game.ballFollowContainer.Get();
}

engine::Transform* MatchTableState::GetObstacleContainer() const {
    return game.obstacleContainer.Get();
}

::MainBallCtl* MatchTableState::GetMainBallCtl() const {
    return game.MainBallCtl.Get();
}

::TableCtl* MatchTableState::GetTableCtl() const {
    return game.TableCtl.Get();
}

std::string MatchTableState::GetNodeID() const {
    return game._nodeID;
}

bool MatchTableState::IsForbidenBag(BagType bag) const {
    return GameEventManager::IsForbidenBag(bag);
}

void MatchTableState::SetAimPos(const engine::Vector3& position) {
    // The table's strike writes the ghost-ball point of the shot into the controller.
    game.aimPos = position;
}

std::vector<BallCtlBase*> MatchTableState::GetAllBalls() const {
    std::vector<BallCtlBase*> balls;
    // Empty references are skipped, so the result can be shorter than AllBallCtlList and its
    // indices need not match: 10 entries with 2 empty give 8 balls.
    for (const auto& ball : game.AllBallCtlList)
        if (ball) balls.push_back(ball.Get());
    return balls;
}

CueCtl* MatchTableState::GetCueCtl() const {
    return game.cueCtl.Get();
}

LineCtl* MatchTableState::GetAimLine() const {
    return game.aimLineCtl.Get();
}

TargetBallineCtl* MatchTableState::GetTargetBallLine() const {
    return game.targetBallLineCtl.Get();
}

bool MatchTableState::IsAimCorrecting() const {
    return game.isAimCorrecting;
}

std::optional<engine::Vector3> MatchTableState::GetLockingBallDirection() const {
    auto* locking = game.GetComponent<LockingBallFunction>();
    // Check must pass before the direction is asked for; a missing aid and a failed check both
    // give no direction.
    if (!locking || !locking->Check()) return std::nullopt;
    return locking->GetHollowIntoBagDire();
}

bool MatchTableState::IsClickTableSetPowerDire() const {
    return game.isClickTableSetPowerDire;
}

bool MatchTableState::IsPlayerRound() const {
    return game.IsPlayerRound();
}
