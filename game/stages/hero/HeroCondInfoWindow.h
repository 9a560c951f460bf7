#pragma once
// The pass conditions of a hero stage, shown as it starts and on demand from the match panel; with
// a task it lists the three tasks of that three-star stage instead.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "stages/config/HeroStageCond.h"
#include "ui/GameWindowBase.h"

class HeroCondSlot;

class HeroCondInfoWindow : public GameWindowBase {
  public:
    static constexpr float kRowScale = 1.2f;

    engine::Ref<engine::GameObject> rowTemplate;
    engine::Ref<engine::Transform> rowContainer;
    engine::Ref<engine::ui::Text> title_text;
    engine::Ref<engine::ui::Text> close_text;
    engine::Ref<engine::ui::Button> btnClose;
    std::vector<engine::Ref<HeroCondSlot>> rows;

    void Awake() override;

    // A new window from its template, opened; null without the template.
    static HeroCondInfoWindow* OpenNew(const std::vector<HeroStageSingleCond>& list, const std::string& task);
    void Open(const std::vector<HeroStageSingleCond>& list, const std::string& task);
    void OnBtn_Close();
    // Tells the match panel's hero frame that the conditions were put away.
    void OnBtn_close();
};
