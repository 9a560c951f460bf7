#pragma once
// The transform of a UI element: a rectangle placed in its parent's rectangle by anchors.
//
// The anchors (anchorMin, anchorMax) are points of the parent's rectangle, normalized; the pivot is
// the point of this rectangle, normalized, that sits at the anchored position (measured from the
// anchors' reference point). The size is the anchors' span plus sizeDelta. Changing a parent's
// rectangle moves and resizes its children so that their anchored values stay. The local position
// that Transform keeps follows from these values; setting it (or the world position) directly moves
// the anchored position along.
//
// Added with `go->AddComponent<RectTransform>()`, which replaces the plain transform (see
// CreateUIObject for the usual way to make a UI element).
#include <array>
#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"

namespace engine::ui {

class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    RectTransform() = default;
    RectTransform(const RectTransform& other);
    ~RectTransform() override = default;

    const Vector2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& value);
    const Vector2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& value);
    const Vector2& pivot() const { return pivot_; }
    void SetPivot(const Vector2& value);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& value);

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& value);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& value);

    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& value);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& value);

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // Corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    // Size along an axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one edge of the parent, `inset` from it, `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The parent's rect transform, or null.
    RectTransform* parentRect() const;
    // Changes all of a rectangle's placement at once (one relayout of the children).
    void SetAnchorsAndSize(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                           const Vector2& sizeDelta, const Vector2& anchoredPosition);

    // Whether a layout reads this rectangle: the object holds a layout controller, or its parent a
    // layout group (see LayoutUtility::SeenByLayout). Kept until a list of components or the
    // hierarchy changes anywhere.
    bool SeenByLayout() const;
    bool ParentHoldsLayoutGroup() const;

  protected:
    void OnParentChanged() override;
    void OnLocalChanged() override;

  private:
    template <typename F>
    void ChangeRect(F&& change);
    // Local xy of the anchors' reference point inside the parent's rectangle.
    Vector2 AnchorReference() const;
    // Brings the anchored position up to date with a local position set from outside.
    void Sync() const;
    // Moves the local position to where the anchored position says.
    void PlaceSelf();
    void CollectSubtree(std::vector<RectTransform*>& out);
    bool HasRectChildren() const;
    void NotifyDimensionsChanged();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchored_;
    mutable Vector3 syncedLocal_;
    mutable bool synced_ = false;
    bool placing_ = false;
    // rect() and parentRect() are asked many times a frame (layouts, drawing, hit tests) and follow
    // the chain of parents: the rectangle is kept until its own values or a rectangle above it
    // change (ChangeRect drops it for the changed subtree), the parent until a hierarchy changes.
    mutable Rect cachedRect_;
    mutable bool rectValid_ = false;
    mutable std::uint64_t rectHierarchy_ = 0;
    mutable RectTransform* cachedParent_ = nullptr;
    mutable std::uint64_t parentHierarchy_ = 0;
    void UpdateLayoutRoles() const;
    mutable bool holdsController_ = false, parentHoldsGroup_ = false;
    mutable std::uint64_t rolesStructure_ = 0, rolesHierarchy_ = 0;
};

}  // namespace engine::ui
