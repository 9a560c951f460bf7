#pragma once
// The report of a won three-star or reward stage (UIMgr.normalStarReportWindow). When it becomes
// active it raises the progress to the level after the one won, lists the level's rewards with their
// stars, asks the backend for the stage's points and, once they have come, grants the rewards (the
// diamonds settled with the backend) and only then marks the pass reward taken and records the golden
// cup, so a failed reply loses nothing; it plays the row of the group's levels towards the reward box
// (a reward stage's first clear grants the box), adds the experience, and hands the result to the
// caller at once. Its buttons go back to the map, start the next level (a full-screen video first
// after levels 14, 29, 44, ...), double the rewards after an ad or open the dice gamble.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "hud/report/ReportWindowBase.h"
#include "map/model/nodes/LevelTools.h"
#include "stages/config/Stage.h"
#include "stages/windows/ContinuitySlot.h"

class NormalStarReportWindow : public ReportWindowBase {
  public:
    static constexpr float kBoxDelay = 2.3f;
    static constexpr float kSlotMoveDelay = 0.5f;
    static constexpr float kSlotMoveTime = 0.8f;
    static constexpr float kSlotStep = 144;
    static constexpr float kBoxY = -350;
    static constexpr float kNextButtonDelay = 3.5f;
    static constexpr float kFinishFadeTime = 0.3f;
    static constexpr float kFinishScaleTime = 0.5f;
    static constexpr int kBannerAbove = 10;
    static constexpr int kNoBannerLevel = 12;
    // The node whose report unlocks the bag, chest, beauty and meeting buttons.
    static inline const std::string kUnlockNode = "10";

    // The window that woke last.
    static NormalStarReportWindow* Instance() { return instance_.Get(); }

    engine::Ref<engine::GameObject> guessResultPanel;
    engine::Ref<engine::GameObject> guessButton;
    engine::Ref<engine::GameObject> boxBackground;
    // The doubling buttons, hidden for reward stages.
    engine::Ref<engine::GameObject> doubleButtonGroup;
    engine::Ref<engine::Transform> GuessReward_Transform;
    engine::Ref<engine::Transform> DoubleReward_Transform;
    engine::Ref<engine::Transform> BoxReward_Transform;
    std::vector<engine::Ref<engine::GameObject>> starList;
    engine::Ref<engine::Animator> Pellar;
    engine::Ref<engine::GameObject> goldBall_image;
    engine::Ref<engine::GameObject> Button_Restart;
    engine::Ref<engine::GameObject> Okay_Btn;
    engine::Ref<engine::GameObject> Btn_Return;
    engine::Ref<engine::GameObject> Btn_Next;
    engine::Ref<engine::GameObject> Txt_BtnNextSingle;
    engine::Ref<engine::GameObject> Double_Btn;
    engine::Ref<engine::GameObject> RewardDouble;
    engine::Ref<engine::GameObject> NewDouble_Btn;
    engine::Ref<engine::GameObject> NewQuit_Btn;
    engine::Ref<engine::GameObject> NewNext_Btn;
    engine::Ref<engine::GameObject> Reward;
    engine::Ref<engine::GameObject> BeautyShow;
    engine::Ref<engine::Animator> ShowBox_Anim;
    engine::Ref<engine::Transform> BoxContinuity_RectTransform;
    engine::Ref<engine::ui::Text> MaxCombo_text;

    int stageID = 0;
    int postStageID = 0;
    std::shared_ptr<::Stage> stage;
    int starNum = 0;
    Rows allKvList;
    int points = 0;
    std::vector<engine::Ref<ContinuitySlot>> BoxSlot_List;
    engine::Ref<engine::Transform> SlotTransform;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnBtn_Restart();
    void OnBtn_Confirm();
    void OnBtn_DoubleReward();
    void OnBtn_Guess();
    void ShowNextBtn();
    // Grants every row of getKvList: diamonds are settled with the backend, and the stage's points
    // are received with the first settlement (directly when there are no diamonds).
    void AddReward();
    void PopupWindow();
    void ShowReward();
    void ShowGamePanel();
    static int GetGoldAmount();
    void OnResult(const std::shared_ptr<GameResult>& o);

  protected:
    void RefreshPlayerBar(bool isUpLv) override;

  private:
    void Open();
    void ShowStar();
    void OnPoints(uint64_t showing, int received);
    // The rewards and the marks they gate, granted once (also when the window has closed meanwhile).
    struct Grant {
        Rows rows;
        int stageID = 0;
        int postStageID = 0;
        bool markPass = false;
        bool recordCup = false;
        int exp = 0;
        std::shared_ptr<GameResult> result;
    };
    static void GrantRewards(const Grant& grant, int points);
    static void SettleRows(const Rows& rows, int postStageID, int points);
    void ShowBoxAnim();
    void SlotMove();
    void InitFourthSlot();
    void InitSlot();
    void PlayFinishPart(ContinuitySlot* slot);
    void OnStageStart(int next, const LevelRow& row);
    void OnGuessOver(const std::any& won);
    void OnReportOpenBox(const std::any&);
    void OnReportGetReward(const std::any&);
    void Unlisten();
    bool ThreeStar() const { return stage && stage->Type == StageType::NormalThreeStar; }
    bool RewardStage() const { return stage && stage->Type == StageType::RewardStage; }

    std::string nodeID_;
    // Counts showings; a backend reply acts on the window only within the showing that asked.
    uint64_t showing_ = 0;
    bool listeningReward_ = false;
    static inline engine::Ref<NormalStarReportWindow> instance_;
};
