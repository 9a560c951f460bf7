#pragma once
// The prompt in the replay window after a stage that unlocks a lucky-ring stage: its button leaves the
// replay for that stage behind a full-screen fade.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"

class JoinSpecialStagePropmt : public engine::Behaviour {
  public:
    static constexpr float kFade = 0.5f;

    int specialStageID = 0;
    engine::Ref<engine::ui::Button> btn;
    // Names the stage offered ("Special pass" with the id), when the template has it.
    engine::Ref<engine::ui::Text> text_stage;

    void Awake() override;
    void Show(int id);
    void Hide();
    void OnBtn();
};
