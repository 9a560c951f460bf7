#pragma once
// The match controller on the scene object "Game". So far it carries the stage being played, the map
// node that started it, the match state, the aim point, the containers the stage is built into and
// what was built, and tells the floors below about them (StageInPlay, TableMatchState); the match
// start, the shot cycle and the teardown build on it.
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

  private:
    static inline engine::Ref<GameCtl> instance;
};
