#pragma once
// A scroll view: dragging moves `content` inside `viewport` (or inside this element), on the
// enabled axes. Elastic movement lets the content overshoot while dragged and springs it back;
// Clamped keeps it inside. After a release the content keeps its velocity (inertia) and slows by
// decelerationRate per second. normalizedPosition runs from 0 (left / bottom) to 1 (right / top);
// onValueChanged reports it whenever the content moves (in LateUpdate, on unscaled time).
#include "engine/core/math/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/events/EventInterfaces.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    using ScrollRectEvent = UIEvent<Vector2>;

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    ScrollRectEvent onValueChanged;

    const Vector2& velocity() const { return velocity_; }
    void SetVelocity(const Vector2& value) { velocity_ = value; }
    void StopMovement() { velocity_ = Vector2::zero; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    RectTransform* viewRect() const;
    // The content's and the view's bounds in the view's local space, as last measured.
    Bounds contentBounds() const { return contentBounds_; }
    Bounds viewBounds() const { return viewBounds_; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void UpdateBounds();
    Bounds GetBounds() const;
    // How far the content must move (after `delta`) to sit inside the view.
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPositionOnAxis(float value, int axis);
    float NormalizedOnAxis(int axis) const;
    void UpdateScrollbars(const Vector2& offset);
    void UpdatePrevData();
    // True when a scrollbar was newly connected.
    bool HookScrollbars();

    Vector2 velocity_;
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    Bounds contentBounds_;
    Bounds viewBounds_;
    Vector2 prevPosition_;
    Bounds prevContentBounds_;
    Bounds prevViewBounds_;
    bool hasPrevData_ = false;
    bool updatingScrollbars_ = false;
    HandlerKey horizontalKey_;
    HandlerKey verticalKey_;
    Ref<Scrollbar> hookedHorizontal_;
    Ref<Scrollbar> hookedVertical_;
};

}  // namespace engine::ui
