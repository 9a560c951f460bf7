#pragma once
// Lazily created component singletons on a scene object that survives scene loads.
//
// Instance() makes the object (named after T) when the slot is empty or its object was destroyed.
// A T placed by hand becomes the instance when it wakes first; a second one stays inert. A T that
// overrides Awake replaces that claim: then only Instance() fills the slot.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

template <typename T>
class ComponentSingletonBase : public engine::Behaviour {
  public:
    static T* Instance() {
        if (!slot_) {
            engine::GameObject* host = engine::GameObject::Create(engine::TypeNameOf(typeid(T)));
            engine::DontDestroyOnLoad(host);
            T* made = host->AddComponent<T>();
            if (!slot_) Claim(made);
        }
        return slot_.Get();
    }
    static bool HasInstance() { return static_cast<bool>(slot_); }

    virtual void Init() {}

    void Awake() override {
        if (!slot_) Claim(static_cast<T*>(this));
    }
    bool IsInstance() const { return slot_.Get() == this; }

  private:
    static void Claim(T* component) {
        slot_ = component;
        component->Init();
    }
    static inline engine::Ref<T> slot_;
};
