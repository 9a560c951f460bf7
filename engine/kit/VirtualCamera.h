#pragma once
// A virtual camera: a pose that a real camera can take (the object's transform) with the lens it
// would take with it. Virtual cameras draw nothing; a CameraBrain on a real camera follows the live
// one: the active and enabled virtual camera with the highest priority, and among equals the one
// enabled last.
#include "engine/core/Component.h"

namespace engine::kit {

class VirtualCamera : public Behaviour {
  public:
    int priority = 10;
    float fieldOfView = 60.0f;  // vertical, degrees

    // The live virtual camera of the running engine, or null when none is active and enabled.
    static VirtualCamera* Live();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::kit
