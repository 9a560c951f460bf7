#pragma once
// A sphere. Its radius scales with the largest absolute component of the object's lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value);
    float radius() const { return radius_; }
    // Negative values are logged and read as their absolute value.
    void SetRadius(float value);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale,
                                                 bool forDynamicBody) const override;
    Vector3 ShapeCenter() const override { return center_; }

  private:
    Vector3 center_ = Vector3::zero;
    float radius_ = 0.5f;
};

}  // namespace engine
