#pragma once
// A plain energy counter: the player's energy as a decimal, shown again on every change of it
// while enabled.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Text.h"

class PhyFrame : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> text_value;

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show();
    void OnAddPhy(const std::any&) { Show(); }
};
