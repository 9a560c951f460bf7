#pragma once
// The templates of the touch controls that the match panel places: the hit-point window, the
// hit-point joystick and the fine-turn roller; and the burst shown where a ball is tapped.
//
// The panel puts the window over the whole screen (it stretches itself over its parent and starts
// hidden) and the joystick and roller where its layout wants them; the joystick finds the window
// under the panel (or is given it in AimingPointCtl::pointOperate).
namespace TouchTemplatePaths {
// A full-screen PointOperate, hidden until the joystick opens it.
inline constexpr const char* PointOperate = "Prefabs/UI/PointOperate";
// 260 x 260 on the reference canvas: the joystick with AimingPointCtl and its lock; its knob is
// the child "Handle".
inline constexpr const char* AimingPoint = "Prefabs/UI/AimingPoint";
// 120 x 360 on the reference canvas: the roller with RollerCtl and its TouchDrag.
inline constexpr const char* Roller = "Prefabs/UI/RollerCtl";
}  // namespace TouchTemplatePaths

// RegisterTableTemplates calls it.
void RegisterTouchTemplates();
