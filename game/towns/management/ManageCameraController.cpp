/*
 * Turns one-finger drags into movement of the camera's parent. OnBeginDrag stores the starting
 * point, each OnDrag converts the step since the last point from pixels to world units, and
 * OnEndDrag closes the gesture.
 */
#include "towns/management/ManageCameraController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

using engine::Vector3;

void ManageCameraController::Awake() {
    FindCamera();
}

void ManageCameraController::FindCamera() {
    // Found once, then kept; OnDrag asks again in case the camera wasn't there at Awake.
    if (eyeCamera) return;
    if (engine::GameObject* go = engine::GameObject::FindWithTag(kCameraTag))
        eyeCamera = go->GetComponent<engine::Camera>();
}

void ManageCameraController::OnBeginDrag(engine::ui::PointerEventData& eventData) {
    if (engine::Input::touchCount() > 1) return;
    isDrag = true;
    lastPoint = {eventData.position.x, eventData.position.y, 0};
}

void ManageCameraController::OnDrag(engine::ui::PointerEventData& eventData) {
    if (!isDrag || engine::Input::touchCount() > 1) return;
    FindCamera();
    if (!eyeCamera) return;
    currentPoint = {eventData.position.x, eventData.position.y, 0};
    // Negated so that the ground follows the finger: dragging right moves the rig left.
    const Vector3 d = (currentPoint - lastPoint) * -1.0f;
    moveDir = {d.y, 0, d.x};
    if (moveDir == Vector3::zero) return;
    engine::Transform* eye = eyeCamera->transform();
    // Half the view's height at a distance of |z|. With a field of view of 60 and z at -10, h is
    // about 5.77, so the full height is about 11.55 units; a 108 pixel drag on a 1080 high screen
    // makes 1.155 units before scale.
    const float h =
        std::tan(eyeCamera->fieldOfView * 0.5f * engine::Mathf::Deg2Rad) * std::fabs(eye->position().z);
    moveDir.x = -moveDir.x / static_cast<float>(engine::Screen::width()) * (eyeCamera->aspect() * 2 * h);
    moveDir.z = 2 * h * (moveDir.z / static_cast<float>(engine::Screen::height()));
    Vector3 f = eye->forward();
    // Flattened and brought back to length 1, so the camera's tilt neither lifts the rig nor
    // shortens its step.
    f.y = 0;
    f = f.normalized();
    Vector3 r = eye->right();
    r.y = 0;
    r = r.normalized();
    if (engine::Transform* rig = eye->parent()) rig->Translate((f * -moveDir.x + r * moveDir.z) * scale);
    if (lastPoint != currentPoint) lastPoint = currentPoint;
}

void ManageCameraController::OnEndDrag(engine::ui::PointerEventData&) {
    isDrag = false;
}

void ManageCameraController::MoveToTargetDirection(const Vector3& target) {
    // The share covered is MoveSpeed times the frame time: 0.02 for a speed of 1 and a 0.02 s
    // frame.
    transform()->SetLocalPosition(
        Vector3::Lerp(transform()->position(), target, MoveSpeed * engine::Time::deltaTime()));
}
