#pragma once
// The definition of an animator state machine, built in code by the template that uses it and
// shared by every Animator that plays it.
//
//   auto controller = std::make_shared<engine::AnimatorController>("Hp");
//   controller->AddParameter("once", engine::AnimatorControllerParameterType::Trigger);
//   controller->AddState("Idle", 1.0f, true);
//   auto& minus = controller->AddState("Minus", 0.5f);
//   minus.AddEvent(0.5f, "OnHit", 3);
//   minus.AddBehaviour<SetStartFlag>();
//   controller->AddTransition("Idle", "Minus").If("once");
//   controller->AddTransition("Minus", "Idle").ExitTime(1.0f);
//
// A state has a length in seconds, loops or not, clip events at normalised times, and behaviours
// (StateMachineBehaviour, made anew for every Animator) that hear its enter, update and exit.
// Transitions are instant; they fire when all their conditions hold and, with an exit time, once
// the state's normalised time reaches it (for looping states: each time it passes it).
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

// An event of a state's clip: at `time` (normalised, 0 to 1) it calls the method registered under
// `functionName` (see AnimationEvents) on the behaviours of the Animator's object.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    Ref<Object> objectReferenceParameter;
    // Keeps an asset argument (a clip, a material) alive for as long as the event exists.
    std::shared_ptr<Object> objectAsset;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    // Transitions from any state may go to the state already playing (restarting it).
    bool canTransitionToSelf = true;

    AnimatorTransition& If(std::string parameter);
    AnimatorTransition& IfNot(std::string parameter);
    AnimatorTransition& Greater(std::string parameter, float threshold);
    AnimatorTransition& Less(std::string parameter, float threshold);
    AnimatorTransition& Equals(std::string parameter, int value);
    AnimatorTransition& NotEqual(std::string parameter, int value);
    AnimatorTransition& ExitTime(float normalizedTime);
    AnimatorTransition& CanTransitionToSelf(bool value);
};

struct AnimatorState {
    using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    using Hook = std::function<void(Animator& animator)>;

    std::string name;
    float length = 1;  // seconds of one play at speed 1
    bool loop = false;
    float speed = 1;
    std::vector<AnimationEvent> events;
    std::vector<BehaviourFactory> behaviours;

    AnimatorState& AddEvent(AnimationEvent event);
    AnimatorState& AddEvent(float time, std::string functionName);
    AnimatorState& AddEvent(float time, std::string functionName, int value);
    AnimatorState& AddEvent(float time, std::string functionName, float value);
    AnimatorState& AddEvent(float time, std::string functionName, std::string value);
    AnimatorState& AddEvent(float time, std::string functionName, Object* value);
    AnimatorState& AddEvent(float time, std::string functionName, std::shared_ptr<Object> asset);

    // A behaviour of type T, constructed with copies of `args` for every Animator.
    template <typename T, typename... Args>
    AnimatorState& AddBehaviour(Args... args) {
        behaviours.push_back([args...] { return std::make_unique<T>(args...); });
        return *this;
    }
    // Plain callbacks, as a behaviour.
    AnimatorState& OnEnter(Hook hook);
    AnimatorState& OnUpdate(Hook hook);
    AnimatorState& OnExit(Hook hook);
};

class AnimatorController {
  public:
    explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Adding a parameter again replaces its definition.
    AnimatorController& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorController& AddParameter(AnimatorControllerParameter parameter);
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }

    // The first state added is the default one. A name used again returns the existing state.
    AnimatorState& AddState(std::string name, float length = 1, bool loop = false);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);
    void SetDefaultState(std::string_view name);

    int StateIndex(std::string_view name) const;
    int stateCount() const { return static_cast<int>(states_.size()); }
    const AnimatorState& state(int index) const { return *states_[static_cast<size_t>(index)]; }
    int defaultState() const { return states_.empty() ? -1 : defaultState_; }
    const std::deque<AnimatorTransition>& transitions() const { return transitions_; }

  private:
    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<std::unique_ptr<AnimatorState>> states_;
    std::deque<AnimatorTransition> transitions_;  // stable references for the chained set-up
    int defaultState_ = 0;
};

}  // namespace engine
