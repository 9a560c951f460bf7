#pragma once
// Dragging a view with one finger (or the mouse): the camera on this object moves against the drag
// in its own plane, so the scene follows the finger. A press that releases without moving further
// than clickThreshold pixels is a click, reported with its screen position and whether it was the
// second click within doubleClickTime or was held longer than longTapTime. A press that began on a
// locked area (told by its owner as the press begins) does not drag.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/math/Math.h"

namespace engine::kit {

class TouchCamera : public Behaviour {
  public:
    // World units moved per screen pixel dragged.
    float unitsPerPixel = 0.01f;
    float clickThreshold = 10;
    float doubleClickTime = 0.3f;
    float longTapTime = 0.8f;

    // (screen position, double click, long tap)
    Event<Vector3, bool, bool> onInputClick;

    // The press under way began on something that must not drag the view.
    void OnInputStartedOnLockedArea() { locked_ = true; }
    bool inputStartedOnLockedArea() const { return locked_; }
    bool isDragging() const { return dragging_; }

    void Update() override;

  private:
    bool pressed_ = false;
    bool locked_ = false;
    bool dragging_ = false;
    Vector3 pressPosition_;
    Vector3 lastPosition_;
    float pressTime_ = 0;
    float lastClickTime_ = -1000;
};

}  // namespace engine::kit
