/*
 * Drives a one-layer state machine from Advance, the only way into Enter, Exit and the
 * transitions. Setters write through ForWrite, which counts the change, and Play only fills
 * pending_ for the next step. Callbacks may disable, rebind or destroy the animator in the middle
 * of a step, so the code checks after them whether it may go on. The routes and the settled mark
 * are caches, keyed by the controller, its counts and the version counters, that let an unchanged
 * state skip its conditions.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Frame times add up a little short: normalised times this close count as reached.
constexpr double kReachEpsilon = 1e-5;

const char* ParameterTypeName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float:
            return "float";
        case AnimatorControllerParameterType::Int:
            return "int";
        case AnimatorControllerParameterType::Bool:
            return "bool";
        case AnimatorControllerParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

AnimatorParameter FromDefinition(const AnimatorControllerParameter& d) {
    AnimatorParameter p;
    p.name = d.name;
    p.type = d.type;
    p.floatValue = d.defaultFloat;
    p.intValue = d.defaultInt;
    // boolValue is also a trigger's "set" flag, so a trigger starts unset even if its definition
    // has defaultBool.
    p.boolValue = d.type == AnimatorControllerParameterType::Bool && d.defaultBool;
    return p;
}

}  // namespace

std::string Animator::OwnerName() const {
    return gameObject() ? gameObject()->name() : name();
}

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    constexpr std::string_view prefix = "Base Layer.";
    // An empty name is what GetCurrentAnimatorStateInfo returns when no state has been entered; it
    // must match nothing.
    if (name.empty()) return false;
    if (stateName == name) return true;
    // For the state "Run" both "Run" and "Base Layer.Run" match; the latter must be exactly 11 + 3
    // = 14 characters long.
    return stateName.size() == prefix.size() + name.size() && stateName.starts_with(prefix) &&
           stateName.substr(prefix.size()) == name;
}

// Members not listed start from their initialisers: the copy makes its own behaviours when it
// first enters a state and works out its own routes.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      speed(other.speed),
      updateMode(other.updateMode),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      controller_(other.controller_) {
    ResetParameters();
}

Animator::~Animator() = default;

int Animator::StringToHash(std::string_view name) {
    // FNV-1a, folded to a signed 32-bit value.
    uint32_t hash = 2166136261u;
    // The bytes must be unsigned: a signed char above 127 would be sign-extended and change the
    // hash. The multiplication wraps modulo 2^32 by design of the hash.
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // The routes point into the old controller's transitions. Their parameter version also returns
    // to 0, so the indices are looked up again and the additions below need no version change.
    routes_ = {};
    // Cleared together with updating_, which holds plain pointers to these objects.
    behaviours_.clear();
    updating_.clear();
    // The next step enters the new default state; the old state gets no OnStateExit.
    current_ = -1;
    pending_.reset();
    ValuesChanged();
    if (!controller_) return;
    for (const auto& d : controller_->parameters()) {
        // A value survives only if name and type both match: an int set to 3 stays 3, but if the
        // new controller declares that name as a bool, it takes the declared default.
        AnimatorParameter* p = Find(d.name);
        if (!p) {
            parameters_.push_back(FromDefinition(d));
        } else if (p->type != d.type) {
            *p = FromDefinition(d);
        }
    }
}

void Animator::ResetParameters() {
    // Parameters that setters added beyond the controller's own are dropped as well, and indices
    // may shift, hence the new parameters version.
    parameters_.clear();
    ++parametersVersion_;
    ValuesChanged();
    if (!controller_) return;
    for (const auto& d : controller_->parameters())
        parameters_.push_back(FromDefinition(d));
}

AnimatorParameter* Animator::Find(std::string_view name) {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameter* Animator::Find(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// Returns the parameter to write, added if unknown, or null when it has another type. Use the
// pointer at once: adding another parameter can move the vector's elements.
AnimatorParameter* Animator::ForWrite(std::string_view name, AnimatorControllerParameterType type,
                                      const char* what) {
    AnimatorParameter* p = Find(name);
    // Counted before the caller writes, even if the value turns out the same; this makes
    // TryTransitions test the conditions again. A write of the wrong type changes nothing and is
    // not counted.
    if (!p || p->type == type) ValuesChanged();
    if (!p) {
        AnimatorParameter fresh;
        fresh.name = std::string(name);
        fresh.type = type;
        parameters_.push_back(std::move(fresh));
        // Routes may hold -1 for this name until now, so their indices must be looked up again.
        ++parametersVersion_;
        return &parameters_.back();
    }
    if (p->type != type) {
        Log::Warningf("Animator on \"{}\": {}(\"{}\") on a {} parameter is ignored", OwnerName(), what, name,
                      ParameterTypeName(p->type));
        return nullptr;
    }
    return p;
}

void Animator::SetTrigger(std::string_view name) {
    if (auto* p = ForWrite(name, AnimatorControllerParameterType::Trigger, "SetTrigger")) p->boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = ForWrite(name, AnimatorControllerParameterType::Trigger, "ResetTrigger"))
        p->boolValue = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = ForWrite(name, AnimatorControllerParameterType::Bool, "SetBool")) p->boolValue = value;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = ForWrite(name, AnimatorControllerParameterType::Int, "SetInteger")) p->intValue = value;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = ForWrite(name, AnimatorControllerParameterType::Float, "SetFloat")) p->floatValue = value;
}

// Reading through the wrong type gives false or 0 without a warning, unlike writing; the other
// getters do the same.
bool Animator::GetBool(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p && p->type == AnimatorControllerParameterType::Bool && p->boolValue;
}

int Animator::GetInteger(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p && p->type == AnimatorControllerParameterType::Int ? p->intValue : 0;
}

float Animator::GetFloat(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p && p->type == AnimatorControllerParameterType::Float ? p->floatValue : 0.0f;
}

bool Animator::GetTrigger(std::string_view name) const {
    const AnimatorParameter* p = Find(name);
    return p && p->type == AnimatorControllerParameterType::Trigger && p->boolValue;
}

bool Animator::HasParameter(std::string_view name) const {
    return Find(name) != nullptr;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int index = controller_ ? controller_->StateIndex(stateName) : -1;
    if (index < 0) {
        Log::Warningf("Animator on \"{}\": no state \"{}\" to play", OwnerName(), stateName);
        return;
    }
    // Only the last Play before a step counts, as it replaces an earlier one. A time that is not
    // finite becomes 0 here; a negative one is raised to 0 in Enter.
    pending_ = PendingPlay{index, std::isfinite(normalizedTime) ? normalizedTime : 0.0f};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    // No state is current before the first step and after Rebind; the caller then gets an info
    // with an empty name.
    if (!controller_ || current_ < 0 || current_ >= controller_->stateCount()) return info;
    const AnimatorState& s = controller_->state(current_);
    info.name = s.name;
    info.shortNameHash = StringToHash(s.name);
    info.normalizedTime = static_cast<float>(normalizedTime_);
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

bool Animator::HasState(int layer, int stateNameHash) const {
    if (!controller_) return false;
    // The hash must be of the plain state name; the layer prefix that IsName accepts is not
    // handled here.
    for (int i = 0; i < controller_->stateCount(); ++i)
        if (StringToHash(controller_->state(i).name) == stateNameHash) return true;
    return false;
}

// The behaviour objects are kept and hear no OnStateExit; only the state, a waiting Play and the
// parameters are reset.
void Animator::Rebind() {
    current_ = -1;
    pending_.reset();
    ResetParameters();
}

void Animator::MakeBehaviours() {
    behaviours_.clear();
    updating_.clear();
    if (!controller_) return;
    // One list per state, even if empty, so that a state's index works in both vectors and Enter
    // can compare the size with the state count.
    behaviours_.resize(static_cast<size_t>(controller_->stateCount()));
    updating_.resize(behaviours_.size());
    for (int i = 0; i < controller_->stateCount(); ++i) {
        for (const auto& make : controller_->state(i).behaviours) {
            behaviours_[static_cast<size_t>(i)].push_back(make());
            // The plain pointer stays valid when the vectors grow, because the object itself is
            // owned by a unique_ptr and does not move.
            updating_[static_cast<size_t>(i)].push_back(behaviours_[static_cast<size_t>(i)].back().get());
        }
    }
}

void Animator::Enter(int state, float normalizedTime) {
    current_ = state;
    normalizedTime_ = std::max(0.0f, normalizedTime);
    fresh_ = true;
    // Behaviours are made on the first entry and kept for later ones; a controller that has gained
    // states gets a full new set.
    if (behaviours_.size() != static_cast<size_t>(controller_->stateCount())) MakeBehaviours();
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    for (auto& b : behaviours_[static_cast<size_t>(state)]) {
        Runtime::Guarded(this, "OnStateEnter", [&] { b->OnStateEnter(this, info, 0); });
        // The callback may have swapped the controller, which clears the list this loop walks.
        // current_ is then -1, so the loop is left before it touches the list again.
        if (!StillCurrent(state)) return;
    }
}

// Leaves current_ as it is, so behaviours still see the old state during OnStateExit; the caller
// enters the next one.
void Animator::Exit() {
    const int state = current_;
    if (state < 0 || static_cast<size_t>(state) >= behaviours_.size()) return;
    const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    for (auto& b : behaviours_[static_cast<size_t>(state)]) {
        Runtime::Guarded(this, "OnStateExit", [&] { b->OnStateExit(this, info, 0); });
        if (!StillCurrent(state)) return;
    }
}

void Animator::FireEvents(double lo, double hi) {
    const AnimatorState& s = controller_->state(current_);
    // A step of no length has hi equal to lo and fires nothing, except on a state's first step,
    // where lo lies below the start.
    if (s.events.empty() || !(hi > lo)) return;
    const int state = current_;
    // k counts loops. For an event at 0.25 in a looping state, a step from 0.9 to 1.3 tries k = 0
    // (0.25, too early) and k = 1 (1.25, fires). A step over several loops fires it once in each;
    // a state that does not loop has only k = 0.
    const double lastLoop = s.loop ? std::floor(hi) : 0.0;
    for (double k = std::max(0.0, std::floor(lo)); k <= lastLoop; k += 1) {
        for (const AnimationEvent& e : s.events) {
            const double at = e.time + k;
            if (at > lo && at <= hi) {
                if (!AnimationEvents::Send(gameObject(), e)) {
                    Log::Warningf("Animation event \"{}\" of state \"{}\" on \"{}\" has no receiver",
                                  e.functionName, s.name, OwnerName());
                }
                // After a controller swap, s may refer to a state that no longer exists.
                if (!StillCurrent(state)) return;
            }
        }
    }
}

// All conditions must hold, so a transition without any holds at once.
bool Animator::ConditionsHold(const Route& route) const {
    const auto& conditions = route.transition->conditions;
    for (size_t i = 0; i < conditions.size(); ++i) {
        const AnimatorCondition& c = conditions[i];
        const int index = i < route.parameters.size() ? route.parameters[i] : -1;
        // A condition on a parameter that does not exist fails in every mode, IfNot included.
        if (index < 0) return false;
        const AnimatorParameter* p = &parameters_[static_cast<size_t>(index)];
        const float number =
            p->type == AnimatorControllerParameterType::Int ? static_cast<float>(p->intValue) : p->floatValue;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = p->boolValue;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p->boolValue;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = number != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// A state that does not loop stays past its exit time once reached. A looping one must cross it
// within the step: with exit time 0.75, a step from 1.6 to 1.8 gives floor(1.05) = 1 > floor(0.85)
// = 0 and passes, while 0.9 to 1.2 gives 0 and 0 and does not.
bool Animator::ExitTimeReached(const AnimatorTransition& transition, double lo, double hi) const {
    if (!transition.hasExitTime) return true;
    const double e = transition.exitTime;
    if (hi < e) return false;
    if (!controller_->state(current_).loop) return true;
    // Looping: only when this step passed e, e + 1, e + 2, ...
    return std::floor(hi - e) > std::floor(lo - e);
}

const std::vector<Animator::Route>& Animator::RoutesFrom(int state) {
    const AnimatorController& controller = *controller_;
    // Added states or transitions show up in the counts; the stored transition pointers may then
    // be stale, so everything is rebuilt.
    if (routes_.controller != &controller || routes_.transitions != controller.transitions().size() ||
        routes_.states != controller.stateCount()) {
        routes_ = {&controller, controller.transitions().size(), controller.stateCount(), 0, {}};
        routes_.byState.resize(static_cast<size_t>(controller.stateCount()));
        for (int from = 0; from < controller.stateCount(); ++from) {
            auto& routes = routes_.byState[static_cast<size_t>(from)];
            // Transitions from any state first, then the state's own, in the order added.
            for (int pass = 0; pass < 2; ++pass) {
                for (const AnimatorTransition& t : controller.transitions()) {
                    const bool anyState = t.from.empty();
                    if (anyState != (pass == 0)) continue;
                    if (!anyState && t.from != controller.state(from).name) continue;
                    const int target = controller.StateIndex(t.to);
                    // A transition to a state the controller does not have is left out.
                    if (target >= 0) routes.push_back({&t, target, {}});
                }
            }
        }
    }
    // A change of parameters needs only new indices, not new routes. They are indices because
    // pointers would break when parameters_ grows.
    if (routes_.parametersVersion != parametersVersion_) {
        routes_.parametersVersion = parametersVersion_;
        for (auto& routes : routes_.byState) {
            for (Route& route : routes) {
                route.parameters.clear();
                for (const AnimatorCondition& c : route.transition->conditions) {
                    const AnimatorParameter* p = Find(c.parameter);
                    route.parameters.push_back(p ? static_cast<int>(p - parameters_.data()) : -1);
                }
            }
        }
    }
    return routes_.byState[static_cast<size_t>(state)];
}

Animator::Settled Animator::SettledNow() const {
    return {current_, valuesVersion_, controller_.get(), controller_->transitions().size(),
            controller_->stateCount()};
}

bool Animator::TryTransitions(double lo, double hi) {
    if (settled_ == SettledNow()) return false;
    const Route* chosen = nullptr;
    bool conditionsHeld = false;
    for (const Route& route : RoutesFrom(current_)) {
        const AnimatorTransition& t = *route.transition;
        // Without this, a transition from any state would restart its own target on each step for
        // as long as its conditions held.
        if (t.from.empty() && route.target == current_ && !t.canTransitionToSelf) continue;
        if (!ConditionsHold(route)) continue;
        // Only its exit time keeps this one: a later step may reach it.
        conditionsHeld = true;
        if (!ExitTimeReached(t, lo, hi)) continue;
        chosen = &route;
        break;
    }
    if (!chosen) {
        // If a condition set held and only the exit time was missing, the empty mark (state -1)
        // matches no entered state, so the next step tries again.
        settled_ = conditionsHeld ? Settled{} : SettledNow();
        return false;
    }
    ValuesChanged();
    // Copied out because chosen points into routes_, which a callback in Exit can clear by
    // changing the controller.
    const int target = chosen->target;
    // Only triggers this route tests are used up, and before the callbacks, so one set in
    // OnStateExit or OnStateEnter remains for a later step.
    for (int index : chosen->parameters) {
        if (index < 0) continue;
        AnimatorParameter& p = parameters_[static_cast<size_t>(index)];
        if (p.type == AnimatorControllerParameterType::Trigger) p.boolValue = false;
    }
    Exit();
    if (!IsAlive()) return true;
    Enter(target, 0);
    return true;
}

void Animator::Advance(float deltaTime) {
    if (!controller_ || controller_->stateCount() == 0) return;
    if (pending_) {
        PendingPlay play = *pending_;
        // Cleared before the callbacks, so a Play they ask for is not lost; it ends this step
        // below and is applied in the next.
        pending_.reset();
        if (current_ >= 0) Exit();
        if (!IsAlive()) return;
        Enter(play.state, play.normalizedTime);
    } else if (current_ < 0) {
        Enter(controller_->defaultState(), 0);
    }
    if (!IsAlive() || current_ < 0 || pending_) return;

    const int state = current_;
    const AnimatorState& s = controller_->state(state);
    const double from = normalizedTime_;
    const double dt = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0;
    // 0.5 s at state speed 2 in a state 4 s long adds 0.5 * 2 / 4 = 0.25. The value is not wrapped
    // at 1, so its whole part counts loops. A state without length moves on by 1 each step, which
    // reaches exit times up to 1 at once.
    normalizedTime_ = s.length > 0 ? from + dt * s.speed / s.length : from + 1.0;
    // Events and exit times in (lo, hi]; the first step of a state includes its starting point.
    const double lo = fresh_ ? from - kReachEpsilon : from + kReachEpsilon;
    // This hi is the next step's lo, so nothing fires twice: at 0.499995 an event at 0.5 fires
    // because hi is 0.500005, and the next step starts just beyond it.
    const double hi = normalizedTime_ + kReachEpsilon;
    fresh_ = false;
    FireEvents(lo, hi);
    if (!StillCurrent(state)) return;
    if (auto& listeners = updating_[static_cast<size_t>(state)]; !listeners.empty()) {
        const AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
        for (size_t i = 0; i < listeners.size();) {
            StateMachineBehaviour* b = listeners[i];
            Runtime::Guarded(this, "OnStateUpdate", [&] { b->OnStateUpdate(this, info, 0); });
            if (!StillCurrent(state)) return;
            if (b->hearsStateUpdate()) {
                ++i;
            } else {
                // The next listener moves into slot i, so i stays. The behaviour hears no more
                // updates until MakeBehaviours fills the lists again.
                listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    TryTransitions(lo, hi);
}

void Animator::OnEnable() {
    AnimationSystem::Current().Add(this);
}

void Animator::OnDisable() {
    // Find may return null; there is then no list to leave.
    if (auto* system = AnimationSystem::Find()) system->Remove(this);
    // When a callback disables the animator during a step, the reset sets current_ to -1, so
    // StillCurrent fails and the step ends.
    if (!keepAnimatorStateOnDisable) Rebind();
}

void Animator::OnDestroy() {
    // Harmless if OnDisable has already removed it: removing an unlisted item changes nothing.
    if (auto* system = AnimationSystem::Find()) system->Remove(this);
}

}  // namespace engine
