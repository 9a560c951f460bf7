#pragma once
// The map's button of the constellation stages, and the twinkle of the wheel's stars.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"

class SpecialStageCtrl : public engine::Behaviour {
  public:
    // The map returns with this payload after stage 20 was won: the mode opens.
    static constexpr int kOpeningPayload = 21;

    engine::Ref<engine::ui::Button> OpenSpecialStageWindow_btn;
    engine::Ref<engine::ui::Image> redPoint;
    bool flag = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnNormalStageWinReturnMap(const std::any& arg);
    void OpenWindow();
};

// Each child image of its object pulses with its own turn about z.
class SpecialStageStarCtr : public engine::Behaviour {
  public:
    void Update() override;
};
