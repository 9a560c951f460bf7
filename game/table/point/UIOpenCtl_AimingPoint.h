#pragma once
// The lock of the hit-point joystick: it responds only once the player has unlocked the hit-point
// control (Point) and while the shot does not lock it (AimingPointCtl, Power to PowerEnd); the
// lock picture shows while it is not unlocked. Re-applied when enabled, on the unlock and every
// frame.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/kit/Joystick.h"
#include "ui/widgets/UIOpenCtl.h"

class AimingPointCtl;

class UIOpenCtl_AimingPoint : public UIOpenCtl {
  public:
    engine::Ref<engine::kit::Joystick> joystick;
    engine::Ref<engine::GameObject> lockImg;

    UIOpenCtl_AimingPoint() { uiType = UIType::Point; }

    void Update() override { UpdateUI(); }
    void UpdateUI() override;

  private:
    // The shot lock beside it, looked up again only while none is alive or it is being destroyed.
    engine::Ref<AimingPointCtl> aiming_;
};
