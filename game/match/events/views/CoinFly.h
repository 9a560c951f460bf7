#pragma once
// A flying gold coin of the gold pocket event: it removes itself once its flight is over.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class CoinFly : public engine::Behaviour {
  public:
    static constexpr float kLifeTime = 1.1f;

  protected:
    void Start() override { engine::Destroy(gameObject(), kLifeTime); }
};
