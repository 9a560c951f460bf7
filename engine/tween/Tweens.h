#pragma once
// Creating tweens of any value, and the global calls on tweens by id or target.
//
//   engine::Tweens::To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.2f)
//       ->SetEase(engine::Ease::Linear);
//   engine::Tweens::Kill("jump");
//
// A tween of a component's own values should name the component as its target (SetTarget(this)):
// then it dies with the component instead of calling into it afterwards.
//
// The global calls act on top-level tweens of the current Runtime (tweens inside a sequence go
// with their sequence) and return how many tweens they touched.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Tweens {
  public:
    // A tween of any value with + and * float (float, int, Vector2/3/4, Color).
    template <typename T>
    static TweenerPtr To(std::type_identity_t<std::function<T()>> getter,
                         std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
        return Make(
            std::make_unique<detail::TypedTweenValue<T>>(std::move(getter), std::move(setter), endValue),
            duration);
    }
    // A value tween whose end is adjusted once the start is known.
    template <typename T>
    static TweenerPtr ToAdjusted(std::function<T()> getter, std::function<void(T)> setter, T endValue,
                                 float duration, typename detail::TypedTweenValue<T>::EndAdjust adjust) {
        return Make(std::make_unique<detail::TypedTweenValue<T>>(std::move(getter), std::move(setter),
                                                                 endValue, std::move(adjust)),
                    duration);
    }
    static SequencePtr Sequence();
    // A tween that only waits (for OnComplete), e.g. as a timer owned by an id.
    static TweenerPtr Delay(float seconds);

    static int Kill(const TweenId& id, bool complete = false);
    // Tweens whose target is `target` or whose id is its address.
    static int KillTarget(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const TweenId& id);
    static int Pause(const TweenId& id);
    static int Play(const TweenId& id);
    static int Restart(const TweenId& id);
    static bool IsTweening(const TweenId& id);
    static std::vector<TweenPtr> TweensById(const TweenId& id);
    // Active top-level tweens (playing or not).
    static int ActiveCount();
    static int PlayingCount();

  private:
    static TweenerPtr Make(std::unique_ptr<detail::TweenValue> value, float duration);
};

}  // namespace engine
