/*
 * Passes a component's questions on to its game object, and a behaviour's routines and timed calls
 * on to the current Runtime, which keeps them. SetEnabled compares the wanted state with what has
 * already been called, to decide whether the Runtime must wake, enable or disable the behaviour.
 * Both ways of starting a coroutine first require a living behaviour on an active object.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// The component must already belong to an object; the pointer is used unchecked, as in the two
// methods below.
Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(std::string_view tag) const {
    return gameObject_->CompareTag(tag);
}

void Component::SetName(std::string name) {
    // A component's name is its object's name.
    if (gameObject_) gameObject_->SetName(name);
    Object::SetName(std::move(name));
}

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the early return, so a behaviour with no object or Runtime still remembers the
    // setting.
    enabled_ = enabled;
    GameObject* go = gameObject();
    if (!go || !Runtime::HasCurrent()) return;
    auto& rt = Runtime::Current();
    // Before Awake there is no OnEnable to undo, so disabling changes just the flag.
    if (!awakened_) {
        if (enabled && go->CanWake()) rt.WakeBehaviour(this);
        return;
    }
    // enableCalled_ keeps the callbacks paired: no second OnEnable, and no OnDisable without one.
    // Enabling on an inactive object only stores the flag.
    if (enabled && !enableCalled_ && go->activeInHierarchy()) {
        rt.EnableBehaviour(this);
    } else if (!enabled && enableCalled_) {
        rt.DisableBehaviour(this);
    }
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy() || !IsAlive()) {
        Log::Errorf("Coroutine couldn't be started because the game object '{}' is inactive!",
                    go ? go->name() : std::string("?"));
        return {};
    }
    return Runtime::Current().routines().Start(this, std::move(routine));
}

Coroutine Behaviour::StartCoroutine(std::string_view name, std::any value) {
    // The name is looked up first, so an unknown name is reported as such even when the object is
    // inactive.
    auto routine = MakeNamedRoutine(name, value);
    if (!routine) {
        Log::Errorf("Coroutine '{}' couldn't be started: {} has no routine of that name", name, TypeName());
        return {};
    }
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy() || !IsAlive()) {
        Log::Errorf("Coroutine couldn't be started because the game object '{}' is inactive!",
                    go ? go->name() : std::string("?"));
        return {};
    }
    // The name goes along so that StopCoroutine(name) can find the routine.
    return Runtime::Current().routines().Start(this, std::move(*routine), std::string(name));
}

void Behaviour::StopCoroutine(const Coroutine& coroutine) {
    Runtime::Current().routines().Stop(coroutine);
}

void Behaviour::StopCoroutine(std::string_view name) {
    Runtime::Current().routines().StopNamed(this, name);
}

void Behaviour::StopAllCoroutines() {
    Runtime::Current().routines().StopAll(this);
}

// Invoke passes a repeatRate of -1, meaning a single call.
void Behaviour::InvokeKeyed(std::string key, std::function<void()> call, float delay, float repeatRate) {
    Runtime::Current().AddInvoke(this, std::move(key), std::move(call), delay, repeatRate);
}

void Behaviour::CancelInvokeKeyed(const std::string& key) {
    Runtime::Current().CancelInvokes(this, &key);
}

bool Behaviour::IsInvokingKeyed(const std::string& key) const {
    return Runtime::Current().HasInvokes(this, &key);
}

void Behaviour::CancelInvoke() {
    // A null key stands for every timed call of this behaviour.
    Runtime::Current().CancelInvokes(this, nullptr);
}

bool Behaviour::IsInvoking() const {
    return Runtime::Current().HasInvokes(this, nullptr);
}

}  // namespace engine
