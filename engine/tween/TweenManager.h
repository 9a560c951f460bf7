#pragma once
// The tweens of one Runtime, stepped once per frame in FramePhase::Tweens.
#include <functional>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
  public:
    static constexpr FramePhase kPhase = FramePhase::Tweens;

    explicit TweenManager(Runtime& runtime) {}
    // The manager of the current Runtime (created on first use).
    static TweenManager& Current() { return RuntimeLocal<TweenManager>::Get(); }

    void Add(TweenPtr tween);
    void Step();
    // Active top-level tweens in creation order (a copy: callers may kill while walking it).
    std::vector<TweenPtr> ActiveTweens() const;

  private:
    void Compact();

    std::vector<TweenPtr> tweens_;
};

}  // namespace engine
