#pragma once
// Easing curves (Robert Penner's equations) mapping elapsed time to progress.
//
// `overshootOrAmplitude` is the overshoot of the back curves and the amplitude of the elastic ones;
// `period` is the elastic period in seconds (0: 0.3 of the duration).
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {

inline constexpr float kDefaultOvershoot = 1.70158f;

// Progress at `time` of `duration` seconds: 0 at the start, 1 at the end; back and elastic curves
// leave 0..1 on the way. A duration of 0 or less gives 1.
float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = kDefaultOvershoot,
               float period = 0);

std::string_view Name(Ease ease);

}  // namespace Easing
}  // namespace engine
