/*
 * Runs the marker's endless fade and keeps it level by resetting its world rotation in LateUpdate,
 * after the frame's other movement.
 */
#include "editor/markers/EditorHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

void EditorHand::Awake() {
    spriteRenderer = GetComponentInChildren<engine::Renderer>();
}

void EditorHand::Start() {
    if (!spriteRenderer) return;
    pulsing_ = spriteRenderer->material();
    engine::TweenFade(pulsing_.get(), 0, kPulseTime)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Yoyo);
}

void EditorHand::LateUpdate() {
    // Level on the cloth, however the ball rolls or the obstacle turns.
    transform()->SetRotation(engine::Quaternion::identity);
}

void EditorHand::OnDestroy() {
    // The loop count of -1 never ends by itself, so the tween must be stopped before its material
    // is released.
    if (pulsing_) engine::Tweens::KillTarget(pulsing_.get());
}
