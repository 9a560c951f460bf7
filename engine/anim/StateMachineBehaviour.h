#pragma once
// What an Animator reports about its current state, and behaviours attached to states.
#include <string>
#include <string_view>

namespace engine {

class Animator;

struct AnimatorStateInfo {
    std::string name;  // empty when no state is playing
    int shortNameHash = 0;
    // Seconds played divided by the length: 0.5 half-way through the first play; looping states
    // go on past 1 (1.25 is a quarter into the second loop), others also count on past 1.
    float normalizedTime = 0;
    float length = 0;
    float speed = 1;
    bool loop = false;

    // The state's name, also with the layer prefix "Base Layer.".
    bool IsName(std::string_view stateName) const;
};

// Made anew for every Animator from the state's definition; hears the state's enter, every update
// while it plays, and its exit.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}
    // Left as it is, it hears no update after the first: the Animator stops calling it every frame.
    virtual void OnStateUpdate(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        IgnoreStateUpdates();
    }
    virtual void OnStateExit(Animator* animator, const AnimatorStateInfo& stateInfo, int layerIndex) {}

    bool hearsStateUpdate() const { return hearsStateUpdate_; }

  protected:
    // Said by an OnStateUpdate that will never do anything.
    void IgnoreStateUpdates() { hearsStateUpdate_ = false; }

  private:
    bool hearsStateUpdate_ = true;
};

}  // namespace engine
