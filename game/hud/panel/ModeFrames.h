#pragma once
// The small mode frames of the match panel: the camera switch of the 3D view, the special-stage
// frame and its stage info window.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "ui/FrameBase.h"
#include "ui/WindowBase.h"

// Switches between the top view (camera3D off, the 2D list on) and the 3D view.
class GP_CommonFrame : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> camera2DList;
    engine::Ref<engine::GameObject> camera3D;

    void OnBtn_SwitchCamera();
    void SwitchCamera();
};

class GP_StageInfoWindow : public WindowBase {
  public:
    void OnBtn_Close() { Hide(true, kFadeTime); }
    // The tutorial hears when it goes.
    void OnDisable() override;
};

class GP_SpecialFrame : public FrameBase {
  public:
    static constexpr float kShowInfoDelay = 0.5f;

    engine::Ref<GP_StageInfoWindow> stageInfoWindow;
    engine::Ref<engine::GameObject> goldFrame;

    void OnEnable() override;
    // What the frame shows on its own after it appears; nothing yet.
    void ShowInfo() {}
};
