#pragma once
// The base of widgets that own named tweens: a tween registered under a key that is taken completes
// the one before it, and disabling the widget completes and forgets them all.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/OrderedMap.h"
#include "engine/tween/Tweener.h"

class UIComponentBase : public engine::Behaviour {
  public:
    engine::OrderedMap<std::string, engine::TweenerPtr> twDict;

    // Registers tw under key; without a key, under the current time stamp (whole seconds, so two
    // calls within one second share it). A tween already under the key is completed and killed first.
    void AddTweener(engine::TweenerPtr tw, std::optional<std::string> key = std::nullopt);
    // Completes and kills every registered tween in registration order, then forgets them.
    void Clear();

    void OnDisable() override { Clear(); }
};
