#pragma once
// A stand-in for a path-finding agent: it walks its object straight towards its destination at up to
// speed units per second (world space, every frame), as long as it may move. There is no navigation
// mesh: nothing stands in the way.
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine::kit {

class PathAgent : public Behaviour {
  public:
    float speed = 3.5f;
    // Turns the object to face where it walks.
    bool updateRotation = true;

    void SetDestination(const Vector3& target);
    const Vector3& destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    // While stopped the agent keeps its destination and stands still.
    bool isStopped = false;
    // The distance still to walk (0 without a destination).
    float remainingDistance() const;

    void Update() override;

  private:
    Vector3 destination_;
    bool hasPath_ = false;
};

}  // namespace engine::kit
