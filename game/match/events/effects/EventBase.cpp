/*
 * Drives one pocket event's table object from the hit to its removal. TriggerEnter only marks the
 * event ready and lifts it; once the balls have stopped, DelayTrigger either starts the
 * pre-execution or steps the record's deadline. The pre-execution moves the object to the origin
 * and then calls PlayExcute, which derived effects such as EventAddCoin replace. The record calls
 * back through Expired and TriggerEnter, and OnDestroy detaches the object from the bus, the
 * record and the controller.
 */
#include "match/events/effects/EventBase.h"

#include "core/EventMgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "match/GameEventManager.h"
#include "match/events/views/EventObject3D.h"
#include "ui/ResMgr.h"

namespace {

constexpr float kTriggerRise = 1.0f;
constexpr float kTriggerSlide = 0.5f;
constexpr float kPreExecuteTime = 0.5f;
constexpr float kPreExecuteScale = 3.0f;
constexpr float kExcuteScale = 0.3f;

}  // namespace

BagEventCtl* EventBase::Controller() {
    GameEventManager* manager = GameEventManager::Instance();
    return manager ? manager->Controller() : nullptr;
}

void EventBase::InitGameMessage() {
    // The flag keeps a repeated call from registering the handlers twice. RemoveGameMessage has to
    // list the same pairs of message and method, so a new one must be added in both places.
    if (listening) return;
    EventMgr::Add(GameEvent::AllBallStop, this, &EventBase::OnAllBallStopMessage);
    EventMgr::Add(GameEvent::HitBallAnError, this, &EventBase::OnHitErrorMessage);
    EventMgr::Add(GameEvent::RegretBall, this, &EventBase::OnRegretMessage);
    EventMgr::Add(GameEvent::PowerEnd, this, &EventBase::OnPowerEndMessage);
    EventMgr::Add(GameEvent::Start, this, &EventBase::OnPowerStartMessage);
    EventMgr::Add(GameEvent::ClearStage, this, &EventBase::OnStageClear);
    EventMgr::Add(GameEvent::Power, this, &EventBase::OnPowerMessage);
    EventMgr::Add(GameEvent::SetCamera2Dor3D, this, &EventBase::OnCameraChanged);
    listening = true;
}

void EventBase::RemoveGameMessage() {
    if (!listening) return;
    EventMgr::Remove(GameEvent::AllBallStop, this, &EventBase::OnAllBallStopMessage);
    EventMgr::Remove(GameEvent::HitBallAnError, this, &EventBase::OnHitErrorMessage);
    EventMgr::Remove(GameEvent::RegretBall, this, &EventBase::OnRegretMessage);
    EventMgr::Remove(GameEvent::PowerEnd, this, &EventBase::OnPowerEndMessage);
    EventMgr::Remove(GameEvent::Start, this, &EventBase::OnPowerStartMessage);
    EventMgr::Remove(GameEvent::ClearStage, this, &EventBase::OnStageClear);
    EventMgr::Remove(GameEvent::Power, this, &EventBase::OnPowerMessage);
    EventMgr::Remove(GameEvent::SetCamera2Dor3D, this, &EventBase::OnCameraChanged);
    listening = false;
}

// Null when the object has no EventObject3D or its animator is not set, so callers test the result
// and carry on without animation.
engine::Animator* EventBase::Anim() const {
    auto* object = GetComponent<EventObject3D>();
    return object ? object->anim.Get() : nullptr;
}

engine::Animator* EventBase::ChildAnim(const std::string& child) const {
    engine::Transform* part = transform()->Find(child);
    return part ? part->GetComponent<engine::Animator>() : nullptr;
}

void EventBase::OnPower(const std::any&) {
    if (engine::Animator* anim = Anim()) anim->SetBool("3D", true);
}

void EventBase::OnAllBallStoped(const std::any&) {
    if (engine::Animator* anim = Anim()) {
        anim->SetBool("3D", false);
        anim->SetTrigger("once");
        anim->SetInteger("effect", 1);
    }
    DelayTrigger();
}

void EventBase::DelayTrigger() {
    // An event whose pocket was hit still does not pay when hitError is set; the shot then counts
    // as a deadline step, like a miss. If that step reaches a limit, the record calls Expired,
    // which destroys this object.
    if (!readyToExcuted || hitError) {
        // Expiry removes a placed event through its record; an executed one has no listener and stays.
        if (model) model->UpdateDeadLine();
        return;
    }
    if (!model) engine::Log::Error("A pocket event pays without its record");
    EventMgr::Tigger(GameEvent::GetBagReward, model ? model->ID : -1);
    PlayPreExecute();
}

void EventBase::OnCameraChanged(const std::any& payload) {
    // A payload that is not a bool gives null here and leaves the animator's view unchanged.
    const bool* is3D = std::any_cast<bool>(&payload);
    engine::Animator* anim = Anim();
    if (is3D && anim) anim->SetBool("3D", *is3D);
}

void EventBase::Expired(const std::string&) {
    DestroySelf();
}

void EventBase::TriggerEnter(const std::string&, const std::any&) {
    readyToExcuted = true;
    PlayTriggerEnter();
}

void EventBase::PlayTriggerEnter() {
    if (engine::Animator* anim = Anim()) anim->SetTrigger("get");
    engine::Transform* t = transform();
    // The slide starts only when the rise is complete: 1 unit up in 1 s, then 2 units towards
    // negative x in 0.5 s. The callback holds a plain transform pointer, so KillTweens has to end
    // both tweens by id when the object is destroyed.
    engine::TweenMoveBy(t, {0, 1, 0}, kTriggerRise)->SetId("playTrigger1")->OnComplete([t] {
        engine::TweenMoveBy(t, {-2, 0, 0}, kTriggerSlide)->SetId("playTrigger2");
    });
}

void EventBase::PlayPreExecute() {
    engine::Transform* t = transform();
    // The move and the scaling to 3 run side by side for 0.5 s, and the end of the move starts the
    // execution. An override that leaves out this base call must start PlayExcute itself.
    engine::TweenMove(t, engine::Vector3::zero, kPreExecuteTime)->SetId("playTrigger3")->OnComplete([this] {
        PlayExcute();
    });
    engine::TweenScale(t, kPreExecuteScale, kPreExecuteTime)->SetId("playTrigger4");
}

void EventBase::PlayExcute() {
    engine::TweenScale(transform(), kExcuteScale, kPreExecuteTime)->SetId("playTrigger5");
}

void EventBase::DestroySelf() {
    engine::Destroy(gameObject());
}

void EventBase::KillTweens() {
    engine::Tweens::Kill("playTrigger1");
    engine::Tweens::Kill("playTrigger2");
    engine::Tweens::Kill(TypeName());
}

void EventBase::OnDestroy() {
    KillTweens();
    RemoveGameMessage();
    if (model) {
        // The triggers go first, so no later message reaches this object through its record. The
        // listener is cleared only while it is still this object; a record that has passed to
        // another listener keeps it.
        model->RemoveTriggers();
        if (model->listener == this) model->AddListener(nullptr);
    }
    RemoveFromCtl();
}

engine::Camera* EventBase::MainCamera() {
    ResMgr* res = ResMgr::Instance();
    return res ? res->MainCamera.Get() : nullptr;
}

// Prefers the camera on the object named "CameraFlag" and falls back to the main camera, which may
// itself be null.
engine::Camera* EventBase::FlagCamera() {
    if (engine::GameObject* flag = engine::GameObject::Find("CameraFlag"))
        if (auto* camera = flag->GetComponent<engine::Camera>()) return camera;
    return MainCamera();
}

// Finds the point in the table's world that the given camera shows at the HUD element's place on
// screen, so a flying event appears to head for that element.
engine::Vector3 EventBase::OverHud(engine::Transform* hudElement, const engine::Camera* camera) const {
    ResMgr* res = ResMgr::Instance();
    const engine::Camera* ui = res ? res->UICamera.Get() : nullptr;
    if (!hudElement || !ui || !camera) {
        engine::Log::Warningf("{} flies to the table's middle: no HUD point or camera", TypeName());
        return {0, 1, 0};
    }
    const engine::Vector3 screen = ui->WorldToScreenPoint(hudElement->position());
    // The HUD element has no depth of its own for this camera, so the event's present depth is
    // used for the way back into the world. The height is then fixed at 1 whatever the projection
    // gave.
    const float depth = camera->WorldToScreenPoint(transform()->position()).z;
    engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    world.y = 1;
    return world;
}
