#pragma once
// A capsule along the local x (0), y (1) or z (2) axis; `height` includes both caps.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    float height() const { return height_; }
    void SetHeight(float value);
    int direction() const { return direction_; }
    // Values other than 0, 1 and 2 are logged and ignored.
    void SetDirection(int value);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale,
                                                 bool forDynamicBody) const override;
    Vector3 ShapeCenter() const override { return center_; }

  private:
    Vector3 center_ = Vector3::zero;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
