#pragma once
// The effect of a pocket event on the table, the base of every effect. Placed on a pocket it waits
// for a target ball through its record's trigger; at the end of the shot it pays (a clean shot with
// a ball in its pocket) or lets its record expire, which removes the object. Executed at a point it
// plays at once. Payment follows the completion of the effect's animation, so an object removed
// before then (a regret, a stage clear) pays nothing.
#include <any>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/math/Math.h"
#include "match/events/BagEvent.h"
#include "match/events/IBagEventObjectListener.h"

class BagEventCtl;

namespace engine {
class Animator;
class Camera;
}  // namespace engine

class EventBase : public engine::Behaviour, public IBagEventObjectListener {
  public:
    const std::shared_ptr<BagEvent>& Model() const { return model; }
    void SetModel(std::shared_ptr<BagEvent> record) { model = std::move(record); }
    bool ReadyToExcuted() const { return readyToExcuted; }
    bool HitError() const { return hitError; }

    // Run by the event view right after the object is made.
    void InitGameMessage();
    void RemoveGameMessage();

    void Expired(const std::string& uniqueID) override;
    void TriggerEnter(const std::string& uniqueID, const std::any& payload) override;
    virtual void OnPowerStart(const std::any& payload) {}
    virtual void OnPower(const std::any& payload);
    virtual void OnAllBallStoped(const std::any& payload);
    virtual void OnHitError(const std::any& payload) { hitError = true; }
    virtual void OnRegretBall(const std::any& payload) { hitError = true; }
    virtual void OnPowerEnd(const std::any& payload) {}
    virtual void PlayPreExecute();
    virtual void PlayExcute();
    virtual void DestroySelf();
    virtual void KillTweens();
    virtual void RemoveFromCtl() {}

    // The stage's pocket-event controller, or null outside a stage the manager runs.
    static BagEventCtl* Controller();

  protected:
    void OnDestroy() override;
    engine::Animator* Anim() const;
    // The animator of a child of the object, for templates that animate a part of themselves.
    engine::Animator* ChildAnim(const std::string& child) const;
    // The world point, at this object's depth through the camera, over a HUD element seen by the UI
    // camera; the height is set to 1.
    engine::Vector3 OverHud(engine::Transform* hudElement, const engine::Camera* camera) const;
    // The camera of the scene object "CameraFlag", else the main camera.
    static engine::Camera* FlagCamera();
    static engine::Camera* MainCamera();

    std::shared_ptr<BagEvent> model;
    bool readyToExcuted = false;
    bool hitError = false;

  private:
    void DelayTrigger();
    void PlayTriggerEnter();
    void OnStageClear(const std::any&) { DestroySelf(); }
    void OnCameraChanged(const std::any& payload);
    void OnPowerMessage(const std::any& payload) { OnPower(payload); }
    void OnAllBallStopMessage(const std::any& payload) { OnAllBallStoped(payload); }
    void OnHitErrorMessage(const std::any& payload) { OnHitError(payload); }
    void OnRegretMessage(const std::any& payload) { OnRegretBall(payload); }
    void OnPowerEndMessage(const std::any& payload) { OnPowerEnd(payload); }
    void OnPowerStartMessage(const std::any& payload) { OnPowerStart(payload); }

    bool listening = false;
};
