#pragma once
// A tween of one value, read and written through a getter and a setter.
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace detail {

// How a tweened type moves from `start` by `change` at progress t (t may leave 0..1).
template <typename T>
struct TweenLerp {
    static T At(const T& start, const T& change, float t) { return start + change * t; }
};
template <>
struct TweenLerp<int> {
    static int At(int start, int change, float t) {
        return start + static_cast<int>(std::lround(static_cast<double>(change) * t));
    }
};

// The type-erased value of a Tweener.
class TweenValue {
  public:
    virtual ~TweenValue() = default;
    // Reads the start value and works out the change to the end value.
    virtual void Capture(bool relative) = 0;
    // Turns the tween around: the current value becomes the end, the given one the start (applied now).
    virtual void MakeFrom(bool relative) = 0;
    // Writes the value at progress `t` of loop `loop`; `incremental` shifts each loop by the change.
    virtual void Apply(float t, int loop, bool incremental) = 0;
};

template <typename T>
class TypedTweenValue final : public TweenValue {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    // Adjusts the end value once the start is known (rotations take the short way round).
    using EndAdjust = std::function<T(const T& start, const T& end)>;

    TypedTweenValue(Getter getter, Setter setter, T end, EndAdjust adjust = nullptr)
        : getter_(std::move(getter)), setter_(std::move(setter)), given_(end), adjust_(std::move(adjust)) {}

    void Capture(bool relative) override {
        if (fromApplied_) return;
        start_ = getter_();
        T end = relative ? start_ + given_ : given_;
        if (adjust_ && !relative) end = adjust_(start_, end);
        change_ = end - start_;
    }
    void MakeFrom(bool relative) override {
        T current = getter_();
        start_ = relative ? current + given_ : given_;
        change_ = current - start_;
        fromApplied_ = true;
        setter_(start_);
    }
    void Apply(float t, int loop, bool incremental) override {
        T base = start_;
        if (incremental && loop > 0) base = start_ + change_ * static_cast<float>(loop);
        setter_(TweenLerp<T>::At(base, change_, t));
    }

  private:
    Getter getter_;
    Setter setter_;
    T given_;
    EndAdjust adjust_;
    T start_{};
    T change_{};
    bool fromApplied_ = false;
};

template <>
inline void TypedTweenValue<int>::Apply(float t, int loop, bool incremental) {
    int base = incremental && loop > 0 ? start_ + change_ * loop : start_;
    setter_(TweenLerp<int>::At(base, change_, t));
}

}  // namespace detail

class Tweener final : public TweenOf<Tweener> {
  public:
    // Use Tweens::To or the shortcut functions; this is their plumbing.
    Tweener(std::unique_ptr<detail::TweenValue> value, float duration);

    // Turns this into a tween from the given value to the current one; the target takes the
    // given value at once. Call before the tween starts.
    TweenerPtr From(bool relative = false);

  protected:
    void Startup() override;
    void ApplyCycle(int loop, double cyclePosition) override;
    void RewindToStart() override;
    double CycleDuration() const override { return duration_; }

  private:
    std::unique_ptr<detail::TweenValue> value_;
    float duration_;
};

}  // namespace engine
