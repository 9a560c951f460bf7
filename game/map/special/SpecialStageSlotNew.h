#pragma once
// One constellation node of the constellation window: its selection mark (the first child), a tap
// selects it, its challenge button starts the constellation through the window.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "stages/config/LocalData_Constellation.h"

class SpecialStageSlotNew : public engine::Behaviour {
  public:
    using ChallengeEvent = std::function<void(std::shared_ptr<ConstellationConfig>)>;

    std::shared_ptr<ConstellationConfig> constellation;
    ChallengeEvent onChallengeEvent;
    engine::Ref<engine::ui::Button> self_btn;
    engine::Ref<engine::ui::Button> challenge_btn;
    engine::Ref<engine::ui::Text> name_text;

    void OnEnable() override;
    void OnDisable() override;
    void Init(std::shared_ptr<ConstellationConfig> config, ChallengeEvent callback);
    void UpdateUI();
    void OnBtn_Select();
    void OnBtn_Challenge();
};
