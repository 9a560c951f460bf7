/*
 * Lends one scene object's frame loop and coroutines to code that has none. ComponentTools finds
 * or makes the host through controller() and forwards each call to it, while the host fires its
 * two events from Update and OnDestroy.
 */
#include "core/ComponentController.h"

void ComponentController::AddUpdateEventListener(engine::HandlerKey key, std::function<void()> action,
                                                 std::shared_ptr<engine::ObjectLife> ownerLife) {
    updateEvent.Add(std::move(key), std::move(action), std::move(ownerLife));
}

void ComponentController::RemoveUpdateEventListener(const engine::HandlerKey& key) {
    updateEvent.Remove(key);
}

void ComponentController::AddDestoryEventListener(engine::HandlerKey key, std::function<void()> action,
                                                  std::shared_ptr<engine::ObjectLife> ownerLife) {
    destoryEvent.Add(std::move(key), std::move(action), std::move(ownerLife));
}

void ComponentController::RemoveDestoryEventListener(const engine::HandlerKey& key) {
    destoryEvent.Remove(key);
}

void ComponentController::Start() {
    // The object is marked to survive scene loads when the component starts, not when controller()
    // creates it.
    engine::DontDestroyOnLoad(gameObject());
}

void ComponentController::Update() {
    if (!updateEvent.empty()) updateEvent.Invoke();
}

// The listeners go with the host: one made later by controller() begins with empty events, so
// update actions must be added again.
void ComponentController::OnDestroy() {
    if (!destoryEvent.empty()) destoryEvent.Invoke();
}

void ComponentTools::Init() {
    // Called for its side effect: the host exists before the first listener or routine needs it.
    controller();
}

ComponentController* ComponentTools::controller() {
    if (!controller_) {
        engine::GameObject* host = engine::GameObject::Create("ComponentController");
        controller_ = host->AddComponent<ComponentController>();
    }
    return controller_.Get();
}

engine::Coroutine ComponentTools::StartRoutine(engine::Routine routine) {
    return controller()->StartCoroutine(std::move(routine));
}

engine::Coroutine ComponentTools::StartRoutine(std::string_view methodName, std::any value) {
    return controller()->StartCoroutine(methodName, std::move(value));
}

void ComponentTools::StopRoutine(const engine::Coroutine& handle) {
    // The handle goes to the current host, which is not the one that started the routine if the
    // host was replaced in between.
    controller()->StopCoroutine(handle);
}
