#pragma once
// A box, sized in the object's local space and scaled by its lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& value);
    const Vector3& size() const { return size_; }
    // Negative components are logged and read as their absolute value.
    void SetSize(const Vector3& value);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& lossyScale,
                                                 bool forDynamicBody) const override;
    Vector3 ShapeCenter() const override { return center_; }

  private:
    Vector3 center_ = Vector3::zero;
    Vector3 size_ = Vector3::one;
};

}  // namespace engine
