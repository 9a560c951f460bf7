#pragma once
// On a state of a node view's animator: entering the state clears the animator's "lock" flag.
#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"

class NodeUnlock : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&, int) override {
        animator->SetBool("lock", false);
    }
};
