#pragma once
// The building boss list window: one boss list at a time with arrows to the others, a row per boss
// with its play button, and the star chest. A map building of the boss kind opens it.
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

class BossChest;
class BossListSlot;
class GameResult;

class BossWindow : public GameWindowBase {
  public:
    int buildingID = 0;
    std::vector<std::shared_ptr<BossListConfig>> blc;
    std::vector<engine::Ref<BossListSlot>> bossListSlot;
    engine::Ref<BossListSlot> slot;
    bool needFullVideo = false;

    engine::Ref<engine::GameObject> listSlotTemplate;
    engine::Ref<engine::Transform> listSlotContainer;
    engine::Ref<BossChest> bossChest;
    engine::Ref<engine::ui::Text> willGet_text;
    engine::Ref<engine::ui::Text> quit_text;
    engine::Ref<engine::ui::Button> btnClose;

    static BossWindow* Create();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Open(int buildingID);
    // A row's play button: pays, then starts the boss's stage.
    void OnChallenge(std::shared_ptr<BossConfig> boss);
    void OnBtn_Close();

  private:
    void OnBossSceneChange(const std::any& argument);
    static void OnResult(std::shared_ptr<BossConfig> boss, int buildingID,
                         const std::shared_ptr<GameResult>& result);
};
