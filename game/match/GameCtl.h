#pragma once
// The match controller on the scene object "Game". So far it only carries the stage being played and
// the map node that started it, and tells the floors below about them (StageInPlay, ShellLinks); the match
// start, the shot cycle and the teardown build on it.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "stages/config/Stage.h"
#include "stages/config/StageInPlay.h"
#include "ui/ShellLinks.h"

class GameCtl : public engine::Behaviour {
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
    }

    // The stage being played, or null outside a match.
    std::shared_ptr<::Stage> Stage;
    // The map node that started the match, a decimal number; empty when no map node started it.
    std::string _nodeID;

  private:
    static inline engine::Ref<GameCtl> instance;
};
