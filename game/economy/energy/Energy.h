#pragma once
// The map's energy bar: the energy of the scripts' GetCurrentPhy text against the full energy
// (Default_Phy), the countdown to the next point (GetNextPhyTime) while it is not full, a warning
// below 3 points (set when the bar is enabled) and a button to the watch-an-ad offer for energy.
// It refreshes once per reflashTime.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Text.h"

class Energy : public engine::Behaviour {
  public:
    // Below this many points the warning shows.
    static constexpr int kWarningBelow = 3;

    engine::Ref<engine::ui::Slider> powerSlider;
    engine::Ref<engine::ui::Text> nextTime;
    engine::Ref<engine::ui::Text> currentEnergy;
    engine::Ref<engine::ui::Button> addPhy;
    engine::Ref<engine::GameObject> warning;
    float reflashTime = 1;
    float currentTime = 0;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    // Shows the energy now.
    void Refresh();
    // The whole number of the scripts' GetCurrentPhy text; nullopt (logged) when it is none.
    static std::optional<int> CurrentPhy();

  private:
    void OnAddPhy();
};
