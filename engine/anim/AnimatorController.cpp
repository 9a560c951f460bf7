/*
 * Builds a state machine definition through chained set-up calls. Condition calls append to a
 * transition, event calls append to a state, and the enter, update and exit hooks are wrapped as
 * behaviours and stored as factories. Parameters, states and transitions refer to one another by
 * name, and StateIndex turns a state's name into its index. A transition or default that names an
 * absent state is only logged, so states are best added before whatever refers to them.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

AnimatorTransition& AnimatorTransition::If(std::string parameter) {
    conditions.push_back({AnimatorConditionMode::If, std::move(parameter), 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::IfNot(std::string parameter) {
    conditions.push_back({AnimatorConditionMode::IfNot, std::move(parameter), 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::Greater(std::string parameter, float threshold) {
    conditions.push_back({AnimatorConditionMode::Greater, std::move(parameter), threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::Less(std::string parameter, float threshold) {
    conditions.push_back({AnimatorConditionMode::Less, std::move(parameter), threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::Equals(std::string parameter, int value) {
    // The value shares the float threshold with the other modes, which is exact for whole numbers
    // up to 16777216 in magnitude.
    conditions.push_back({AnimatorConditionMode::Equals, std::move(parameter), static_cast<float>(value)});
    return *this;
}

AnimatorTransition& AnimatorTransition::NotEqual(std::string parameter, int value) {
    conditions.push_back({AnimatorConditionMode::NotEqual, std::move(parameter), static_cast<float>(value)});
    return *this;
}

AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    // A negative time becomes 0, but there is no upper limit: 2.5 stays 2.5, halfway through the
    // third play.
    exitTime = std::max(0.0f, normalizedTime);
    return *this;
}

AnimatorTransition& AnimatorTransition::CanTransitionToSelf(bool value) {
    canTransitionToSelf = value;
    return *this;
}

// The other overloads all end here, so this is the one place where event times are brought into 0
// to 1; a time of 1.5 becomes 1.
AnimatorState& AnimatorState::AddEvent(AnimationEvent event) {
    event.time = std::clamp(event.time, 0.0f, 1.0f);
    events.push_back(std::move(event));
    return *this;
}

AnimatorState& AnimatorState::AddEvent(float time, std::string functionName) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    return AddEvent(std::move(e));
}

// The type of the third argument picks the overload and so the field that is filled: 3 sets
// intParameter, 3.0f sets floatParameter. The other fields keep their defaults.
AnimatorState& AnimatorState::AddEvent(float time, std::string functionName, int value) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.intParameter = value;
    return AddEvent(std::move(e));
}

AnimatorState& AnimatorState::AddEvent(float time, std::string functionName, float value) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.floatParameter = value;
    return AddEvent(std::move(e));
}

AnimatorState& AnimatorState::AddEvent(float time, std::string functionName, std::string value) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.stringParameter = std::move(value);
    return AddEvent(std::move(e));
}

// Leaves objectAsset empty, so the event takes no shared ownership of the object.
AnimatorState& AnimatorState::AddEvent(float time, std::string functionName, Object* value) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    e.objectReferenceParameter = Ref<Object>(value);
    return AddEvent(std::move(e));
}

AnimatorState& AnimatorState::AddEvent(float time, std::string functionName, std::shared_ptr<Object> asset) {
    AnimationEvent e;
    e.time = time;
    e.functionName = std::move(functionName);
    // The raw pointer must be read before the move below, which leaves asset null.
    e.objectReferenceParameter = Ref<Object>(asset.get());
    e.objectAsset = std::move(asset);
    return AddEvent(std::move(e));
}

namespace {

// Adapts one callback to one phase of a state. The factory copies the hook for every Animator, so
// values captured by copy are separate for each, while captured references are shared.
class HookBehaviour final : public StateMachineBehaviour {
  public:
    enum class When { Enter, Update, Exit };
    HookBehaviour(When when, AnimatorState::Hook hook) : when_(when), hook_(std::move(hook)) {}

    void OnStateEnter(Animator* animator, const AnimatorStateInfo&, int) override {
        Run(When::Enter, animator);
    }
    void OnStateUpdate(Animator* animator, const AnimatorStateInfo&, int) override {
        // An enter or exit hook, or an empty one, has nothing to do per frame, so the first update
        // switches further ones off.
        if (when_ != When::Update || !hook_) return IgnoreStateUpdates();
        Run(When::Update, animator);
    }
    void OnStateExit(Animator* animator, const AnimatorStateInfo&, int) override {
        Run(When::Exit, animator);
    }

  private:
    void Run(When when, Animator* animator) {
        // Calling an empty std::function would throw, hence the second test. The animator must not
        // be null once a hook runs.
        if (when == when_ && hook_) hook_(*animator);
    }
    When when_;
    AnimatorState::Hook hook_;
};

}  // namespace

// Hooks add up: a second call appends another behaviour and keeps the first.
AnimatorState& AnimatorState::OnEnter(Hook hook) {
    return AddBehaviour<HookBehaviour>(HookBehaviour::When::Enter, std::move(hook));
}

AnimatorState& AnimatorState::OnUpdate(Hook hook) {
    return AddBehaviour<HookBehaviour>(HookBehaviour::When::Update, std::move(hook));
}

AnimatorState& AnimatorState::OnExit(Hook hook) {
    return AddBehaviour<HookBehaviour>(HookBehaviour::When::Exit, std::move(hook));
}

// Starts from default values, so redefining a parameter this way also resets its defaults: an
// earlier defaultInt of 5 goes back to 0.
AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(name);
    p.type = type;
    return AddParameter(std::move(p));
}

AnimatorController& AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
    auto it = std::find_if(parameters_.begin(), parameters_.end(),
                           [&](const AnimatorControllerParameter& p) { return p.name == parameter.name; });
    // Overwriting in place keeps names unique and the parameter's position in the list unchanged.
    if (it != parameters_.end()) {
        *it = std::move(parameter);
    } else {
        parameters_.push_back(std::move(parameter));
    }
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, float length, bool loop) {
    // An existing state is returned untouched; the length and loop passed here are ignored.
    if (int index = StateIndex(name); index >= 0) return *states_[static_cast<size_t>(index)];
    auto state = std::make_unique<AnimatorState>();
    state->name = std::move(name);
    state->length = std::max(0.0f, length);
    state->loop = loop;
    // States are held by pointer, so references returned earlier stay valid when the vector grows.
    states_.push_back(std::move(state));
    return *states_.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    if (StateIndex(from) < 0 || StateIndex(to) < 0)
        Log::Warningf("AnimatorController \"{}\": transition {} -> {} names a missing state", name_, from,
                      to);
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    // The field defaults to true, which suits transitions from any state; one with a named source
    // turns it off.
    t.canTransitionToSelf = false;
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    if (StateIndex(to) < 0)
        Log::Warningf("AnimatorController \"{}\": transition to missing state {}", name_, to);
    // from stays empty, which marks the transition as leaving any state.
    AnimatorTransition t;
    t.to = std::move(to);
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

// The state must already exist; an unknown name keeps the previous default.
void AnimatorController::SetDefaultState(std::string_view name) {
    int index = StateIndex(name);
    if (index < 0) {
        Log::Warningf("AnimatorController \"{}\": no state \"{}\" to make the default", name_, name);
        return;
    }
    defaultState_ = index;
}

// Compares names exactly, in the order the states were added, and returns the first match or -1.
int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i]->name == name) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
