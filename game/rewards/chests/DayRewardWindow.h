#pragma once
// The daily chest window ("GameWindow/DayRewardWindow", made by WindowMgr and destroyed on close):
// one slot per chest of the table (the last in the special slot), the result panel with the rolled
// hits, their reveal one by one (1.5 s apart, the collect buttons 1.35 s after the last), a second
// grant of the same hits after an ad, and the cue window for each cue completed meanwhile.
#include <any>
#include <deque>
#include <memory>
#include <vector>

#include "data/config/CueInfo.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/chests/BoxSlot.h"
#include "rewards/chests/TreasureChestRecords.h"
#include "ui/GameWindowBase.h"

class DayRewardWindow : public GameWindowBase {
  public:
    static constexpr float kRevealInterval = 1.5f;
    static constexpr float kButtonsDelay = 1.35f;
    static constexpr float kFirstIconLife = 3.0f;
    static constexpr const char* kTutorialNode = "5";

    // The last window that woke.
    static DayRewardWindow* Instance() { return instance_.Get(); }

    engine::Ref<engine::Transform> boxConten;
    engine::Ref<engine::Transform> rewardShow;
    engine::Ref<engine::Transform> bgFront;
    engine::Ref<engine::GameObject> boxShow;
    engine::Ref<engine::GameObject> highLight;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::Button> openButton;
    engine::Ref<engine::ui::Button> getButton;
    engine::Ref<engine::ui::Button> getDoubleRewardButton;
    std::vector<engine::Ref<BoxSlot>> boxSolts;
    engine::Ref<BoxSlot> specialBoxSolt;
    // The opening chest of the result panel, drawn in the chest's colour.
    engine::Ref<engine::ui::ShapeGraphic> boxShowChest;
    engine::Ref<engine::ui::Text> boxNum;
    engine::Ref<engine::Animator> boxAnimator;

    std::deque<TreasureChestResult> BoxResult;
    std::deque<std::shared_ptr<CueInfo>> getFragmentCues;
    bool isClickOpen = false;
    // Set by the scripts: collecting then also closes their chest panel.
    bool isClose = false;
    int num = 0;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Opens the window after the daily refill (the lobby button's click).
    static DayRewardWindow* OpenNew();

    void ShowBtn();
    void ShowResultWindow(TreasureChestItem* row);
    void ADSDoubleReward();
    void Event_OpenTreasureChest(const std::any& row);

  private:
    void InitData();
    void InitUI();
    void UpdateUI();
    void OpenBox();
    engine::Routine OpenBoxReal();
    void GetProp();
    void CloseWindow();
    void Event_RefreshTreasureChest(const std::any&);
    void Event_GetNewCue(const std::any& fragmentID);
    void Event_TryCreateCue(const std::any&);
    void Event_ShowBoxHand(const std::any&) {}
    void SetCollectButtons(bool shown);
    void OpenByAd(TreasureChestItem* row);
    std::vector<BoxSlot*> Slots() const;

    // The last hits can be granted once more (not after a refused open).
    bool canDouble_ = false;

    static inline engine::Ref<DayRewardWindow> instance_;
};
