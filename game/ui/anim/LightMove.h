#pragma once
// A shine that crosses its button from start_x to end_x once every interval + 1 / speed seconds.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

class LightMove : public engine::Behaviour {
  public:
    float start_x = 0;
    float end_x = 0;
    float speed = 1;
    float interval = 2;
    float time = 0;
    engine::Ref<engine::ui::RectTransform> rect;
    bool isMove = false;

    void Awake() override;
    void Update() override;
};
