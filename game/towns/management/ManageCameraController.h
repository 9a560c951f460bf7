#pragma once
// The management scene's drag camera, on a UI element that takes the scene's drags: a one-finger
// drag slides the rig of the camera tagged "ManagementCamera" over the ground, about as far as the
// finger moved across the view; a drag with more fingers down moves nothing.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/events/EventInterfaces.h"

class ManageCameraController : public engine::Behaviour,
                               public engine::ui::IBeginDragHandler,
                               public engine::ui::IDragHandler,
                               public engine::ui::IEndDragHandler {
  public:
    static inline const std::string kCameraTag = "ManagementCamera";

    bool isDrag = false;
    engine::Vector3 lastPoint;
    engine::Vector3 currentPoint;
    engine::Vector3 moveDir;
    engine::Ref<engine::Camera> eyeCamera;
    float scale = 6.6f;
    float MoveSpeed = 1;

    void Awake() override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;
    // One step of the object towards target (a part of the way per frame).
    void MoveToTargetDirection(const engine::Vector3& target);

  private:
    void FindCamera();
};
