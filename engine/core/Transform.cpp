/*
 * Stores each transform's pose relative to its parent and derives world values through the parent
 * chain. Setters change the local values and call Touch; world reads first run ValidateWorld,
 * which drops outdated caches, and then WorldMatrix or WorldRotation, which trust the flags it
 * leaves. AttachTo and DetachFromParent keep the parent pointer and the child list in step, while
 * SetParent adds the cycle check, the scene's root list, the kept world pose and the activation
 * notices. Two global counters let callers notice hierarchy changes.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Both start at 1, so a reader that begins with a remembered 0 sees a change at once. Relaxed
// order is enough for counting, but it does not publish any other data between threads.
std::atomic<std::uint64_t> hierarchyVersion{1};
std::atomic<std::uint64_t> watchedVersion{1};
}  // namespace

std::uint64_t Transform::HierarchyVersion() {
    return hierarchyVersion.load(std::memory_order_relaxed);
}

void Transform::HierarchyChanged() {
    hierarchyVersion.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t Transform::WatchedVersion() {
    return watchedVersion.load(std::memory_order_relaxed);
}

void Transform::WatchedChanged() {
    watchedVersion.fetch_add(1, std::memory_order_relaxed);
}

// A watched transform gone or given another parent changes the chains it is on: a watched change.
Transform::~Transform() {
    HierarchyChanged();
    if (watched_) WatchedChanged();
}

// Only the local pose is copied. Parent, children, watched flag and caches are left to their
// defaults, so the copy is not in any child list until it is attached.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& siblings = parent_->children_;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    // A parentless object is ranked among its scene's roots, in a copy of that list; with neither
    // parent nor scene the answer is 0.
    if (Scene* scene = gameObject()->scene()) {
        auto roots = scene->GetRootGameObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Removed before clamping, so the index is the final position: moving A to 2 in [A, B, C]
    // leaves [B, C], then gives [B, C, A]. Roots are not reordered.
    std::erase(siblings, this);
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    HierarchyChanged();
    parent_->OnParentChanged();
}

void Transform::SetAsLastSibling() {
    // The count still includes this transform; SetSiblingIndex clamps it after the removal.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

// A transform counts as a child of itself, which SetParent relies on to refuse self-parenting. A
// null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachChildren() {
    // Iterates over a copy, because SetParent erases each child from children_.
    auto children = children_;
    for (Transform* child : children)
        child->SetParent(nullptr, true);
}

// Each part picks the first direct child with that name and never backtracks: with two children
// "A", "A/B" looks for B only under the first. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : t->children_) {
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

Transform* Transform::FindInDescendants(std::string_view name) const {
    // Breadth first, so the match nearest to this transform wins, and sibling order decides within
    // a level. The transform itself is not tested.
    std::deque<Transform*> queue(children_.begin(), children_.end());
    while (!queue.empty()) {
        Transform* t = queue.front();
        queue.pop_front();
        if (t->gameObject()->name() == name) return t;
        for (Transform* child : t->children_)
            queue.push_back(child);
    }
    return nullptr;
}

// The transform must already be out of its old child list or the root list, since nothing is
// removed here.
void Transform::AttachTo(Transform* parent, int index) {
    parent_ = parent;
    index = std::clamp(index, 0, static_cast<int>(parent->children_.size()));
    parent->children_.insert(parent->children_.begin() + index, this);
    HierarchyChanged();
    if (watched_) WatchedChanged();
    OnParentChanged();
}

void Transform::DetachFromParent() {
    HierarchyChanged();
    if (watched_) WatchedChanged();
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else if (Scene* scene = gameObject()->scene()) {
        scene->RemoveRoot(gameObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the loops that follow parent_ to the root run forever.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Can't make a transform the parent of itself or of one of its ancestors");
        return;
    }
    GameObject* go = gameObject();
    // World values and the active state come through the old parent, so they must be read before
    // detaching.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = go->activeInHierarchy();
    bool couldWake = go->scene() != nullptr;

    DetachFromParent();
    if (parent) {
        AttachTo(parent, parent->childCount());
        // The object joins its new parent's scene, so parent and child do not end up in different
        // ones.
        if (go->scene() != parent->gameObject()->scene()) go->PlaceInScene(parent->gameObject()->scene());
    } else if (Scene* scene = go->scene()) {
        scene->AddRoot(go);
    }
    // When false, the local values stay and the object moves in the world with its new parent.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one;
        // World scale 6 under a parent of scale 2 needs local scale 3. On an axis where the
        // parent's scale is 0 no local value can restore it, so the world value is used as it is.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)});
    }
    Touch();
    OnParentChanged();

    bool nowActive = go->activeSelf() && (!parent || parent->gameObject()->activeInHierarchy());
    auto& rt = Runtime::Current();
    if (wasActive && !nowActive) {
        rt.OnBecameInactive(go);
    } else if (nowActive && (!wasActive || (!couldWake && go->scene()))) {
        rt.OnBecameActive(go);
    }
}

void Transform::SetLocalPosition(const Vector3& value) {
    localPosition_ = value;
    Touch();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    localRotation_ = value;
    Touch();
}

void Transform::SetLocalScale(const Vector3& value) {
    localScale_ = value;
    Touch();
}

// Validates from the root down and returns a stamp that names the current world state. If a
// grandparent changes, it takes a new stamp, its child sees a different parentStamp and takes one
// too, and so on down to this transform. No descendant has to be visited when a parent moves.
std::uint64_t Transform::ValidateWorld() const {
    static std::atomic<std::uint64_t> stamps{0};
    const std::uint64_t parentStamp = parent_ ? parent_->ValidateWorld() : 0;
    WorldCache& w = world_;
    if (w.stamp != 0 && w.version == version_ && w.parent == parent_ && w.parentStamp == parentStamp)
        return w.stamp;
    // Adding 1 keeps 0 free to mean "never validated" here and "no parent" in parentStamp.
    w.stamp = stamps.fetch_add(1, std::memory_order_relaxed) + 1;
    w.version = version_;
    w.parent = parent_;
    w.parentStamp = parentStamp;
    // Only the flags are cleared; each value is rebuilt when it is next asked for.
    w.hasMatrix = w.hasInverse = w.hasRotation = false;
    return w.stamp;
}

// Call ValidateWorld on this transform first: that also validates the ancestors this recursion
// reads, while a stale flag would return an old matrix.
const Matrix4x4& Transform::WorldMatrix() const {
    if (!world_.hasMatrix) {
        const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_.matrix = parent_ ? parent_->WorldMatrix() * local : local;
        world_.hasMatrix = true;
    }
    return world_.matrix;
}

const Quaternion& Transform::WorldRotation() const {
    if (!world_.hasRotation) {
        // Built from rotations alone rather than taken from the matrix, so scale does not enter
        // it.
        world_.rotation = parent_ ? parent_->WorldRotation() * localRotation_ : localRotation_;
        world_.hasRotation = true;
    }
    return world_.rotation;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    ValidateWorld();
    return WorldMatrix();
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    ValidateWorld();
    if (!world_.hasInverse) {
        world_.inverse = WorldMatrix().inverse();
        world_.hasInverse = true;
    }
    return world_.inverse;
}

Vector3 Transform::position() const {
    // Goes through the parent's matrix only, so this transform's own matrix need not be built.
    // Under an unrotated parent at x = 10 with scale 2, local x = 1 gives 12.
    if (!parent_) return localPosition_;
    parent_->ValidateWorld();
    return parent_->WorldMatrix().MultiplyPoint3x4(localPosition_);
}

void Transform::SetPosition(const Vector3& value) {
    // The reverse of position(): in the same example, world x = 12 gives (12 - 10) / 2 = 1.
    localPosition_ = parent_ ? parent_->worldToLocalMatrix().MultiplyPoint3x4(value) : value;
    Touch();
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    parent_->ValidateWorld();
    return parent_->WorldRotation() * localRotation_;
}

void Transform::SetRotation(const Quaternion& value) {
    // World rotation is parent * local, so the local one is the parent's inverse * world.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value;
    Touch();
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    // Multiplies axis by axis up the chain and ignores rotation, so it is exact only where no
    // rotated parent has uneven scale.
    Vector3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + translation);
    } else {
        SetPosition(position() + TransformDirection(translation));
    }
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        Quaternion world = rotation();
        // The product reduces to delta * world, a turn about the world axes; Self puts delta on
        // the right to turn about the object's own axes.
        SetRotation(world * (Quaternion::Inverse(world) * delta * world));
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point, then the object by the same angle, so it keeps facing the
    // point as it did. Half a turn about y around the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (forward.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

}  // namespace engine
