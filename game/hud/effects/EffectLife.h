#pragma once
// The life of a short interface effect: it pops in (scale from `from` to 1 with an out-back ease),
// stays, fades its canvas group out over the last `fadeTime` and destroys its object after
// `lifetime` seconds. Effects that manage their own end leave lifetime at 0.
#include "engine/core/Component.h"

class EffectLife : public engine::Behaviour {
  public:
    float lifetime = 0;
    float popFrom = 0.6f;
    float popTime = 0.25f;
    float fadeTime = 0.3f;

    void Start() override;
};
