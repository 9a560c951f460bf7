#pragma once
// A frame of four lines that closes in on a target (Show) and opens out again while fading (Hide).
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Image.h"

class SignLineCtl : public engine::Behaviour {
  public:
    static constexpr float kOpenDistance = 400;

    engine::Ref<engine::ui::Image> line_left;
    engine::Ref<engine::ui::Image> line_top;
    engine::Ref<engine::ui::Image> line_right;
    engine::Ref<engine::ui::Image> line_down;

    void Show(float time);
    // eventCall runs when the bottom line has faded out.
    void Hide(std::function<void()> eventCall, float time);
};
