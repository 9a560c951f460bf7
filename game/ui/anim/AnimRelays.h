#pragma once
// Relays that events placed in animation clips call: they hand the clip's moments (a hit, the end)
// to the code that plays the animation, switch objects on and off, raise bus events, play sounds,
// and flag the end of a state to its animator. No code of the game calls these operations.
#include <memory>
#include <vector>

#include "core/GameEvent.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class AnimListener : public engine::Behaviour {
  public:
    using AnimEvent = engine::Event<AnimListener*>;

    AnimEvent onHit;
    AnimEvent onComplete;

    void OnHit() { onHit.Invoke(this); }
    void OnComplete() { onComplete.Invoke(this); }
};

class AnimEventHelper : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> targets;

    void SetEnable(int index) { Set(index, true); }
    void SetDisable(int index) { Set(index, false); }

  private:
    void Set(int index, bool active);
};

class AnimationEvent : public engine::Behaviour {
  public:
    void TriggerEvent(GameEvent eventType);
};

class AnimationPlaySE : public engine::Behaviour {
  public:
    void Play(std::shared_ptr<engine::AudioClip> clip);
    void StopBGM();
};

// On a state of an animation controller: entering the state sets the bool "Start".
class FSMOnExit : public engine::StateMachineBehaviour {
  public:
    void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};
