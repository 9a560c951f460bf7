#pragma once
// Drives the camera on its object from the live virtual camera (VirtualCamera::Live), every late
// update: position, rotation and field of view. When the live virtual camera changes, the camera
// blends from where it is to the new one over blendTime (eased; the new camera may move meanwhile);
// a change during a blend starts the next blend from the blended pose, so the view never jumps. The
// first virtual camera the brain sees is cut to: before it the camera showed no virtual view to
// blend from. With no live virtual camera the camera is left where it is.
#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "engine/kit/VirtualCamera.h"
#include "engine/tween/Ease.h"

namespace engine::kit {

class CameraBrain : public Behaviour {
  public:
    float blendTime = 2.0f;  // seconds; 0 cuts
    Ease blendEase = Ease::InOutSine;
    // Blends run in real time instead of game time.
    bool ignoreTimeScale = false;

    // The virtual camera followed, or null.
    VirtualCamera* liveCamera() const { return live_.Get(); }
    bool isBlending() const { return blending_; }

    // Takes the live virtual camera's pose at once, so the first frame drawn already shows it.
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void Follow(float elapsed);

    Ref<VirtualCamera> live_;
    bool seenOne_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0;
    Vector3 fromPosition_;
    Quaternion fromRotation_;
    float fromFieldOfView_ = 0;
};

}  // namespace engine::kit
