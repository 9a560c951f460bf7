#pragma once
// The balances at the top of the node map: energy, gold and diamonds, shown again whenever the
// saved state announces a change of one of them.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Text.h"

class MapTopBar : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> energyText;
    engine::Ref<engine::ui::Text> goldText;
    engine::Ref<engine::ui::Text> diamondText;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh();

  private:
    void OnBalanceChanged(const std::any&) { Refresh(); }
};
