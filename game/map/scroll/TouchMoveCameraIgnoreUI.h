#pragma once
// Keeps the touch camera from dragging when a press begins on the UI or on the on-screen joystick,
// and reports taps on scene objects: the object hit and where, then OnClick (the scripts set it).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/kit/TouchCamera.h"
#include "engine/render/Camera.h"

class TouchMoveCameraIgnoreUI : public engine::Behaviour {
  public:
    engine::Ref<engine::kit::TouchCamera> touchInputController;
    engine::Ref<engine::Camera> cameraM;
    std::function<void()> OnClick;
    engine::Ref<engine::GameObject> target;
    engine::Vector3 touchPos;

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void OnInputClick(engine::Vector3 position, bool isDoubleClick, bool isLongTap);
};
