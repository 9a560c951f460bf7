#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
  public:
    Transform() = default;
    // A copy keeps the local position, rotation and scale, not the place in the hierarchy.
    Transform(const Transform& other);
    ~Transform() override;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* root();
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();
    // "a/b" through children by name (inactive ones too).
    Transform* Find(std::string_view path) const;
    // Breadth-first search of all descendants by name.
    Transform* FindInDescendants(std::string_view name) const;

    // Local values.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& value);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& value);
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& value);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& value) { SetLocalRotation(Quaternion::Euler(value)); }

    // World values.
    Vector3 position() const;
    void SetPosition(const Vector3& value);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& value);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& value) { SetRotation(Quaternion::Euler(value)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(const Vector3& value) { SetRotation(Quaternion::LookRotation(value)); }
    void SetUp(const Vector3& value) { SetRotation(Quaternion::FromToRotation(Vector3::up, value)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const {
        return Quaternion::Inverse(rotation()) * direction;
    }
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up) {
        LookAt(target->position(), worldUp);
    }

    // Counts changes of this transform's local values (physics notices teleports through it).
    uint64_t version() const { return version_; }
    // A watched transform's changes are also counted by WatchedVersion(), so that a watcher (the
    // physics world, for the chains of its colliders and bodies) sees in one read that none of its
    // transforms changed. A transform stays watched once watched.
    void Watch() const { watched_ = true; }
    static std::uint64_t WatchedVersion();
    // Changes whenever the world values may have: this transform's own values or anything up its
    // chain. The same stamp means the same world position, rotation and matrices, bit for bit.
    std::uint64_t worldStamp() const { return ValidateWorld(); }
    bool hasChanged = false;

    // Hierarchy plumbing for the engine itself: no position bookkeeping, no lifecycle calls
    // (AttachTo still tells the subclass hook OnParentChanged).
    void AttachTo(Transform* parent, int index);
    void DetachFromParent();
    // Counts every change of any hierarchy (a parent, a child's order, a transform replaced or
    // gone), so that values derived from a chain of parents can be kept until it changes.
    static std::uint64_t HierarchyVersion();

  protected:
    // Subclasses (the UI's rect transform) hear about hierarchy changes.
    virtual void OnParentChanged() {}
    virtual void OnLocalChanged() {}

  private:
    friend class GameObject;
    friend class Runtime;
    static void HierarchyChanged();
    static void WatchedChanged();
    // World values as last computed (each made on first use) and what they were computed from:
    // this transform's version, its parent and the parent's stamp then. A stamp is new whenever
    // something up the chain changed, so a child sees whether its parent's values still hold. The
    // values are those a computation from scratch gives, bit for bit: the same operations on the
    // same inputs.
    struct WorldCache {
        Matrix4x4 matrix;
        Matrix4x4 inverse;
        Quaternion rotation;
        std::uint64_t stamp = 0;  // 0: never validated
        std::uint64_t version = 0;
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        bool hasMatrix = false;
        bool hasInverse = false;
        bool hasRotation = false;
    };
    // Brings the cache of this transform and its ancestors up to date; its stamp.
    std::uint64_t ValidateWorld() const;
    // Of a validated cache.
    const Matrix4x4& WorldMatrix() const;
    const Quaternion& WorldRotation() const;

    void Touch() {
        ++version_;
        hasChanged = true;
        if (watched_) WatchedChanged();
        OnLocalChanged();
    }
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    uint64_t version_ = 0;
    mutable bool watched_ = false;
    mutable WorldCache world_;
};

}  // namespace engine
