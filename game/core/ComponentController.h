/*
 * Splits the work between a component that owns the events and a singleton that callers use, which
 * looks the component up on every call instead of handing out a lasting pointer.
 */
#pragma once
// The per-frame host: plain classes and the scripts run per-frame actions and routines on it
// without owning a component.
#include <any>
#include <string_view>

#include "core/SingletonBase.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class ComponentController : public engine::Behaviour {
  public:
    engine::Event<> updateEvent;
    // Fired when the host is destroyed. ComponentTools forwards no calls for it, so listeners are
    // added through controller().
    engine::Event<> destoryEvent;

    // The key given here is the one to pass to the matching remove call; ownerLife is handed on to
    // the event.
    void AddUpdateEventListener(engine::HandlerKey key, std::function<void()> action,
                                std::shared_ptr<engine::ObjectLife> ownerLife = nullptr);
    void RemoveUpdateEventListener(const engine::HandlerKey& key);
    void AddDestoryEventListener(engine::HandlerKey key, std::function<void()> action,
                                 std::shared_ptr<engine::ObjectLife> ownerLife = nullptr);
    void RemoveDestoryEventListener(const engine::HandlerKey& key);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

class ComponentTools : public SingletonBase<ComponentTools> {
  public:
    void Init() override;

    // The host component; made again if a scene teardown took it.
    ComponentController* controller();

    // Attaches no owner life, so the caller should remove the action by its key before anything it
    // captured goes away.
    void AddUpdateEventListener(engine::HandlerKey key, std::function<void()> action) {
        controller()->AddUpdateEventListener(std::move(key), std::move(action));
    }
    void RemoveUpdateEventListener(const engine::HandlerKey& key) {
        controller()->RemoveUpdateEventListener(key);
    }

    engine::Coroutine StartRoutine(engine::Routine routine);
    engine::Coroutine StartRoutine(std::string_view methodName, std::any value);
    void StopRoutine(const engine::Coroutine& handle);

  private:
    // Tested on every controller() call; do not keep the raw pointer across frames.
    engine::Ref<ComponentController> controller_;
};
