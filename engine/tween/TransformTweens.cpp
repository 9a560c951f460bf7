/*
 * Builds each transform shortcut from a getter and a setter lambda passed to Tweens::To or
 * ToAdjusted, then names the transform as the tween's target. The lambdas hold a raw transform
 * pointer and use it unchecked, so the null test has to come before they are built. Later on the
 * target link protects them: Tween::Advance looks for a lost target before it moves any value.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace engine {

namespace detail {
// Returns a real tween, not null, so a caller can go on chaining options on the result. Its getter
// and setter touch no object.
TweenerPtr DeadTween(const char* what) {
    Log::Warningf("{}: nothing to tween (null target)", what);
    auto tween = std::make_shared<Tweener>(
        std::make_unique<TypedTweenValue<float>>([] { return 0.0f; }, [](float) {}, 0.0f), 0.0f);
    // Kill calls shared_from_this, so the tween must already be owned by a shared pointer here.
    tween->Kill();
    return tween;
}
}  // namespace detail

namespace {

// A tween of one coordinate of a Vector3 property.
TweenerPtr Axis(Transform* t, float end, float duration, int axis, Vector3 (Transform::*get)() const,
                void (Transform::*set)(const Vector3&)) {
    return Tweens::To<float>([t, axis, get] { return (t->*get)()[axis]; },
                             [t, axis, get, set](float v) {
                                 // The whole vector is read again on each write and only one
                                 // coordinate replaced. An X and a Y tween can therefore run
                                 // together on one transform; a vector saved at the start would
                                 // undo the other tween's progress.
                                 Vector3 value = (t->*get)();
                                 value[axis] = v;
                                 (t->*set)(value);
                             },
                             end, duration)
        ->SetTarget(t);
}

// Gives LocalAxis a plain function that returns a Vector3 by value, so position and scale fit the
// same pointer type.
Vector3 LocalPositionValue(const Transform* t) {
    return t->localPosition();
}

Vector3 LocalScaleValue(const Transform* t) {
    return t->localScale();
}

// Works as Axis does, but reads through a free function instead of a member pointer.
TweenerPtr LocalAxis(Transform* t, float end, float duration, int axis, Vector3 (*get)(const Transform*),
                     void (Transform::*set)(const Vector3&)) {
    return Tweens::To<float>([t, axis, get] { return get(t)[axis]; },
                             [t, axis, get, set](float v) {
                                 Vector3 value = get(t);
                                 value[axis] = v;
                                 (t->*set)(value);
                             },
                             end, duration)
        ->SetTarget(t);
}

// Shifts each end angle by full turns until it lies within 180 degrees of its start. From 350 to
// 10 the difference is -340, so the end becomes 370 and the turn is 20 degrees forward. The result
// may lie outside 0 to 360, and a difference of exactly 180 is left alone.
Vector3 ShortWay(const Vector3& start, const Vector3& end) {
    Vector3 out = end;
    for (int i = 0; i < 3; ++i) {
        float diff = out[i] - start[i];
        while (diff > 180) {
            out[i] -= 360;
            diff -= 360;
        }
        while (diff < -180) {
            out[i] += 360;
            diff += 360;
        }
    }
    return out;
}

// ShortWay is passed on as a function, not applied here, because it needs the start angles, which
// are read when the tween starts. Without it an end angle of 720 keeps both turns.
TweenerPtr Rotation(Transform* t, const Vector3& endEuler, float duration, RotateMode mode, bool local) {
    detail::TypedTweenValue<Vector3>::EndAdjust adjust;
    if (mode == RotateMode::Fast) adjust = ShortWay;
    // Getter and setter must use the same space: world angles written back as local ones would
    // make a child of a rotated parent jump.
    auto getter = [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); };
    auto setter = [t, local](Vector3 v) {
        if (local) {
            t->SetLocalEulerAngles(v);
        } else {
            t->SetEulerAngles(v);
        }
    };
    return Tweens::ToAdjusted<Vector3>(getter, setter, endEuler, duration, adjust)->SetTarget(t);
}

}  // namespace

TweenerPtr TweenMove(Transform* t, const Vector3& end, float duration) {
    if (!t) return detail::DeadTween("TweenMove");
    return Tweens::To<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end,
                               duration)
        ->SetTarget(t);
}

TweenerPtr TweenMoveX(Transform* t, float end, float duration) {
    if (!t) return detail::DeadTween("TweenMoveX");
    return Axis(t, end, duration, 0, &Transform::position, &Transform::SetPosition);
}

TweenerPtr TweenMoveY(Transform* t, float end, float duration) {
    if (!t) return detail::DeadTween("TweenMoveY");
    return Axis(t, end, duration, 1, &Transform::position, &Transform::SetPosition);
}

TweenerPtr TweenMoveZ(Transform* t, float end, float duration) {
    if (!t) return detail::DeadTween("TweenMoveZ");
    return Axis(t, end, duration, 2, &Transform::position, &Transform::SetPosition);
}

// The offset goes in as the end value and SetRelative turns it into a distance: from x = 5, an
// offset of 2 ends at 7. The null test is repeated here so the log names this shortcut and not
// TweenMove.
TweenerPtr TweenMoveBy(Transform* t, const Vector3& offset, float duration) {
    if (!t) return detail::DeadTween("TweenMoveBy");
    return TweenMove(t, offset, duration)->SetRelative(true);
}

TweenerPtr TweenLocalMove(Transform* t, const Vector3& end, float duration) {
    if (!t) return detail::DeadTween("TweenLocalMove");
    return Tweens::To<Vector3>([t] { return LocalPositionValue(t); },
                               [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration)
        ->SetTarget(t);
}

TweenerPtr TweenLocalMoveX(Transform* t, float end, float duration) {
    if (!t) return detail::DeadTween("TweenLocalMoveX");
    return LocalAxis(t, end, duration, 0, LocalPositionValue, &Transform::SetLocalPosition);
}

TweenerPtr TweenLocalMoveY(Transform* t, float end, float duration) {
    if (!t) return detail::DeadTween("TweenLocalMoveY");
    return LocalAxis(t, end, duration, 1, LocalPositionValue, &Transform::SetLocalPosition);
}

TweenerPtr TweenLocalMoveZ(Transform* t, float end, float duration) {
    if (!t) return detail::DeadTween("TweenLocalMoveZ");
    return LocalAxis(t, end, duration, 2, LocalPositionValue, &Transform::SetLocalPosition);
}

TweenerPtr TweenScale(Transform* t, const Vector3& end, float duration) {
    if (!t) return detail::DeadTween("TweenScale");
    return Tweens::To<Vector3>([t] { return LocalScaleValue(t); }, [t](Vector3 v) { t->SetLocalScale(v); },
                               end, duration)
        ->SetTarget(t);
}

// A null transform is caught by the vector overload.
TweenerPtr TweenScale(Transform* t, float end, float duration) {
    return TweenScale(t, Vector3(end, end, end), duration);
}

TweenerPtr TweenScaleX(Transform* t, float end, float duration) {
    if (!t) return detail::DeadTween("TweenScaleX");
    return LocalAxis(t, end, duration, 0, LocalScaleValue, &Transform::SetLocalScale);
}

TweenerPtr TweenScaleY(Transform* t, float end, float duration) {
    if (!t) return detail::DeadTween("TweenScaleY");
    return LocalAxis(t, end, duration, 1, LocalScaleValue, &Transform::SetLocalScale);
}

TweenerPtr TweenRotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode) {
    if (!t) return detail::DeadTween("TweenRotate");
    return Rotation(t, endEuler, duration, mode, false);
}

TweenerPtr TweenLocalRotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode) {
    if (!t) return detail::DeadTween("TweenLocalRotate");
    return Rotation(t, endEuler, duration, mode, true);
}

}  // namespace engine
