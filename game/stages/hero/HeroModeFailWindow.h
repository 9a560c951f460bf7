#pragma once
// The end of a boss hero stage lost without a star: the conditions, the price of another try, and
// quit or try again. A clear of the stage closes it.
#include <any>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "stages/config/LocalData_Boss.h"
#include "ui/GameWindowBase.h"

class HeroCondSlot;

class HeroModeFailWindow : public GameWindowBase {
  public:
    std::shared_ptr<BossConfig> bossConfig;
    // The boss's stored best stars.
    int starNum = 0;

    engine::Ref<engine::ui::Text> price_text;
    engine::Ref<engine::GameObject> rowTemplate;
    engine::Ref<engine::Transform> rowContainer;
    engine::Ref<engine::ui::Button> btnQuit;
    engine::Ref<engine::ui::Button> btnAgain;
    std::vector<engine::Ref<HeroCondSlot>> rows;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    static HeroModeFailWindow* OpenNew(std::shared_ptr<BossConfig> config);
    void Open(std::shared_ptr<BossConfig> config);
    void OnBtn_Quit();
    void OnBtn_Again();

  private:
    void OnClearStage(const std::any&);
    bool closing = false;
};
