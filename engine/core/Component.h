#pragma once
// Components and behaviours: the parts of a game object, and the lifecycle the frame loop drives.
//
// Lifecycle of a Behaviour (exactly what the game's timing relies on):
// - Awake: once, when the component first finds itself on an active object in a scene (inside
//   AddComponent / Instantiate when the object is active; after the whole tree exists).
// - OnEnable: after Awake, and on every later enabling / activation.
// - Start: once, at the beginning of the frame after the one in which it was first enabled, before
//   its first FixedUpdate / Update.
// - FixedUpdate, Update, LateUpdate: every fixed step / frame while enabled and active.
// - OnDisable: on every disabling or deactivation that follows an OnEnable.
// - OnDestroy: when destroyed, if it was ever awake.
// A behaviour that does not override Update (FixedUpdate, LateUpdate) is dropped from that list
// after the first call, so empty callbacks cost nothing; overrides must not call the base version.
// The same holds for the physics' stay callbacks (OnCollisionStay, OnTriggerStay).
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;
class Collider;
struct Collision;
class Runtime;

class Component : public Object {
  public:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    void SetName(std::string name) override;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // The class name used in log lines.
    std::string TypeName() const { return TypeNameOf(typeid(*this)); }
    // A copy made through the concrete type's copy constructor (null when it has none).
    std::unique_ptr<Component> CloneComponent() const;
    // This component as a behaviour, or null: a cast without run-time type lookups, for the
    // engine's lookups in every frame and step.
    Behaviour* AsBehaviour() const;
    // Destroy was called on it: it leaves at the end of the frame, and lookups skip it already.
    bool destroying() const { return destroying_; }

  protected:
    bool isBehaviour_ = false;

  private:
    friend class GameObject;
    friend class Runtime;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;
    bool destroying_ = false;
};

struct ListSlots {
    int update = -1, fixedUpdate = -1, lateUpdate = -1, start = -1;
};

class Behaviour : public Component {
  public:
    Behaviour() { isBehaviour_ = true; }
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) { isBehaviour_ = true; }
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enableCalled_; }

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { skipFixedUpdate_ = true; }
    virtual void Update() { skipUpdate_ = true; }
    virtual void LateUpdate() { skipLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    // Physics callbacks (reported after each fixed step).
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) { skipCollisionStay_ = true; }
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) { skipTriggerStay_ = true; }
    virtual void OnTriggerExit(Collider* other) {}

    // Routines. The first step runs inside StartCoroutine. They end when stopped, when this
    // behaviour is destroyed or when its object is deactivated (not when it is only disabled).
    Coroutine StartCoroutine(Routine routine);
    // Starts the routine this class registers under `name` (see MakeNamedRoutine).
    Coroutine StartCoroutine(std::string_view name, std::any value = {});
    void StopCoroutine(const Coroutine& coroutine);
    void StopCoroutine(std::string_view name);
    void StopAllCoroutines();

    // Timed calls on scaled time; they fire even while this behaviour is disabled and are
    // dropped when it is destroyed. A member is named by its pointer, a callable by a key.
    template <typename T>
    void Invoke(void (T::*method)(), float delay) {
        InvokeKeyed(
            MemberKey(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, -1);
    }
    template <typename T>
    void InvokeRepeating(void (T::*method)(), float delay, float repeatRate) {
        InvokeKeyed(
            MemberKey(method), [this, method] { (static_cast<T*>(this)->*method)(); }, delay, repeatRate);
    }
    template <typename T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvokeKeyed(MemberKey(method));
    }
    template <typename T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvokingKeyed(MemberKey(method));
    }
    void Invoke(std::string key, std::function<void()> call, float delay) {
        InvokeKeyed(std::move(key), std::move(call), delay, -1);
    }
    void InvokeRepeating(std::string key, std::function<void()> call, float delay, float repeatRate) {
        InvokeKeyed(std::move(key), std::move(call), delay, repeatRate);
    }
    // False once the empty stay callback ran: the physics no longer calls it.
    bool hearsCollisionStay() const { return !skipCollisionStay_; }
    bool hearsTriggerStay() const { return !skipTriggerStay_; }

    void CancelInvoke();
    void CancelInvoke(std::string_view key) { CancelInvokeKeyed(std::string(key)); }
    bool IsInvoking() const;
    bool IsInvoking(std::string_view key) const { return IsInvokingKeyed(std::string(key)); }

    template <typename M>
    static std::string MemberKey(M member) {
        return std::string(reinterpret_cast<const char*>(&member), sizeof(member));
    }

  protected:
    // Named routines: a class that wants StartCoroutine("Name", value) overrides this.
    virtual std::optional<Routine> MakeNamedRoutine(std::string_view name, const std::any& value) {
        return std::nullopt;
    }

  private:
    friend class Runtime;
    friend class GameObject;
    void InvokeKeyed(std::string key, std::function<void()> call, float delay, float repeatRate);
    void CancelInvokeKeyed(const std::string& key);
    bool IsInvokingKeyed(const std::string& key) const;

    bool enabled_ = true;
    bool awakened_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool skipUpdate_ = false;
    bool skipFixedUpdate_ = false;
    bool skipLateUpdate_ = false;
    bool skipCollisionStay_ = false;
    bool skipTriggerStay_ = false;
    ListSlots slots_;
};

inline Behaviour* Component::AsBehaviour() const {
    return isBehaviour_ ? static_cast<Behaviour*>(const_cast<Component*>(this)) : nullptr;
}

}  // namespace engine
