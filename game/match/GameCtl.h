#pragma once
// The match controller on the scene object "Game". So far it carries the stage being played, the map
// node that started it, the match state, the aim point, the containers the stage is built into, what
// was built, the cue and the guide lines, tells the floors below about them (StageInPlay, ShellLinks,
// TableMatchState), and turns the cue toward a pocketable ball (auto-aim); the match start, the shot
// cycle and the teardown build on it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "match/GameEventManager.h"
#include "stages/config/Stage.h"
#include "stages/config/StageInPlay.h"
#include "table/TableCtl.h"
#include "table/TableMatchState.h"
#include "table/balls/MainBallCtl.h"
#include "table/cue/CueCtl.h"
#include "table/lines/LineCtl.h"
#include "table/lines/TargetBallineCtl.h"
#include "ui/ShellLinks.h"

class GameCtl : public engine::Behaviour, public TableMatchState {
  public:
    // The controller of the running scene, or null.
    static GameCtl* Instance() { return instance.Get(); }

    void Awake() override {
        instance = this;
        StageInPlay::Install([] {
            GameCtl* ctl = Instance();
            return ctl ? StageInPlayInfo{ctl->Stage.get(), ctl->_nodeID} : StageInPlayInfo{};
        });
        ShellLinks::matchNotStarted = [] {
            GameCtl* ctl = Instance();
            return !ctl || !ctl->Stage;
        };
        TableMatchState::Install([]() -> TableMatchState* { return Instance(); });
    }

    // The stage being played, or null outside a match.
    std::shared_ptr<::Stage> Stage;
    // The map node that started the match, a decimal number; empty when no map node started it.
    std::string _nodeID;
    ::GameState GameState = ::GameState::NotStarted;
    // The cue-ball centre at the predicted first contact, written by the strike.
    engine::Vector3 aimPos;
    engine::Ref<engine::Transform> ballContainer;
    engine::Ref<engine::Transform> ballFollowContainer;
    engine::Ref<engine::Transform> obstacleContainer;
    engine::Ref<::TableCtl> TableCtl;
    engine::Ref<::MainBallCtl> MainBallCtl;
    // Every ball of the stage, in the order of its ball list.
    std::vector<engine::Ref<BallCtlBase>> AllBallCtlList;
    engine::Ref<CueCtl> cueCtl;
    engine::Ref<LineCtl> aimLineCtl;
    engine::Ref<TargetBallineCtl> targetBallLineCtl;
    // The strike may take the locking-ball aid's direction.
    bool isAimCorrecting = true;
    // Tapping the cloth or a ball may turn the cue.
    bool isClickTableSetPowerDire = true;

    // Looks for a pocket into which the ball can be cut (the first in the table's pocket order whose
    // lines are clear and whose cut angle is above 90 degrees) and aims there; false when none.
    bool AutoAimSelectBallBag(BallCtlBase* _ballCtl);
    // Aims to pot the ball, else at its centre.
    void AutoAim(BallCtlBase* ballCtl);
    // The same for the first ball, in random order, that can be potted.
    void AutoAim();
    void RandomAutoAim() {}

    // TableMatchState.
    ::GameState GetGameState() const override { return GameState; }
    const ::Stage* GetStage() const override { return Stage.get(); }
    engine::Vector3 GetAimPos() const override { return aimPos; }
    engine::Transform* GetBallFollowContainer() const override { return ballFollowContainer.Get(); }
    engine::Transform* GetObstacleContainer() const override { return obstacleContainer.Get(); }
    ::MainBallCtl* GetMainBallCtl() const override { return MainBallCtl.Get(); }
    ::TableCtl* GetTableCtl() const override { return TableCtl.Get(); }
    std::string GetNodeID() const override { return _nodeID; }
    bool IsForbidenBag(BagType bag) const override { return GameEventManager::IsForbidenBag(bag); }
    void SetAimPos(const engine::Vector3& position) override { aimPos = position; }
    std::vector<BallCtlBase*> GetAllBalls() const override;
    CueCtl* GetCueCtl() const override { return cueCtl.Get(); }
    LineCtl* GetAimLine() const override { return aimLineCtl.Get(); }
    TargetBallineCtl* GetTargetBallLine() const override { return targetBallLineCtl.Get(); }
    bool IsAimCorrecting() const override { return isAimCorrecting; }
    // The locking-ball aid is not built yet: it never holds a ball, so the aim is never corrected.
    std::optional<engine::Vector3> GetLockingBallDirection() const override { return std::nullopt; }

  private:
    static inline engine::Ref<GameCtl> instance;
};
