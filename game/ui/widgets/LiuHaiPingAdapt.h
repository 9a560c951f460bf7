#pragma once
// Makes room for the notch of a tall screen: on a screen more than twice as tall as wide, the top
// bar it sits on moves 45 down and loses 90 of its height; otherwise it keeps its place.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class LiuHaiPingAdapt : public engine::Behaviour {
  public:
    static constexpr float kTallRatio = 2.0f;
    static constexpr float kNotch = 90;

    engine::Ref<engine::ui::RectTransform> rect;

    void Awake() override { rect = dynamic_cast<engine::ui::RectTransform*>(transform()); }
    void OnEnable() override;

    // A screen of that size has a notch to make room for.
    static bool IsTall(int width, int height);
};
