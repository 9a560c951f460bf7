#pragma once
// Small components of the duel HUD. ColorShowWindow is the group tip the referee fills (which group
// the player holds, or that the table is still open); AIShowIconTips asks the referee for the
// open-table tip when the turn tip's animation reaches the player; AIWindow marks the duel's windows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Image.h"

class ColorShowWindow : public engine::Behaviour {
  public:
    // The solids label, then the stripes label.
    std::vector<engine::Ref<engine::ui::Image>> Name_ImageList;
    engine::Ref<engine::ui::Image> _backgroundColor;
    // Shown once a group was chosen, and while the table is open.
    engine::Ref<engine::GameObject> _getColor;
    engine::Ref<engine::GameObject> _noColor;
};

class AIShowIconTips : public engine::Behaviour {
  public:
    // Raises AITurnPlayerAimPpplayerOver.
    void Show();
};

class AIWindow : public engine::Behaviour {};
