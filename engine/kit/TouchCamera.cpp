/*
 * Follows one press of button 0 across Updates: down records the start, holding drags the camera,
 * and release either reports a click or just ends the drag.
 */
#include "engine/kit/TouchCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace engine::kit {

void TouchCamera::Update() {
    const Vector3 position = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        pressed_ = true;
        dragging_ = false;
        pressPosition_ = lastPosition_ = position;
        pressTime_ = Time::time();
    }
    if (!pressed_) return;
    if (Input::GetMouseButton(0)) {
        if (!dragging_ && Vector3::Distance(position, pressPosition_) > clickThreshold) dragging_ = true;
        if (dragging_ && !locked_) {
            // Dragging 50 pixels right at 0.01 units per pixel moves the camera 0.5 units to its
            // left.
            const Vector3 delta = (position - lastPosition_) * unitsPerPixel;
            transform()->SetPosition(transform()->position() - transform()->right() * delta.x -
                                     transform()->up() * delta.y);
        }
        // Updated below the threshold too, so the view does not jump by the distance already
        // covered when a drag begins.
        lastPosition_ = position;
    }
    if (Input::GetMouseButtonUp(0)) {
        pressed_ = false;
        if (!dragging_) {
            const float now = Time::time();
            const bool doubleClick = now - lastClickTime_ <= doubleClickTime;
            const bool longTap = now - pressTime_ >= longTapTime;
            lastClickTime_ = now;
            onInputClick.Invoke(position, doubleClick, longTap);
        }
        dragging_ = false;
        locked_ = false;
    }
}

}  // namespace engine::kit
