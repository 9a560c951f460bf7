/*
 * Keeps two descriptions of a rectangle's place in step: the anchored position and the local
 * position that Transform holds. Sync derives the first from the second after a move from outside,
 * and PlaceSelf derives the second from the first. Anchor, pivot and size changes run through
 * ChangeRect, which syncs, changes, drops cached rectangles, places the subtree and then tells
 * behaviours and layouts. Sync has to come before a change, because it measures against the
 * reference point that the change may move. Cached parents, rectangles and layout roles are tied
 * to global version numbers.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {
namespace {

// Compares with ==, so 0 equals -0 and a NaN differs even from itself.
bool SameBits(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

bool SameBits(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}

// A changed rectangle needs a new layout only where a layout reads it; a group whose children
// came, went or changed order notices that itself.
void MarkLayoutIfSeen(const RectTransform* r) {
    if (r->SeenByLayout()) UIRegistry::MarkLayoutDirty(r->gameObject());
}

}  // namespace

RectTransform::RectTransform(const RectTransform& other) : Transform(other) {
    // A move of the source that is not yet synced must reach its anchored position before that is
    // copied. The caches are left out, so the copy works out its own.
    other.Sync();
    anchorMin_ = other.anchorMin_;
    anchorMax_ = other.anchorMax_;
    pivot_ = other.pivot_;
    sizeDelta_ = other.sizeDelta_;
    anchored_ = other.anchored_;
    syncedLocal_ = other.syncedLocal_;
    synced_ = true;
}

// A null result is cached too, so a root does not repeat the cast until the hierarchy changes.
RectTransform* RectTransform::parentRect() const {
    const std::uint64_t hierarchy = HierarchyVersion();
    if (parentHierarchy_ != hierarchy) {
        cachedParent_ = ComponentCast<RectTransform>(parent());
        parentHierarchy_ = hierarchy;
    }
    return cachedParent_;
}

// The pivot picks the point between the two anchors. In a parent 200 wide with a centred pivot, x
// runs from -100 to 100: both anchors at 1 give 100, anchors 0 and 1 with pivot 0.5 give 0.
// Without a parent rectangle the reference is the origin.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return Vector2::zero;
    Rect pr = p->rect();
    Vector2 point = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return pr.position() + pr.size() * point;
}

// Asks the parent for its rectangle first, so a miss may climb to the root. Parent width 200,
// anchors 0 and 1, sizeDelta -20 and pivot 0.5 give width 180, starting at x -90.
Rect RectTransform::rect() const {
    const std::uint64_t hierarchy = HierarchyVersion();
    if (rectValid_ && rectHierarchy_ == hierarchy) return cachedRect_;
    RectTransform* p = parentRect();
    Vector2 parentSize = p ? p->rect().size() : Vector2::zero;
    Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    cachedRect_ = Rect(-pivot_ * size, size);
    rectValid_ = true;
    rectHierarchy_ = hierarchy;
    return cachedRect_;
}

// A local position that differs from the last synced one was set from outside, so the anchored
// position is measured again from it. Otherwise the anchored position stands, even if the
// reference point has moved since; PlaceSelf relies on that to carry children along.
void RectTransform::Sync() const {
    const Vector3& local = localPosition();
    if (synced_ && SameBits(local, syncedLocal_)) return;
    Vector2 ref = AnchorReference();
    anchored_ = {local.x - ref.x, local.y - ref.y};
    syncedLocal_ = local;
    synced_ = true;
}

void RectTransform::PlaceSelf() {
    Sync();
    Vector2 ref = AnchorReference();
    Vector3 target{ref.x + anchored_.x, ref.y + anchored_.y, localPosition().z};
    if (!SameBits(target, localPosition())) {
        // While the flag is set OnLocalChanged does not sync, so the anchored value is not derived
        // back from its own result with rounding.
        placing_ = true;
        SetLocalPosition(target);
        placing_ = false;
    }
    syncedLocal_ = localPosition();
}

void RectTransform::OnLocalChanged() {
    // Syncs at once, while the reference point is still the one the move was made against.
    if (!placing_) Sync();
}

// Lists parents before their children, the order in which they must be placed. The walk ends at a
// child without a RectTransform, since rectangles below it have no parent rectangle to follow.
void RectTransform::CollectSubtree(std::vector<RectTransform*>& out) {
    out.push_back(this);
    for (Transform* child : children())
        if (auto* r = ComponentCast<RectTransform>(child)) r->CollectSubtree(out);
}

bool RectTransform::HasRectChildren() const {
    for (Transform* child : children())
        if (ComponentCast<RectTransform>(child)) return true;
    return false;
}

void RectTransform::NotifyDimensionsChanged() {
    if (!gameObject()) return;
    for (auto& c : gameObject()->components())
        if (auto* b = ComponentCast<UIBehaviour>(c.get()); b && b->isActiveAndEnabled())
            b->OnRectTransformDimensionsChange();
}

// Runs `change`, which may set anchors, pivot, size and anchored position, between saving the old
// state and placing the result. Behaviours are told only where the rectangle differs from before.
template <typename F>
void RectTransform::ChangeRect(F&& change) {
    // Most changed rectangles are leaves (a band, an icon): no list of the subtree for them.
    if (!HasRectChildren()) {
        Sync();
        const Rect before = rect();
        change();
        rectValid_ = false;  // no rectangle below depends on this one
        PlaceSelf();
        if (!(rect() == before)) NotifyDimensionsChanged();
        MarkLayoutIfSeen(this);
        return;
    }
    std::vector<RectTransform*> subtree;
    CollectSubtree(subtree);
    std::vector<Rect> before;
    before.reserve(subtree.size());
    // Children are synced and measured before the change too, because their reference points and
    // sizes may depend on this rectangle.
    for (RectTransform* r : subtree) {
        r->Sync();
        before.push_back(r->rect());
    }
    change();
    // Only the subtree's rectangles follow from this one.
    for (RectTransform* r : subtree)
        r->rectValid_ = false;
    // All cached rectangles are dropped by now, so a callback that asks for one lower down gets
    // the new value, though that element's local position may not be placed yet.
    for (size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->PlaceSelf();
        if (!(subtree[i]->rect() == before[i])) subtree[i]->NotifyDimensionsChanged();
    }
    for (const RectTransform* r : subtree)
        MarkLayoutIfSeen(r);
}

// Keeps the anchored values under the new parent and moves the local positions to fit. Cached
// rectangles need no dropping here, as they count only for the hierarchy version they were made
// in. Behaviours are told without comparing sizes.
void RectTransform::OnParentChanged() {
    if (!gameObject()) return;
    std::vector<RectTransform*> subtree;
    CollectSubtree(subtree);
    for (RectTransform* r : subtree) {
        r->PlaceSelf();
        r->NotifyDimensionsChanged();
    }
    for (const RectTransform* r : subtree)
        MarkLayoutIfSeen(r);
}

// A value set to what it holds changes nothing: no relayout, no walk of the subtree.
void RectTransform::SetAnchorMin(const Vector2& value) {
    if (SameBits(value, anchorMin_)) return;
    ChangeRect([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(const Vector2& value) {
    if (SameBits(value, anchorMax_)) return;
    ChangeRect([&] { anchorMax_ = value; });
}

void RectTransform::SetPivot(const Vector2& value) {
    if (SameBits(value, pivot_)) return;
    ChangeRect([&] { pivot_ = value; });
}

void RectTransform::SetSizeDelta(const Vector2& value) {
    if (SameBits(value, sizeDelta_)) return;
    ChangeRect([&] { sizeDelta_ = value; });
}

void RectTransform::SetAnchorsAndSize(const Vector2& anchorMin, const Vector2& anchorMax,
                                      const Vector2& pivot, const Vector2& sizeDelta,
                                      const Vector2& anchoredPosition) {
    // The comparison below needs the current anchored position, including a move made from
    // outside.
    Sync();
    if (SameBits(anchorMin, anchorMin_) && SameBits(anchorMax, anchorMax_) && SameBits(pivot, pivot_) &&
        SameBits(sizeDelta, sizeDelta_) && SameBits(anchoredPosition, anchored_))
        return;
    ChangeRect([&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        pivot_ = pivot;
        sizeDelta_ = sizeDelta;
        anchored_ = anchoredPosition;
    });
}

bool RectTransform::SeenByLayout() const {
    UpdateLayoutRoles();
    return holdsController_ || parentHoldsGroup_;
}

bool RectTransform::ParentHoldsLayoutGroup() const {
    UpdateLayoutRoles();
    return parentHoldsGroup_;
}

void RectTransform::UpdateLayoutRoles() const {
    // Two versions are needed: one follows component lists, the other parents, and either can
    // change a role.
    const std::uint64_t structure = GameObject::StructureVersion();
    const std::uint64_t hierarchy = HierarchyVersion();
    if (rolesStructure_ == structure && rolesHierarchy_ == hierarchy) return;
    const Transform* parent = this->parent();
    holdsController_ = LayoutUtility::HoldsLayoutController(gameObject());
    parentHoldsGroup_ = parent && LayoutUtility::HoldsLayoutGroup(parent->gameObject());
    rolesStructure_ = structure;
    rolesHierarchy_ = hierarchy;
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
    // Without this, a pending outside move would be picked up by the Sync in PlaceSelf and
    // overwrite the new value.
    Sync();
    anchored_ = value;
    PlaceSelf();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

// Sets the local position itself because PlaceSelf keeps the old z.
void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
    Sync();
    anchored_ = {value.x, value.y};
    Vector2 ref = AnchorReference();
    placing_ = true;
    SetLocalPosition({ref.x + value.x, ref.y + value.y, value.z});
    placing_ = false;
    syncedLocal_ = localPosition();
}

Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

// Moves the lower-left corner and leaves the upper-right one. With size 100, pivot 0.5 and
// anchored 0, going from -50 to -30 gives offset 20, size 80 and anchored 10, so offsetMax stays
// 50.
void RectTransform::SetOffsetMin(const Vector2& value) {
    Vector2 offset = value - offsetMin();
    Vector2 anchored = anchoredPosition() + offset * (Vector2::one - pivot_);
    SetAnchorsAndSize(anchorMin_, anchorMax_, pivot_, sizeDelta_ - offset, anchored);
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2::one - pivot_);
}

// The mirror case: size grows by the offset and the anchored position moves by the pivot's share,
// so offsetMin stays.
void RectTransform::SetOffsetMax(const Vector2& value) {
    Vector2 offset = value - offsetMax();
    Vector2 anchored = anchoredPosition() + offset * pivot_;
    SetAnchorsAndSize(anchorMin_, anchorMax_, pivot_, sizeDelta_ + offset, anchored);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0), Vector3(r.xMax(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    Matrix4x4 m = localToWorldMatrix();
    for (auto& c : corners)
        c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    RectTransform* p = parentRect();
    float parentSize = p ? p->rect().size()[i] : 0.0f;
    Vector2 delta = sizeDelta_;
    // With a parent 200 wide and anchors 0 and 1, a size of 150 needs a delta of -50.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 aMin = anchorMin_;
    Vector2 aMax = anchorMax_;
    aMin[axis] = anchor;
    aMax[axis] = anchor;
    Vector2 delta = sizeDelta_;
    // Both anchors now meet on this axis, so their span is zero and the delta is the whole size.
    delta[axis] = size;
    Vector2 anchored = anchoredPosition();
    // The anchored position is that of the pivot, not the edge. Right edge, inset 10, size 50 and
    // pivot 0.5 give -35, which puts the right side at -10.
    anchored[axis] = fromEnd ? -inset - size * (1 - pivot_[axis]) : inset + size * pivot_[axis];
    SetAnchorsAndSize(aMin, aMax, pivot_, delta, anchored);
}

}  // namespace engine::ui
