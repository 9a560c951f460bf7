#pragma once
// A bar whose handle shows a position (value, 0 to 1) and a visible fraction (size); dragging the
// handle moves the value, a press beside the handle moves it one size towards the press.
// numberOfSteps above 1 snaps the value to that many steps.
#include "engine/ui/UIEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace engine::ui {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    using ScrollEvent = UIEvent<float>;

    Scrollbar() = default;
    Scrollbar(const Scrollbar& other) = default;

    Ref<RectTransform> handleRect;
    ScrollEvent onValueChanged;

    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    float value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const { return size_; }
    void SetSize(float size);
    int numberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int steps);

    void UpdateVisuals();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;

  private:
    void Set(float value, bool sendCallback);
    bool MayDrag(const PointerEventData& eventData) const;
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const;
    bool reverseValue() const;

    Direction direction_ = Direction::LeftToRight;
    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    Vector2 offset_;
};

}  // namespace engine::ui
