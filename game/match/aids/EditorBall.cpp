/*
 * Turns pointer events on an attached touch object into moves of the ball. Awake attaches that
 * object and subscribes press, drag and release on it. A press stores the offset that later drag
 * steps rely on; each step then asks the rule for the ball's tag before MoveBall places it.
 * Subclasses replace the touch object, the start of a drag and the final position through virtual
 * methods.
 */
#include "match/aids/EditorBall.h"

#include <cmath>
#include <vector>

#include "core/EventMgr.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/res/Resources.h"
#include "table/TableLayers.h"
#include "ui/ResMgr.h"

namespace {

using engine::Vector3;

// The shift turns the layer index into a mask, and Collide makes trigger colliders count as well.
std::vector<engine::Collider*> Overlap(const Vector3& at, int layer) {
    return engine::Physics::OverlapSphere(at, EditorBall::kOverlapRadius, 1 << layer,
                                          engine::QueryTriggerInteraction::Collide);
}

}  // namespace

float EditorBall::Round2(float value) {
    // For example 2.346 becomes 2.35, and -0.125 goes through -12.5 and -13 to -0.13.
    return static_cast<float>(std::round(static_cast<double>(value) * 100) / 100);
}

void EditorBall::Awake() {
    if (engine::GameObject* mgrs = engine::GameObject::Find("Mgrs"))
        if (engine::Transform* child = mgrs->transform()->Find("EventSystem"))
            eventSystem = child->gameObject();
    // The call is virtual, so a FreeBall gets its flag here. Without a touch object the ball
    // simply cannot be dragged.
    ballcollider = AttachCollider(*gameObject());
    if (!ballcollider) return;
    Register(*ballcollider, engine::ui::EventTriggerType::PointerDown, &EditorBall::PressEvent);
    Register(*ballcollider, engine::ui::EventTriggerType::Drag, &EditorBall::DragEvent);
    Register(*ballcollider, engine::ui::EventTriggerType::PointerUp, &EditorBall::ReleaseEvent);
}

void EditorBall::Start() {
    if (ResMgr* res = ResMgr::Instance()) cam = res->MainCamera;
}

void EditorBall::OnDestroy() {
    // Set only if Register added the trigger itself; one already on the touch object is not
    // recorded here.
    if (eventTrigger) engine::Destroy(eventTrigger.Get());
    if (ballcollider) engine::Destroy(ballcollider.Get());
}

void EditorBall::ResetPosition() {
    transform()->SetPosition(originalPos);
    transform()->SetRotation(engine::Quaternion::Euler(originalRotation));
}

engine::GameObject* EditorBall::AttachCollider(engine::GameObject& ball) {
    auto source = engine::Resources::Load<engine::GameObject>(kColliderTemplate);
    return source ? engine::Instantiate(source.get(), ball.transform()) : nullptr;
}

void EditorBall::Register(engine::GameObject& target, engine::ui::EventTriggerType type,
                          void (EditorBall::*action)(engine::ui::BaseEventData&)) {
    // The first of Awake's three calls adds the trigger and the later ones find it, so all events
    // share one component.
    auto* trigger = target.GetComponent<engine::ui::EventTrigger>();
    if (!trigger) {
        trigger = target.AddComponent<engine::ui::EventTrigger>();
        eventTrigger = trigger;
    }
    // The listener holds a Ref and tests it, so that an event arriving after this component is
    // gone does nothing.
    engine::Ref<EditorBall> self(this);
    trigger->AddListener(type, [self, action](engine::ui::BaseEventData& data) {
        if (self) (self.Get()->*action)(data);
    });
}

void EditorBall::PressEvent(engine::ui::BaseEventData& data) {
    if (auto* pointer = dynamic_cast<engine::ui::PointerEventData*>(&data)) OnPress(pointer->position);
}

void EditorBall::DragEvent(engine::ui::BaseEventData& data) {
    if (auto* pointer = dynamic_cast<engine::ui::PointerEventData*>(&data)) OnDragTo(pointer->position);
}

Vector3 EditorBall::TouchWorld(const engine::Vector2& screenPoint) const {
    // A screen point has no depth of its own, so the ball's screen depth is used to bring the
    // touch back into the world.
    return cam ? cam->ScreenToWorldPoint({screenPoint.x, screenPoint.y, screenSpace.z}) : Vector3::zero;
}

void EditorBall::OnPress(const engine::Vector2& screenPoint) {
    // A press can come before the camera was found, so the lookup is tried again.
    if (!cam) Start();
    if (cam) screenSpace = cam->WorldToScreenPoint(transform()->position());
    // Keeps the ball from jumping under the finger: with the ball at x 2.0 and the touch at 2.3
    // the offset is -0.3, and dragging to 3.3 asks for 3.0.
    offset = transform()->position() - TouchWorld(screenPoint);
    OnBeginDrag();
    onMouseButtonDown(this);
}

void EditorBall::OnDragTo(const engine::Vector2& screenPoint) {
    if (!cam) return;
    // The ball's depth can change as it moves, so it is taken anew at each step.
    screenSpace = cam->WorldToScreenPoint(transform()->position());
    const Vector3 w = TouchWorld(screenPoint);
    const Vector3 p(Round2(w.x + offset.x), 0, Round2(w.z + offset.z));
    bool moves = false;
    if (gameObject()->CompareTag(TableTags::MainBall)) {
        moves = DragCueBall(p);
    } else if (gameObject()->CompareTag(TableTags::Ball)) {
        moves = DragObjectBall(p);
    } else {
        moves = DragOther(p);
    }
    // A refused step leaves the ball at its last position and raises no drag event. The cue ball
    // may still have been moved to the area's border by its own rule.
    if (!moves) return;
    MoveBall(OnPositionUpdate(p));
    onMouseButtonDrag(this);
}

bool EditorBall::DragCueBall(const Vector3& p) {
    // Raised for refused steps too, as it comes before the tests.
    EventMgr::Tigger(GameEvent::FreeBallTouchMove);
    const bool inArea = !Overlap(p, TableLayers::FreeBall).empty();
    if (!inArea) {
        // Outside the area: to its border on the way back towards the table's centre.
        engine::RaycastHit hit;
        // The table's centre is the origin, so -p points to it; at the origin itself there would
        // be no direction to cast in.
        if (p.sqrMagnitude() > 0 &&
            engine::Physics::SphereCast(p - Vector3(0, 0.25f, 0), kCastRadius, (p * -1).normalized(), hit,
                                        kCastLength, 1 << TableLayers::FreeBall,
                                        engine::QueryTriggerInteraction::Collide)) {
            // The hit point can lie off the table plane; OnPositionUpdate brings it back to y 0.
            const Vector3 q = OnPositionUpdate(hit.point);
            if (Overlap(q, TableLayers::Ball).empty()) MoveBall(q);
        }
        return false;
    }
    if (!Overlap(p, TableLayers::Ball).empty()) return false;
    return Overlap(p, TableLayers::Obstacle).empty();
}

bool EditorBall::DragObjectBall(const Vector3& p) {
    if (!Overlap(p, TableLayers::Prepare).empty()) return false;
    for (engine::Collider* other : Overlap(p, TableLayers::Ball)) {
        // On a short step the ball overlaps its own target, so its own colliders must not block
        // it. The body is asked first because a collider may sit on a child object.
        engine::Rigidbody* body = other->attachedRigidbody();
        if ((body ? body->gameObject() : other->gameObject()) != gameObject()) return false;
    }
    return Overlap(p, TableLayers::Obstacle).empty();
}

bool EditorBall::DragOther(const Vector3& p) {
    if (!Overlap(p, TableLayers::Ball).empty()) return false;
    return Overlap(p, TableLayers::Prepare).empty();
}

void EditorBall::OnRelease() {
    onMouseButtonUp(this);
}

void EditorBall::MoveBall(const Vector3& worldPoint) {
    transform()->SetPosition(worldPoint);
    // The physics body is set along with the transform so the two agree, and its speeds are
    // cleared so that the ball does not roll on from where it is put.
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetPosition(worldPoint);
        body->SetVelocity(Vector3::zero);
        body->SetAngularVelocity(Vector3::zero);
    }
}
