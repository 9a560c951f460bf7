#pragma once
// One boss of the boss window's column: its name, its best stars, whether it is passed, current or
// locked, and the selection mark of the boss shown. A tap on an unlocked boss shows it.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Text.h"
#include "stages/config/LocalData_Boss.h"

class BossNewSlot : public engine::Behaviour {
  public:
    std::shared_ptr<BossConfig> config;
    int bossStageID = 0;
    int star = 0;

    engine::Ref<engine::ui::Text> name_text;
    std::array<engine::Ref<engine::ui::Graphic>, 3> stars;
    engine::Color starLit = engine::Color::white;
    engine::Color starUnlit = engine::Color::white;
    // Passed, current, locked.
    std::array<engine::Ref<engine::GameObject>, 3> backgrounds;
    engine::Ref<engine::GameObject> selection;

    void Awake() override;

    void Init(std::shared_ptr<BossConfig> boss);
    void OnClick();
};
