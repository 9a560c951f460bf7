#pragma once
// A drawn die: an ivory square whose black pips show a face 1 to 6 (none for another number).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class DiceFace : public engine::Behaviour {
  public:
    // The nine pip places, row by row from the top left.
    std::vector<engine::Ref<engine::GameObject>> pips;
    int face = 0;

    void SetFace(int value);
};
