#pragma once
// The boss window: the chain of bosses in a scrolling column, a live preview of the selected boss's
// table, its stars, star rewards and price, the star chest and the challenge button. The boss
// chain opens one boss after another (PlayerData.UnlockBossStageID is the newest); coming back from
// a boss stage the window plays the new stars and then switches to the boss just unlocked.
#include <any>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "map/boss/BossStagePreview.h"
#include "map/boss/BossStageSketch.h"
#include "stages/config/LocalData_Boss.h"
#include "ui/GameWindowBase.h"

class BossChest;
class BossNewSlot;
class GameResult;

class BossNewWindow : public GameWindowBase {
  public:
    static constexpr int kFirstBoss = 10001;
    static constexpr float kUnlockSwitchDelay = 2.0f;
    static constexpr float kListDelay = 0.1f;
    static constexpr float kTableDelay = 0.1f;
    static constexpr float kButtonDelay = 0.1f;
    static constexpr float kStarsDelay = 2.0f;

    std::shared_ptr<BossConfig> config;
    int buildingID = 1;
    // No change of boss is running.
    bool IsCanChall = true;
    // A full-screen ad is owed when the window closes.
    bool needFullVideo = false;
    int GetStars = 0;
    std::vector<engine::Ref<BossNewSlot>> bossNewSlot;
    BossStagePreview preview;
    // The preview drawn in the frame.
    engine::Ref<BossStageSketch> sketch;

    engine::Ref<engine::GameObject> slotTemplate;
    engine::Ref<engine::Transform> slotContainer;
    // The column's cell height and spacing.
    float cellHeight = 0;
    float cellSpacing = 0;
    std::array<engine::Ref<engine::GameObject>, 3> starObjects;
    std::array<engine::Ref<engine::GameObject>, 3> starGainObjects;
    engine::Ref<engine::ui::Text> stage_text;
    engine::Ref<engine::ui::Text> price_text;
    engine::Ref<engine::Transform> rewardContainer;
    engine::Ref<engine::GameObject> rewardTemplate;
    engine::Ref<BossChest> bossChest;
    engine::Ref<engine::ui::Text> willGet_text;
    engine::Ref<engine::Transform> previewRoot;
    engine::Ref<engine::ui::Button> btnChallenge;
    engine::Ref<engine::ui::Button> btnClose;

    // A new window from its template; null without the template.
    static BossNewWindow* Create();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Open(int buildingID);
    void UpdateConfig();
    void UpdateUI();
    void StarsShow();
    void StarPlay();
    void UpdateTable();
    void UpdateTables();
    void UpdateList();
    void OnChallengeEvent();
    void OnBtn_Close();
    // The second way out: no ad, no fade beyond 0.2 s.
    void CloseNow();

  private:
    void OnBossViewChange(const std::any& argument);
    void OnHeroChangeTableOver(const std::any&);
    void OnHeroChangeTableBegin(const std::any&);
    void ClickStages();
    void ShowSelection();
    void ShowChallengeButton();
    void OnLoad();
    static void OnResult(std::shared_ptr<BossConfig> boss, int buildingID,
                         const std::shared_ptr<GameResult>& result);
};
