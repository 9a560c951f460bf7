#pragma once
// A tap counter for testing node buttons: every tap writes its number to the error log.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/controls/Button.h"

class NodesClick : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Button> button;
    float scale = 0.9f;
    int count = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnClick();
    engine::Vector3 oldScale_ = engine::Vector3::one;
};
