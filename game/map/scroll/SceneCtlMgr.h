#pragma once
// A vertical scroll area whose content grows by `scale` per stage of progress. After progress made
// while it was hidden it plays an unlock scroll, reporting positions from the old share of the
// content up to the top; it reports every position on the bus (SceneTouchMove) for the scripts.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"

class SceneCtlMgr : public engine::Behaviour {
  public:
    static constexpr float kUnlockDelay = 2.0f;
    static constexpr float kUnlockTime = 2.0f;

    engine::Ref<engine::ui::ScrollRect> sr_controller;
    engine::Ref<engine::ui::RectTransform> conPosition;
    engine::Vector2 sr_controllerSize;
    float scale = 100;
    float conTransfromY = 0;
    bool InfoInitOk = false;
    int savedProgress = 0;
    float savedValue = 0;

    void Start() override;
    void OnEnable() override;

    void UpdateContainer(bool isUnlock);
    void SceneMove();
    void ControllerValueChanged(engine::Vector2 value);

  private:
    engine::TweenerPtr moveTween_;
};
