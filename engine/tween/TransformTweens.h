#pragma once
// Tween shortcuts on transforms. The transform is the tween's target: destroying it kills the tween,
// and Tweens::KillTarget(transform) finds it. A null transform gives a dead tween (logged).
#include "engine/core/Transform.h"
#include "engine/tween/Tweener.h"

namespace engine {

enum class RotateMode {
    Fast,           // each angle the short way round (at most 180 degrees)
    FastBeyond360,  // the angles exactly as given (full turns included)
};

TweenerPtr TweenMove(Transform* transform, const Vector3& end, float duration);
TweenerPtr TweenMoveX(Transform* transform, float end, float duration);
TweenerPtr TweenMoveY(Transform* transform, float end, float duration);
TweenerPtr TweenMoveZ(Transform* transform, float end, float duration);
// A world move by an offset from wherever the transform is when the tween starts.
TweenerPtr TweenMoveBy(Transform* transform, const Vector3& offset, float duration);
TweenerPtr TweenLocalMove(Transform* transform, const Vector3& end, float duration);
TweenerPtr TweenLocalMoveX(Transform* transform, float end, float duration);
TweenerPtr TweenLocalMoveY(Transform* transform, float end, float duration);
TweenerPtr TweenLocalMoveZ(Transform* transform, float end, float duration);
TweenerPtr TweenScale(Transform* transform, const Vector3& end, float duration);
TweenerPtr TweenScale(Transform* transform, float end, float duration);
TweenerPtr TweenScaleX(Transform* transform, float end, float duration);
TweenerPtr TweenScaleY(Transform* transform, float end, float duration);
// To Euler angles in degrees.
TweenerPtr TweenRotate(Transform* transform, const Vector3& endEuler, float duration,
                       RotateMode mode = RotateMode::Fast);
TweenerPtr TweenLocalRotate(Transform* transform, const Vector3& endEuler, float duration,
                            RotateMode mode = RotateMode::Fast);

namespace detail {
// A tween that is already dead, for shortcuts given nothing to tween (logs `what`).
TweenerPtr DeadTween(const char* what);
}  // namespace detail

}  // namespace engine
