#pragma once
// Drives a life icon's animator: "Start" and "on" say whether the life is there, "once" plays the
// change. Nothing in the match calls it; a life frame may use it per icon.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class HpAnimCtl : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> anim;

    void PlayStart(bool valid) {
        if (!anim) return;
        anim->SetBool("Start", false);
        anim->SetBool("on", valid);
        if (valid) {
            anim->SetTrigger("once");
        } else {
            anim->SetBool("Start", true);
        }
    }
    void PlayMinus() { Play(false); }
    void PlayAdd() { Play(true); }
    bool GetStatus() const { return anim && anim->GetBool("on"); }

  private:
    void Play(bool on) {
        if (!anim) return;
        anim->SetBool("on", on);
        anim->SetTrigger("once");
    }
};
