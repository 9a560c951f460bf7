#pragma once
// The methods that animation clip events may call, by name.
//
// A clip event names a function; the Animator calls it on every behaviour of its object whose class
// registered a method under that name. Classes register in their area's registration function:
//   engine::AnimationEvents::Register<AnimListener>("OnHit", &AnimListener::OnHit);
//   engine::AnimationEvents::Register<AnimEventHelper>("SetEnable", &AnimEventHelper::SetEnable);
// A method takes nothing, or one argument taken from the event: int (intParameter), an enum
// (from intParameter), float (floatParameter), a text (stringParameter), a pointer to an Object
// type (objectReferenceParameter, null when it is of another type), a shared pointer to an asset
// type (objectAsset, as AudioClip) or the whole AnimationEvent.
// When a class and its base both register a name, the class's own method is called.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

namespace detail {

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <typename Arg>
struct AnimationEventArgument {
    using Plain = std::remove_cvref_t<Arg>;
    static Plain From(const AnimationEvent& e) {
        if constexpr (std::is_same_v<Plain, AnimationEvent>) {
            return e;
        } else if constexpr (std::is_same_v<Plain, int>) {
            return e.intParameter;
        } else if constexpr (std::is_enum_v<Plain>) {
            return static_cast<Plain>(e.intParameter);
        } else if constexpr (std::is_same_v<Plain, float>) {
            return e.floatParameter;
        } else if constexpr (std::is_same_v<Plain, std::string> || std::is_same_v<Plain, std::string_view>) {
            return Plain(e.stringParameter);
        } else if constexpr (IsSharedPtr<Plain>::value) {
            return std::dynamic_pointer_cast<typename Plain::element_type>(e.objectAsset);
        } else if constexpr (std::is_pointer_v<Plain> &&
                             std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<Plain>>>) {
            return dynamic_cast<Plain>(e.objectReferenceParameter.Get());
        } else {
            static_assert(std::is_same_v<Plain, void>, "unsupported animation event argument type");
        }
    }
};

}  // namespace detail

class AnimationEvents {
  public:
    using Invoker = std::function<void(Component& receiver, const AnimationEvent& event)>;

    template <typename T>
    static void Register(std::string functionName, void (T::*method)()) {
        Add(std::move(functionName), typeid(T), &Matches<T>,
            [method](Component& c, const AnimationEvent&) { (static_cast<T&>(c).*method)(); });
    }
    template <typename T, typename Arg>
    static void Register(std::string functionName, void (T::*method)(Arg)) {
        Add(std::move(functionName), typeid(T), &Matches<T>, [method](Component& c, const AnimationEvent& e) {
            (static_cast<T&>(c).*method)(detail::AnimationEventArgument<Arg>::From(e));
        });
    }

    // Calls the event's function on the behaviours of `target`; false when none of them has it.
    static bool Send(GameObject* target, const AnimationEvent& event);
    static bool IsRegistered(std::string_view functionName);

  private:
    template <typename T>
    static bool Matches(Component& c) {
        return dynamic_cast<T*>(&c) != nullptr;
    }
    static void Add(std::string functionName, std::type_index type, bool (*matches)(Component&),
                    Invoker invoker);
};

}  // namespace engine
