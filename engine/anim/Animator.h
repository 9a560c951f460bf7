#pragma once
// An animator plays the state machine of its controller (see AnimatorController.h) and keeps the
// parameters that its transitions test. It is stepped once per frame after the routines and timed
// calls (FramePhase::Tweens), by deltaTime × speed, while it is enabled on an active object.
//
// Each step: a pending Play is applied; the first step enters the default state; the state's time
// advances, its clip events fire and its behaviours hear OnStateUpdate; then at most one transition
// is taken (triggers it tests are used up), with OnStateExit and OnStateEnter.
//
// Parameters need no declaration: setting one that the controller lacks adds it, so a template
// only needs the states its code relies on, and tests can read back what code has set. Setting a
// declared parameter through the wrong type is logged and ignored. Disabling the animator (or its
// object) resets states and parameters unless keepAnimatorStateOnDisable is set.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float floatValue = 0;
    int intValue = 0;
    bool boolValue = false;  // also a trigger's "set" flag
};

class Animator : public Behaviour {
  public:
    Animator() = default;
    // A copy plays the same controller from its default state with default parameters.
    Animator(const Animator& other);
    ~Animator() override;

    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Restarts from the new controller's default state; parameters set so far are kept.
    void SetRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller);

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    // Undeclared parameters read false / 0.
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    // Whether the trigger is set and not yet used up by a transition.
    bool GetTrigger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }

    // Switches to the state at the next step (normalizedTime: where in the state to begin).
    // An unknown state is logged and ignored. The layer is accepted for shape: there is one layer.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
    void CrossFade(std::string_view stateName, float transitionDuration, int layer = -1,
                   float normalizedTime = 0) {
        Play(stateName, layer, normalizedTime);
    }
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const { return false; }
    bool HasState(int layer, int stateNameHash) const;
    // Back to "never played": the next step enters the default state; parameters to defaults.
    void Rebind();

    // This animator's behaviour of type T on any state (null when none).
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& list : behaviours_)
            for (const auto& b : list)
                if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    // One step by `deltaTime` seconds (already scaled); the frame loop calls this.
    void Advance(float deltaTime);

    // The hash of a state or parameter name (stable across runs).
    static int StringToHash(std::string_view name);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::string OwnerName() const;
    AnimatorParameter* Find(std::string_view name);
    const AnimatorParameter* Find(std::string_view name) const;
    AnimatorParameter* ForWrite(std::string_view name, AnimatorControllerParameterType type,
                                const char* what);
    void ResetParameters();
    void MakeBehaviours();
    void Enter(int state, float normalizedTime);
    void Exit();
    void FireEvents(double lo, double hi);
    // A transition that can leave a state: its target and, per condition, the parameter it reads
    // (an index into parameters_, -1 when there is none of that name).
    struct Route {
        const AnimatorTransition* transition;
        int target;
        std::vector<int> parameters;
    };
    bool ConditionsHold(const Route& route) const;
    bool ExitTimeReached(const AnimatorTransition& transition, double lo, double hi) const;
    bool TryTransitions(double lo, double hi);
    bool StillCurrent(int state) const { return current_ == state && IsAlive(); }
    // The routes out of a state, in the order they are tried.
    const std::vector<Route>& RoutesFrom(int state);

    std::shared_ptr<AnimatorController> controller_;
    std::vector<AnimatorParameter> parameters_;
    // Counts changes of which parameters there are (each index keeps its name until then); routes
    // start at 0, never a current count.
    std::uint64_t parametersVersion_ = 1;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;
    // Per state, the behaviours that still hear updates, in their order.
    std::vector<std::vector<StateMachineBehaviour*>> updating_;
    int current_ = -1;
    double normalizedTime_ = 0;
    bool fresh_ = false;  // entered, not yet stepped
    struct PendingPlay {
        int state;
        float normalizedTime;
    };
    std::optional<PendingPlay> pending_;
    // RoutesFrom for every state, worked out once per controller (again when it gains states or
    // transitions, their parameters when the parameters change): looked at every frame, states and
    // parameters would otherwise be found by name each time.
    struct Routes {
        const AnimatorController* controller = nullptr;
        size_t transitions = 0;
        int states = 0;
        std::uint64_t parametersVersion = 0;
        std::vector<std::vector<Route>> byState;
    };
    Routes routes_;
    // Counts writes of parameter values (and changes of which parameters there are).
    std::uint64_t valuesVersion_ = 1;
    void ValuesChanged() { ++valuesVersion_; }
    // A state none of whose routes' conditions held when last tried: the conditions read only the
    // parameters, so until a value or the controller's routes change, no route can be taken and
    // the per-frame try is skipped.
    struct Settled {
        int state = -1;
        std::uint64_t values = 0;
        const AnimatorController* controller = nullptr;
        size_t transitions = 0;
        int states = 0;
        bool operator==(const Settled&) const = default;
    };
    Settled SettledNow() const;
    Settled settled_;
};

}  // namespace engine
