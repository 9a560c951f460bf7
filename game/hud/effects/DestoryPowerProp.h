#pragma once
// On an effect that lasts one shot (the power prop's aura on the cue ball): the object goes when
// all balls have stopped.
#include <any>

#include "core/EventMgr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DestoryPowerProp : public engine::Behaviour {
  public:
    void OnEnable() override {
        EventMgr::Add(GameEvent::AllBallStop, this, &DestoryPowerProp::OnAllBallStop);
    }
    void OnDisable() override {
        EventMgr::Remove(GameEvent::AllBallStop, this, &DestoryPowerProp::OnAllBallStop);
    }

  private:
    void OnAllBallStop(const std::any&) { engine::Destroy(gameObject()); }
};
