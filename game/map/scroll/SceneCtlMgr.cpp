/*
 * Sizes a scroll area by stage progress and sends its position over the bus as SceneTouchMove.
 * savedProgress remembers the progress last handled; when OnEnable finds more, UpdateContainer
 * locks dragging and SceneMove plays the unlock scroll.
 */
#include "map/scroll/SceneCtlMgr.h"

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "map/MapTools.h"

void SceneCtlMgr::Start() {
    sr_controller = GetComponent<engine::ui::ScrollRect>();
    if (!sr_controller) return;
    sr_controller->onValueChanged.AddListener(this, &SceneCtlMgr::ControllerValueChanged);
    conPosition = sr_controller->content;
    // The size has to be known before UpdateContainer, which adds it to the content height.
    if (auto* own = dynamic_cast<engine::ui::RectTransform*>(transform()))
        sr_controllerSize = {own->rect().width, own->rect().height};
    UpdateContainer(false);
    sr_controller->SetVerticalNormalizedPosition(1);
    EventMgr::Tigger(GameEvent::SceneTouchMove, 1.0f);
}

void SceneCtlMgr::OnEnable() {
    // Until Start or the scene setup has provided the content, there is nothing to update.
    if (!conPosition) return;
    if (savedProgress < MapTools::NormalStageProgress()) {
        UpdateContainer(true);
    } else if (sr_controller) {
        EventMgr::Tigger(GameEvent::SceneTouchMove, sr_controller->verticalNormalizedPosition());
    }
}

void SceneCtlMgr::UpdateContainer(bool isUnlock) {
    const int progress = MapTools::NormalStageProgress();
    // An area 1000 high with scale 100 and progress 12 gets content 2200 high.
    if (conPosition)
        conPosition->SetSizeDelta({0, sr_controllerSize.y + scale * static_cast<float>(progress)});
    // The first progress seen is only recorded, since there is no older value to scroll from.
    if (savedProgress == 0) {
        savedProgress = progress;
        return;
    }
    if (progress <= 0) return;
    // The old share of the new content is the starting point: going from 10 to 12 stages starts at
    // 10 / 12, about 0.83.
    savedValue = static_cast<float>(savedProgress) / static_cast<float>(progress);
    if (sr_controller) {
        sr_controller->SetVerticalNormalizedPosition(savedValue);
        sr_controller->vertical = false;
    }
    savedProgress = progress;
    if (isUnlock) {
        Invoke(&SceneCtlMgr::SceneMove, kUnlockDelay);
    } else {
        SceneMove();
    }
}

void SceneCtlMgr::SceneMove() {
    if (moveTween_) moveTween_->Kill();
    float value = savedValue;
    // The tween only sends positions to listeners; the scroll area itself moves to the top on
    // completion, when dragging is allowed again.
    moveTween_ = engine::Tweens::To<float>([value] { return value; },
                                           [](float v) { EventMgr::Tigger(GameEvent::SceneTouchMove, v); },
                                           1.0f, kUnlockTime);
    moveTween_->SetTarget(this);
    engine::Ref<SceneCtlMgr> self = this;
    moveTween_->OnComplete([self] {
        if (!self || !self->sr_controller) return;
        self->sr_controller->vertical = true;
        self->sr_controller->SetVerticalNormalizedPosition(1);
    });
}

void SceneCtlMgr::ControllerValueChanged(engine::Vector2 value) {
    EventMgr::Tigger(GameEvent::SceneTouchMove, value.y);
}
