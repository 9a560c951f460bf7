#pragma once
// One boss list of the building boss list window: its name, a row per boss, arrows to the previous
// and next list, and the lock mask while the player has not reached the list's normal stage.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "map/boss/BossSlot.h"
#include "stages/config/LocalData_Boss.h"

class BossListSlot : public engine::Behaviour {
  public:
    static constexpr int kFirstList = 100;
    static constexpr int kLastList = 113;

    std::shared_ptr<BossListConfig> config;
    std::vector<engine::Ref<BossSlot>> bossSlotList;

    engine::Ref<engine::ui::Text> listName_text;
    engine::Ref<engine::GameObject> rowTemplate;
    engine::Ref<engine::Transform> rowContainer;
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::GameObject> lockMask;
    engine::Ref<engine::ui::Text> needStage_text;
    engine::Ref<engine::ui::Button> btnPrevious;
    engine::Ref<engine::ui::Button> btnNext;
    engine::Ref<engine::ui::Text> previous_text;
    engine::Ref<engine::ui::Text> next_text;

    void FixedUpdate() override;

    void Init(std::shared_ptr<BossListConfig> list, BossSlot::ChallengeEvent callback);
    void Show(std::shared_ptr<BossListConfig> list, BossSlot::ChallengeEvent callback);
    void GoToAgoBossScene();
    void GoToNextBossScene();

  private:
    void ShowLock();
    void RebuildLayout();
};
