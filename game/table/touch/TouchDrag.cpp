/*
 * Turns a press into frame-by-frame pointer offsets. An accepted press stores the pointer
 * position, Update measures from it and moves it on, and the release ends the cycle. The AI-turn
 * flag comes in by events that are heard only between OnEnable and OnDisable.
 */
#include "table/touch/TouchDrag.h"

#include "core/EventMgr.h"
#include "engine/input/Input.h"

// The copy starts with no press under way and empty callbacks, so it needs its own Init before it
// reports anything.
TouchDrag::TouchDrag(const TouchDrag& other) : engine::Behaviour(other), isTurnAIHit(other.isTurnAIHit) {}

void TouchDrag::Init(std::function<void(const engine::Vector3&)> onDrag, std::function<void()> onUp,
                     std::function<bool()> condition) {
    dragCall = std::move(onDrag);
    upCall = std::move(onUp);
    operateCond = std::move(condition);
}

void TouchDrag::OnEnable() {
    EventMgr::Add(GameEvent::IsTurnAIHit, this, &TouchDrag::OnIsTurnAIHit);
    EventMgr::Add(GameEvent::AIStageTurnPlayer, this, &TouchDrag::OnTurnPlayer);
    EventMgr::Add(GameEvent::StageLoadComplete, this, &TouchDrag::OnTurnPlayer);
}

void TouchDrag::OnDisable() {
    EventMgr::Remove(GameEvent::IsTurnAIHit, this, &TouchDrag::OnIsTurnAIHit);
    EventMgr::Remove(GameEvent::AIStageTurnPlayer, this, &TouchDrag::OnTurnPlayer);
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &TouchDrag::OnTurnPlayer);
}

void TouchDrag::Update() {
    if (!isTouch) return;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    // A still pointer leaves drag false and makes no call, so dragCall does not get a zero offset.
    if (pointer == oldPos) return;
    drag = true;
    // The offset is since the last movement, not since the press: from (100, 50) to (108, 47)
    // gives (8, -3).
    dragDire = {pointer.x - oldPos.x, pointer.y - oldPos.y};
    oldPos = pointer;
    if (dragCall) dragCall({dragDire.x, dragDire.y, 0});
}

void TouchDrag::OnPointerDown(engine::ui::PointerEventData&) {
    if (isTurnAIHit || (operateCond && !operateCond())) return;
    drag = false;
    isTouch = true;
    oldPos = engine::Input::mousePosition();
}

void TouchDrag::OnPointerUp(engine::ui::PointerEventData&) {
    if (isTurnAIHit) return;
    if (upCall) upCall();
    drag = false;
    isTouch = false;
    dragDire = engine::Vector2::zero;
}
