#pragma once
// Lets touches on nearly transparent pixels pass through an irregular button.
#include "engine/core/Component.h"

class PolygonUITest : public engine::Behaviour {
  public:
    void Start() override;
};
