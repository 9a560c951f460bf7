#pragma once
// Timed ends of effect and notice objects: destroyed after a delay or on request, dismissed by a
// tap after their first second, deactivated, or switched on or off once they start. A scheduled
// call is a delayed call on the component, dropped when the component goes first.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DestorySelf : public engine::Behaviour {
  public:
    using BeforeDestroy = std::function<void(engine::GameObject*)>;

    float delay = 0;
    BeforeDestroy beforeDestroy;

    void Start() override;
    void DestroyMySelf();
    void DestoryMySelfDelay();
    void DestroyMyParent();
};

class ManuallyDestory : public engine::Behaviour {
  public:
    static constexpr float kGraceSeconds = 1;

    bool needDestroy = false;

    void Start() override;
    void Update() override;
    void Delete() { needDestroy = true; }
};

class DelayDeactive : public engine::Behaviour {
  public:
    float delayTime = 1;

    void Start() override;
    void SetDeactive() { gameObject()->SetActive(false); }
};

class SetActive : public engine::Behaviour {
  public:
    bool active = true;
    float delayTime = 0;

    void Start() override;
    void Handler() { gameObject()->SetActive(active); }
};
