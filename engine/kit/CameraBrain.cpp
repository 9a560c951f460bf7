/*
 * Moves the object, and the field of view of a Camera on it, through one routine, Follow, that
 * both engine callbacks share. A change of live camera stores the present pose as a fixed start,
 * and later calls add elapsed time and interpolate from it to wherever the target now stands.
 */
#include "engine/kit/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine::kit {

void CameraBrain::OnEnable() {
    Follow(0);
}

void CameraBrain::LateUpdate() {
    Follow(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void CameraBrain::Follow(float elapsed) {
    VirtualCamera* live = VirtualCamera::Live();
    if (!live) {
        // Left alone; whatever comes live next is blended to from here.
        live_ = nullptr;
        blending_ = false;
        return;
    }
    Transform* self = transform();
    Camera* camera = GetComponent<Camera>();
    if (live_ != live) {
        live_ = live;
        // When false, as for the first camera or a blendTime of 0, t stays 1 and the target's pose
        // is taken whole.
        blending_ = seenOne_ && blendTime > 0;
        seenOne_ = true;
        blendElapsed_ = 0;
        fromPosition_ = self->position();
        fromRotation_ = self->rotation();
        fromFieldOfView_ = camera ? camera->fieldOfView : live->fieldOfView;
    } else if (blending_) {
        blendElapsed_ += elapsed;
    }
    Transform* target = live->transform();
    float t = 1;
    if (blending_) {
        t = Easing::Evaluate(blendEase, blendElapsed_, blendTime);
        // Cleared after t is worked out, so this frame still uses the easing's end.
        if (blendElapsed_ >= blendTime) blending_ = false;
    }
    self->SetPositionAndRotation(Vector3::LerpUnclamped(fromPosition_, target->position(), t),
                                 Quaternion::SlerpUnclamped(fromRotation_, target->rotation(), t));
    if (camera) camera->fieldOfView = Mathf::LerpUnclamped(fromFieldOfView_, live->fieldOfView, t);
}

}  // namespace engine::kit
