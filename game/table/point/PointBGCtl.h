#pragma once
// The pad behind the hit-point picture: a tap places the marker (a tap well outside the pad closes
// the window), a drag moves it. The marker stays within 260 of the picture's centre, and every
// change is confirmed into the cue. Taps are measured in the pad background's local space: the
// outer limit of 460 from (0, 50), the inner one of 260 from the origin.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/graphics/Image.h"

class PointOperate;

class PointBGCtl : public engine::Behaviour,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler,
                   public engine::ui::IBeginDragHandler,
                   public engine::ui::IDragHandler,
                   public engine::ui::IEndDragHandler {
  public:
    // The centre of the outer limit in the pad's space.
    static constexpr float kOuterCentreY = 50;
    // World units the marker moves per screen unit dragged.
    static constexpr float kDragScale = 0.01f;

    engine::Ref<PointOperate> pointOperate;
    engine::Ref<engine::ui::Image> Bg;
    float redPointMaxDistance = 0;
    float touchMaxDistance = 0;
    bool isDrag = false;
    // Follow mode: the marker follows the pointer every frame (nothing in the game sets it).
    bool isTouch = false;

    void Awake() override;
    void OnDisable() override { isTouch = false; }
    void Update() override;

    void OnPointerDown(engine::ui::PointerEventData&) override {}
    void OnPointerUp(engine::ui::PointerEventData& eventData) override;
    void OnBeginDrag(engine::ui::PointerEventData&) override { isDrag = true; }
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

  private:
    // The screen point on the pad's plane in world space; false when it misses the plane.
    bool WorldPoint(const engine::Vector2& screen, engine::Vector3& world) const;
    // The marker pulled back onto the 260 circle when it is that far or farther.
    void KeepMarkerInside();
};
