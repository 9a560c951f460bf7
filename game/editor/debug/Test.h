#pragma once
// Developer keys, read from the keyboard each frame: P and O end the running AI duel won or lost,
// L opens the culture window under OpenBeauty_Transform, S calls the script's
// "TestShowBuildingWindow" when the script defines it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class Test : public engine::Behaviour {
  public:
    static constexpr const char* kBeautyWindow = "Prefabs/Beauty/BeautyWindow";
    static constexpr const char* kShowBuildingWindow = "TestShowBuildingWindow";

    engine::Ref<engine::Transform> OpenBeauty_Transform;

    void Update() override;
};
