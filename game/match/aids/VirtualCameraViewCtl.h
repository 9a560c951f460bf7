#pragma once
// The last ball's perspective view: six camera positions around the table (VirtualCameraCtl, the
// resource manager's vitrualCameraList under its VirtualCamera), one active at a time, and the lens
// of their virtual cameras widened or narrowed with the game's time scale (SetTimeScale), over 0.5 s
// of game time. The match's perspective camera follows the active one (a camera brain).
#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/kit/VirtualCamera.h"

class ResMgr;

// One camera position of the perspective view, holding its virtual camera.
class VirtualCameraCtl : public engine::Behaviour {
  public:
    engine::Ref<engine::kit::VirtualCamera> cvc;
};

class VirtualCameraViewCtl : public engine::Behaviour {
  public:
    static constexpr float kLensTime = 0.5f;

    std::vector<engine::Ref<engine::kit::VirtualCamera>> cvcList;
    float rateValue = 10;
    float addValue = 50;
    float oldTimeScale = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Activates camera position index of the resource manager's list and deactivates the others.
    static void OpenCameraItem(int index);
    // Builds the view under the resource manager: its VirtualCamera (off) with the six positions
    // around the table at the given points, each looking at the table's centre.
    static void Place(ResMgr& resources, const std::vector<engine::Vector3>& points);

  private:
    void OnSetTimeScale(const std::any& payload);
};
