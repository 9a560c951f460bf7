#pragma once
// Effects and placeholders that only need to go away by themselves: the object is destroyed this
// many seconds after it starts.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class RemoveAfter : public engine::Behaviour {
  public:
    float seconds = 1;
    void Start() override { engine::Destroy(gameObject(), seconds); }
};
