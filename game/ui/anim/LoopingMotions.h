#pragma once
// Motions that start once and loop for ever: a bouncing arrow over a widening ripple, and a slow
// idle float of a scene object.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"

class ArrowAnimation : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Image> img_bottom;
    engine::Ref<engine::ui::RectTransform> rect_arrow;

    void Start() override;
};

class IdleCtl : public engine::Behaviour {
  public:
    float height = 0.25f;
    float interval = 1;

    void Start() override;
};
