#pragma once
// What the table reads of the match, answered from the match controller's state.
#include "table/TableMatchState.h"

class GameCtl;

class MatchTableState : public TableMatchState {
  public:
    explicit MatchTableState(GameCtl& game) : game(game) {}

    GameState GetGameState() const override;
    const ::Stage* GetStage() const override;
    engine::Vector3 GetAimPos() const override;
    engine::Transform* GetBallFollowContainer() const override;
    engine::Transform* GetObstacleContainer() const override;
    ::MainBallCtl* GetMainBallCtl() const override;
    ::TableCtl* GetTableCtl() const override;
    std::string GetNodeID() const override;
    bool IsForbidenBag(BagType bag) const override;
    void SetAimPos(const engine::Vector3& position) override;
    std::vector<BallCtlBase*> GetAllBalls() const override;
    CueCtl* GetCueCtl() const override;
    LineCtl* GetAimLine() const override;
    TargetBallineCtl* GetTargetBallLine() const override;
    bool IsAimCorrecting() const override;
    // The locking-ball aid's direction while it holds a ball and a pocket.
    std::optional<engine::Vector3> GetLockingBallDirection() const override;
    bool IsClickTableSetPowerDire() const override;
    bool IsPlayerRound() const override;

  private:
    GameCtl& game;
};
