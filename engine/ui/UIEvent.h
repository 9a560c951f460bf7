#pragma once
// The callback list of a UI control (a button's onClick, a slider's onValueChanged).
//
// Two kinds of listeners:
// - runtime listeners, added and removed in code (by owner and member, or by the key AddListener
//   returns); a copy of the control (Instantiate) does not get them;
// - persistent listeners, set up by template builders on a target object; they are copied with the
//   control, and a target inside the copied tree becomes the copy's counterpart.
// Invoke calls the persistent listeners, then the runtime ones, in the order they were added.
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine::ui {

template <typename... Args>
class UIEvent {
  public:
    using Callback = std::function<void(Args...)>;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : persistent_(other.persistent_) {}
    UIEvent& operator=(const UIEvent& other) {
        persistent_ = other.persistent_;
        return *this;
    }

    // Runtime listeners.
    template <typename T>
    void AddListener(T* owner, void (T::*member)(Args...)) {
        runtime_.Add(owner, member);
    }
    template <typename T>
    void RemoveListener(T* owner, void (T::*member)(Args...)) {
        runtime_.Remove(owner, member);
    }
    // Returns the key that removes this listener again.
    HandlerKey AddListener(Callback callback) {
        HandlerKey key{this, "#" + std::to_string(nextKey_++)};
        runtime_.Add(key, std::move(callback));
        return key;
    }
    // A listener under a key of the caller's choosing; `life` makes it end with that object.
    void AddListener(HandlerKey key, Callback callback, std::shared_ptr<ObjectLife> life = nullptr) {
        runtime_.Add(std::move(key), std::move(callback), std::move(life));
    }
    void RemoveListener(const HandlerKey& key) { runtime_.Remove(key); }
    void RemoveAllListeners() { runtime_.Clear(); }
    size_t listenerCount() const { return runtime_.size(); }

    // Persistent listeners: `call` gets the target (or its copy); a destroyed target is skipped.
    template <typename T>
    void AddPersistentListener(T* target, std::function<void(T*, Args...)> call) {
        static_assert(std::is_base_of_v<Object, T>);
        persistent_.push_back({Ref<Object>(target), [call = std::move(call)](Object* o, Args... args) {
                                   if (auto* t = dynamic_cast<T*>(o)) call(t, args...);
                               }});
    }
    template <typename T>
    void AddPersistentListener(T* target, void (T::*member)(Args...)) {
        AddPersistentListener<T>(target, std::function<void(T*, Args...)>(
                                             [member](T* t, Args... args) { (t->*member)(args...); }));
    }
    size_t persistentCount() const { return persistent_.size(); }
    void RemoveAllPersistentListeners() { persistent_.clear(); }

    void Invoke(Args... args) {
        auto persistent = persistent_;
        for (auto& entry : persistent)
            if (Object* target = entry.target.Get()) entry.call(target, args...);
        runtime_.Invoke(args...);
    }

  private:
    struct Persistent {
        Ref<Object> target;
        std::function<void(Object*, Args...)> call;
    };
    std::vector<Persistent> persistent_;
    Event<Args...> runtime_;
    int nextKey_ = 1;
};

}  // namespace engine::ui
