#pragma once
// The hit-point joystick of the match panel: holding it opens the hit-point window, moving it sets
// the hit point (the axis, up to 0.65 of the picture's half-size), and a release away from where it
// was grabbed closes the window again (a press released where it began leaves the window open for
// the pad). Stick events are ignored on the AI's turn of a duel; from Power to PowerEnd (or
// ClearStage) the joystick does not respond.
//
// The window is pointOperate when set, else the PointOperate under the match panel.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/kit/Joystick.h"

class PointOperate;

class AimingPointCtl : public engine::Behaviour {
  public:
    engine::Ref<engine::kit::Joystick> joystick;
    engine::Ref<PointOperate> pointOperate;
    engine::Vector3 startPos;
    bool IsTurnAIHit = false;
    // Locked by the shot: from Power to PowerEnd or ClearStage.
    bool isShotLocked = false;

    void OnEnable() override;
    void OnDisable() override;

    // Bound to the joystick's start, move and release.
    void OnStickStart();
    void OnStickMove(engine::Vector2 axis);
    void OnStickUp();

    PointOperate* Window() const;

  private:
    void OnPower(const std::any&);
    void OnShotOver(const std::any&);
    void OnIsTurnAIHit(const std::any&) { IsTurnAIHit = true; }
    void OnTurnPlayer(const std::any&) { IsTurnAIHit = false; }
    // Whether the joystick responds now (the unlock component's rule when there is one).
    void Refresh();
};
