#pragma once
// The drag handle of a ball: a touch collider under the ball with pointer triggers. Pressing takes
// the offset between the ball and the touch; each drag step moves the ball on the table plane (x and
// z rounded to two decimals) when nothing is in the way, by the rules of the ball's tag: the cue ball
// stays clear of other balls and obstacles and inside the free-ball area, an object ball (the stage
// editor's) clear of other balls, obstacles and the staging area. The stage editor attaches it to the
// balls it places; FreeBall is the cue ball's version for a free ball.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/events/EventData.h"
#include "engine/ui/events/EventTrigger.h"

class EditorBall : public engine::Behaviour {
  public:
    using OnMouseButtonClick = engine::Event<EditorBall*>;

    static constexpr const char* kColliderTemplate = "Prefabs/StageEditor/EditorCollider";
    // Radius of the overlap tests at the drag target, and of the cast back into the free-ball area.
    static constexpr float kOverlapRadius = 0.6f;
    static constexpr float kCastRadius = 0.5f;
    static constexpr float kCastLength = 100.0f;

    OnMouseButtonClick onMouseButtonUp;
    OnMouseButtonClick onMouseButtonDown;
    OnMouseButtonClick onMouseButtonDrag;
    engine::Ref<engine::Camera> cam;
    engine::Vector3 screenSpace;
    engine::Vector3 offset;
    int ballID = 0;
    engine::Vector3 originalPos;
    engine::Vector3 originalRotation;
    engine::Ref<engine::GameObject> eventSystem;
    engine::Ref<engine::ui::EventTrigger> eventTrigger;
    engine::Ref<engine::GameObject> ballcollider;
    engine::Vector3 position;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Vector3 SetPosition(const engine::Vector3& value) {
        position = value;
        return position;
    }
    void ResetPosition();

    // The pointer steps, as the triggers on the touch collider call them.
    void OnPress(const engine::Vector2& screenPoint);
    void OnDragTo(const engine::Vector2& screenPoint);
    void OnRelease();

    // Two decimals, halves away from zero.
    static float Round2(float value);
    // The place a drag step asks for, as the handle allows it.
    virtual engine::Vector3 OnPositionUpdate(const engine::Vector3& nextPos) {
        return {nextPos.x, 0, nextPos.z};
    }

  protected:
    virtual engine::GameObject* AttachCollider(engine::GameObject& ball);
    virtual void OnBeginDrag() {}
    // Moves the ball object and its body (not its record).
    void MoveBall(const engine::Vector3& worldPoint);

  private:
    engine::Vector3 TouchWorld(const engine::Vector2& screenPoint) const;
    void Register(engine::GameObject& target, engine::ui::EventTriggerType type,
                  void (EditorBall::*action)(engine::ui::BaseEventData&));
    void PressEvent(engine::ui::BaseEventData& data);
    void DragEvent(engine::ui::BaseEventData& data);
    void ReleaseEvent(engine::ui::BaseEventData&) { OnRelease(); }
    bool DragCueBall(const engine::Vector3& p);
    bool DragObjectBall(const engine::Vector3& p);
    bool DragOther(const engine::Vector3& p);
};
