#pragma once
// Touch aiming during a match: reads the first touch (or the primary mouse button) every frame and
// sorts each press by what it landed on: the interface, a ball, the cloth or nothing. A press that
// moves more than `hole` screen units is a drag and turns the cue about the cue ball in the sense
// the finger turns around it; a tap on a ball aims at the ball (its TargetClick), a tap on the cloth
// swings the aim to the tapped point with touch aiming locked for the swing. A press that starts on
// the interface (or on a joystick) neither turns nor aims.
//
// Raises TouchDown, TouchMove, TouchUp and, for a tap on a ball or the cloth, TouchClick (all
// without payload). Allowed from StageLoadComplete and each AllBallStop, locked from Power and
// ClearStage; StopTouch and StartTouch lock and unlock it from outside.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "table/balls/BallCtlBase.h"

namespace engine {
class Camera;
}

// What a press landed on.
enum class TouchDownType {
    UI = 0,
    Ball = 1,
    Table = 2,
    None = 3,
};

class TouchCtl : public engine::Behaviour {
  public:
    // The physics layers the event system's scene raycaster sees: the balls in play, their tap
    // targets and the cloth.
    static int PickingMask();
    // Gives the camera the scene raycaster that lets the event system see them (once).
    static void InstallPicking(engine::Camera& camera);

    bool isCanControl = false;
    engine::Vector3 startMousePoint;
    engine::Vector3 preTouchPoint;
    engine::Ref<BallCtlBase> clickBall;
    bool isClickBall = false;
    bool isClickUI = false;
    bool isClickTable = false;
    // Screen units beyond which a press is a drag.
    float hole = 0.1f;
    bool isStartMove = false;
    bool isFreeBall = false;
    float normalSpeed = 0.12f;
    float touchBallSpeed = 0.12f;
    engine::Vector3 tablePos;
    TouchDownType currentTouchDownType = TouchDownType::None;
    engine::Vector3 freeBallStartPos;
    bool isIgnoreClick = false;
    bool isPointDown = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Nothing registers it: locks touch aiming while a boolean payload is true.
    void Event_DragFreeBall(const std::any& obj);
    void InitPointData();
    // Swings the aim towards a point of the cloth, touch aiming locked meanwhile.
    void MoveCueDir2Target(const engine::Vector3& targetPos);
    // Classifies a press at a screen point (sets the flags, clickBall and tablePos on the way).
    TouchDownType GetCurrentTouchMode(const engine::Vector2& position);

    // The first touch's position, replaced by the mouse's while the primary button is held; z 0.
    static engine::Vector3 PointerPosition();

  private:
    void Press();
    void PointDown();
    void PointMove();
    void PointUp();
    void Lock();

    void OnStageLoadComplete(const std::any&) { isCanControl = true; }
    void OnClearStage(const std::any&) { Lock(); }
    void OnPower(const std::any&) { Lock(); }
    void OnAllBallStop(const std::any&) { isCanControl = true; }
    void OnFreeBallTouchDown(const std::any&);
    void OnFreeBallTouchMove(const std::any&);
    void OnFreeBallTouchUp(const std::any&);
    void OnStopTouch(const std::any&);
    void OnStartTouch(const std::any&);
    void OnTouchClickIgnore(const std::any&);

    // Counts the locks from outside (Power, ClearStage, StopTouch, a free-ball drag): a cloth tap's
    // swing gives control back at its end only when none came meanwhile.
    int locks_ = 0;
};
