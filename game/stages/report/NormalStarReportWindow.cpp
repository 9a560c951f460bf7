/*
 * Shows the result of a won three-star or reward stage and leads on from it. Enabling the window
 * runs Open, which reads the stage from GameCtl, saves the progress, works out which rewards are
 * due and has them granted at once or when the backend's points arrive. Timed calls and a tween
 * then play the row of levels, and the buttons go to the map, on to the next level or to a second
 * payment of the rewards. stageID, getKvList and points link Open to those handlers, and OnDisable
 * clears what was due before the next showing.
 */
#include "stages/report/NormalStarReportWindow.h"

#include <algorithm>

#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "core/TextParse.h"
#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "data/UserDataMgr.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Graphic.h"
#include "hud/report/FrontReportWindow.h"
#include "hud/report/ReportHooks.h"
#include "map/model/GameDataModel.h"
#include "map/model/nodes/NodeTools.h"
#include "map/model/nodes/StageModeNodes.h"
#include "match/GameCtl.h"
#include "rewards/model/GoldManDB.h"
#include "script/Knapsack.h"
#include "script/LuaTools.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsSDK.h"
#include "services/AnalyticsTools.h"
#include "services/AttributionMgr.h"
#include "services/NetWorkMgr.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "stages/config/LocalData_Stage.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"

using Velmora::GameModule::GameManager;

namespace {

// Row types of the level table that lead to a stage; OnBtn_Confirm starts no other type.
constexpr int kThreeStarRow = 6;
constexpr int kAIRow = 5;
constexpr int kRewardRow = 4;
// (level - 14) % 15 == 0: a full-screen video before the next level.
constexpr int kVideoFirstLevel = 14;
constexpr int kVideoEvery = 15;
constexpr int kGuessBuilding = 1;

int Progress() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->NormalStageProgress : 0;
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void ShowMap(bool shown) {
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->MapContainer) ui->MapContainer->gameObject()->SetActive(shown);
}

void HideGamePanel() {
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->GamePanel) ui->GamePanel->Hide(true, PanelBase::kFadeTime);
}

}  // namespace

void NormalStarReportWindow::Awake() {
    instance_ = this;
    // Two sets of buttons may be present, so the binding skips a missing object or one without a
    // Button, and the pairs share a handler.
    auto bind = [this](const engine::Ref<engine::GameObject>& go, void (NormalStarReportWindow::*handler)()) {
        if (auto* button = go ? go->GetComponent<engine::ui::Button>() : nullptr)
            button->onClick.AddListener(this, handler);
    };
    bind(Button_Restart, &NormalStarReportWindow::OnBtn_Restart);
    bind(NewQuit_Btn, &NormalStarReportWindow::OnBtn_Restart);
    bind(Btn_Next, &NormalStarReportWindow::OnBtn_Confirm);
    bind(NewNext_Btn, &NormalStarReportWindow::OnBtn_Confirm);
    bind(Double_Btn, &NormalStarReportWindow::OnBtn_DoubleReward);
    bind(NewDouble_Btn, &NormalStarReportWindow::OnBtn_DoubleReward);
    bind(guessButton, &NormalStarReportWindow::OnBtn_Guess);
}

void NormalStarReportWindow::OnEnable() {
    Open();
}

void NormalStarReportWindow::Open() {
    // The count marks this showing; a points reply that carries an older count is ignored by
    // OnPoints.
    ++showing_;
    SetShown(Txt_BtnNextSingle, true);
    LuaTools::Instance().ShowPointAndDiamondPanel();
    GameCtl* game = GameCtl::Instance();
    if (!game || !game->Stage) {
        engine::Log::Error("NormalStarReportWindow: no stage is being played");
        return;
    }
    nodeID_ = game->_nodeID;
    if (nodeID_ == kUnlockNode) {
        LuaTools& lua = LuaTools::Instance();
        lua.UnlockBagBtn();
        lua.UnlockChestBtn();
        lua.UnlockBeautyBtn();
        lua.UnlockMeetingBtn();
    }
    if (BoxContinuity_RectTransform) BoxContinuity_RectTransform->gameObject()->SetActive(false);
    EventMgr::Tigger(GameEvent::ReportWindowLoadOK);
    SetShown(guessResultPanel, false);

    isAllCombo = game->IsAllCombo();
    NodeTools::Instance().SaveNodeData();
    SetShown(Button_Restart, true);
    EventMgr::Add(GameEvent::ReportOpenBox, this, &NormalStarReportWindow::OnReportOpenBox);

    stage = game->Stage;
    // Read before SetNormalStageProgress below changes it: on reward stage 5 a progress of 4 or 5
    // still opens the box, while 6 does not.
    const int progressBefore = Progress();
    if (ThreeStar() || RewardStage()) {
        stageID = ParseInt32(nodeID_).value_or(0);
        SetShown(Okay_Btn, false);
        SetShown(Btn_Return, false);
        // A reward stage's first clear opens its group's box. The map lets a level be entered one
        // beyond the progress, so a first clear may come while the progress is one below the stage.
        if (RewardStage() && progressBefore <= stageID)
            LuaTools::Instance().GetRewardImmediately(stageID == 5 ? TreasureChestMode::LevelE
                                                                   : TreasureChestMode::LevelB);
    } else {
        engine::Log::Error("结算界面弹出错误，当前关卡类型为：" + StageTypeName(stage->Type));
    }
    // The settlement uses the furthest level: replaying stage 7 with a progress of 12 settles
    // under 12.
    postStageID = std::max(stageID, progressBefore);
    EventMgr::Add(GameEvent::GuessOver, this, &NormalStarReportWindow::OnGuessOver);
    ShowStar();

    // Both flags are read before the grants below, which record the same rewards as taken; read
    // later, a first clear could look like a repeat.
    const bool passTaken = UserDataMgr::IsReceiveStagePassReward(StageType::NormalThreeStar, stageID);
    const bool cupHeld = HasCup(stageID);

    SetShown(Btn_Next, false);
    SetShown(guessButton, false);
    UserDataMgr::SetNormalStageProgress(stageID + 1);
    if (const auto& player = UserDataMgr::PlayerData()) {
        // The comparison looks at the value saved after the write. If it is not stageID + 1, the
        // saved progress stands elsewhere and NowStageID keeps the level just played.
        if (player->NormalStageProgress == stageID + 1) {
            player->IsUnlockNewStage = true;
        } else {
            player->IsUnlockNewStage = false;
            player->NowStageID = stageID;
        }
    }
    if (AttributionMgr* attribution = AttributionMgr::Instance())
        attribution->AddEvent(AttributionEvent::Win,
                              {{AttributionKey::CheckpointID, std::to_string(stageID)}});

    // allKvList holds what this result is worth in full, for display; getKvList holds what is due
    // this time. Only the first is cleared here, so Open relies on OnDisable having emptied the
    // second.
    allKvList.clear();
    Merge(allKvList, WithoutExp(LocalData_Stage::GetNormalStageReward(stageID)));
    if (isAllCombo) Merge(allKvList, WithoutExp(LocalData_Stage::GetNormalStageAllComboReward(stageID)));

    if (Pellar) Pellar->SetInteger("Pellar", ThreeStar() && isAllCombo ? 2 : 1);
    if (RewardStage()) SetShown(doubleButtonGroup, false);
    if (ThreeStar()) SetShown(RewardDouble, false);

    Grant grant{{}, stageID, postStageID, false, false, 0, nullptr};
    // Pass and all-combo rewards are due separately. A first clear pays the pass reward, plus the
    // all-combo one if it was an all-combo; a later clear that is the first all-combo pays only
    // the all-combo part; a repeat with both taken pays nothing.
    if (!passTaken) {
        Rows pass = LocalData_Stage::GetNormalStageReward(stageID);
        totalExp += TakeExp(pass);
        grant.markPass = true;
        Merge(getKvList, pass);
    }
    if (isAllCombo && !cupHeld) {
        Rows allCombo = LocalData_Stage::GetNormalStageAllComboReward(stageID);
        totalExp += TakeExp(allCombo);
        grant.recordCup = true;
        Merge(getKvList, allCombo);
    }
    // The grant carries its own copy of the rows because the points may arrive after OnDisable has
    // emptied getKvList.
    grant.rows = getKvList;
    grant.exp = totalExp;
    grant.result = game->GameResult;
    if (game->GameResult) game->GameResult->RewardList = getKvList;
    SetShown(go_Allcombo, isAllCombo);

    // A repeated all-combo clear lists the full reward, with the hook on three-star stages. A
    // first all-combo lists only what is due now, without the hook, and experience is left out.
    // Otherwise the full reward is listed, hooked when the pass reward was taken before.
    if (isAllCombo && cupHeld) {
        for (const auto& row : allKvList)
            if (GameItemSlot* slot = AddSlot(itemSlotContainer.Get())) {
                slot->Init(row.Key, row.Value);
                slot->SetHook(ThreeStar());
            }
        if (ThreeStar()) SetShown(go_first, true);
    } else if (isAllCombo) {
        for (const auto& row : getKvList) {
            if (row.Key == kExpItem) continue;
            if (GameItemSlot* slot = AddSlot(itemSlotContainer.Get())) {
                slot->Init(row.Key, row.Value);
                slot->SetHook(false);
            }
        }
        if (ThreeStar()) SetShown(go_first, false);
    } else {
        for (const auto& row : allKvList)
            if (GameItemSlot* slot = AddSlot(itemSlotContainer.Get())) {
                slot->Init(row.Key, row.Value);
                slot->SetHook(passTaken);
            }
        SetShown(go_first, passTaken);
    }

    const auto& bonusGold = ReportHooks::Instance().BonusBallGold;
    gold = bonusGold ? bonusGold() : 0;
    SetShown(goldBall_image, false);

    if (passTaken) {
        // Nothing of the pass reward is due, so the backend's points are not asked for; a first
        // all-combo clear still grants its rewards and only then records the cup.
        SetShown(Double_Btn, false);
        SetShown(Btn_Next, true);
        SetShown(Txt_BtnNextSingle, false);
        if (!grant.rows.empty() || grant.exp > 0 || grant.recordCup) GrantRewards(grant, 0);
    } else {
        points = 0;
        SetShown(Txt_BtnNextSingle, true);
        const uint64_t showing = showing_;
        engine::Ref<NormalStarReportWindow> self = this;
        // The rewards are granted before the window is looked at, so they are paid even if it has
        // been destroyed by then. Only the display depends on self and the showing count.
        NetWorkMgr::Instance().GetStageRewordPoint([self, showing, grant](int received) {
            GrantRewards(grant, received);
            if (self) self->OnPoints(showing, received);
        });
    }

    RevealAfterOverlay(isAllCombo);
    if (stageID > kBannerAbove && stageID != kNoBannerLevel && AdsMgr::HasInstance())
        AdsMgr::Instance()->ShowBannerAD(AdsType::None, nullptr);
    if (ThreeStar() || RewardStage())
        Invoke(
            "NormalStarReportWindow.ShowBoxAnim", [this] { ShowBoxAnim(); }, kBoxDelay);
    // The flag keeps the listener from being added twice; OnReportGetReward and Unlisten clear it
    // when they remove the listener.
    if (RewardStage() && !listeningReward_) {
        listeningReward_ = true;
        EventMgr::Add(GameEvent::ReportGetReward, this, &NormalStarReportWindow::OnReportGetReward);
    }
    if (game->IsAllCombo()) UserDataMgr::SetNodeAllComboList(stageID, true);
    game->GameResultCall();
}

void NormalStarReportWindow::OnPoints(uint64_t showing, int received) {
    // A different count means the window was opened again since the request, and a disabled window
    // has nothing to update; without this the points slot would join the wrong result.
    if (showing != showing_ || !isActiveAndEnabled()) return;
    SetShown(Double_Btn, true);
    Invoke(
        "NormalStarReportWindow.ShowNextBtn", [this] { ShowNextBtn(); }, kNextButtonDelay);
    points = received;
    EventMgr::Tigger(GameEvent::ReflashGoldAndDiamond);
    EventMgr::Tigger(GameEvent::ReflashPoints);
    if (GameItemSlot* slot = AddSlot(itemSlotContainer.Get())) slot->InitPoints(points);
}

// The pass mark and the cup are written in the same step as the rows they belong to. What to write
// comes from the grant and not from the window's fields, which may have been cleared or refilled
// by then.
void NormalStarReportWindow::GrantRewards(const Grant& grant, int received) {
    GrantWhole(
        [&] {
            SettleRows(grant.rows, grant.postStageID, received);
            if (grant.markPass)
                UserDataMgr::AddReceiveStagePassReward(StageType::NormalThreeStar, grant.stageID);
            if (grant.recordCup) {
                if (GameDataModel* model = GameDataModel::Instance())
                    model->AddGoldMan(grant.stageID);
                else
                    UserDataMgr::AddCup(grant.stageID);
            }
        },
        grant.exp, grant.result);
}

// Puts the rows into the bag and reports diamonds to the backend. With a diamond row of 3 and 10
// points, the settlement is sent for 3 and the 10 points are received in its callback; with no
// diamond row they are received at once, and 0 points without diamonds send nothing.
void NormalStarReportWindow::SettleRows(const Rows& rows, int postStageID, int received) {
    bool settled = false;
    for (const auto& row : rows) {
        Knapsack::Instance().AddPropToBag(GameItemType::Other, row.Key, row.Value);
        if (row.Key != kDiamondItem) continue;
        settled = true;
        NetWorkMgr::Instance().StageSettlement(
            postStageID, row.Value, 0, 0, [received] { NetWorkMgr::Instance().SetGetStagePoint(received); });
    }
    // Without diamonds to settle, the points shown are received on their own.
    if (!settled && received > 0) NetWorkMgr::Instance().SetGetStagePoint(received);
}

// Pays the due rows and points a second time from the window's own fields. totalExp, the pass mark
// and the cup are left out, so doubling does not repeat them.
void NormalStarReportWindow::AddReward() {
    SettleRows(getKvList, postStageID, points);
}

void NormalStarReportWindow::ShowNextBtn() {
    SetShown(Btn_Next, true);
}

void NormalStarReportWindow::ShowStar() {
    if (ThreeStar()) {
        starNum = UserDataMgr::GetNormalStar(stageID);
    } else if (RewardStage()) {
        starNum = static_cast<int>(starList.size());
    }
    // With starNum 2, the stars at 0 and 1 are lit and the one at 2 is not. A reward stage lights
    // the whole list.
    for (size_t i = 0; i < starList.size(); ++i)
        SetShown(starList[i], starNum >= static_cast<int>(i) + 1);
}

void NormalStarReportWindow::RefreshPlayerBar(bool isUpLv) {
    ReportWindowBase::RefreshPlayerBar(isUpLv);
    if (MaxCombo_text)
        if (GameCtl* game = GameCtl::Instance()) MaxCombo_text->SetText(std::to_string(game->MaxCombo));
}

// Undoes what Open and its timed calls built up. getKvList and totalExp have to be emptied here
// because Open adds to them, and CancelInvoke drops a pending next button, box row or marker move
// that would otherwise act on a closed window.
void NormalStarReportWindow::OnDisable() {
    Unlisten();
    if (UIMgr* ui = UIMgr::Instance();
        ui && ui->frontReportWindow && ui->frontReportWindow->gameObject()->activeSelf())
        ui->frontReportWindow->Hide(true, kFadeTime);
    for (const auto& slot : BoxSlot_List)
        if (slot) slot->Close();
    BoxSlot_List.clear();
    CloseSlots();
    if (animator_show) animator_show->SetEnabled(false);
    if (AdsMgr::HasInstance()) AdsMgr::Instance()->CloseBanner();
    SetShown(Reward, false);
    getKvList.clear();
    gold = 0;
    totalExp = 0;
    CancelInvoke();
}

// Called from OnBtn_Restart and again from OnDisable, so the second run may have nothing left to
// remove. A listener left behind would be added a second time by the next Open.
void NormalStarReportWindow::Unlisten() {
    EventMgr::Remove(GameEvent::GuessOver, this, &NormalStarReportWindow::OnGuessOver);
    EventMgr::Remove(GameEvent::ReportOpenBox, this, &NormalStarReportWindow::OnReportOpenBox);
    if (listeningReward_) {
        listeningReward_ = false;
        EventMgr::Remove(GameEvent::ReportGetReward, this, &NormalStarReportWindow::OnReportGetReward);
    }
}

// ---- the row of levels towards the reward box ----

void NormalStarReportWindow::ShowBoxAnim() {
    if (BoxContinuity_RectTransform) {
        BoxContinuity_RectTransform->gameObject()->SetActive(true);
        engine::Vector3 at = BoxContinuity_RectTransform->localPosition();
        at.y = kBoxY;
        BoxContinuity_RectTransform->SetLocalPosition(at);
    }
    SetShown(boxBackground, true);
    // Levels come in groups of five that end with the reward stage. Stage 7 gives base 5 and first
    // 6; reward stage 10 gives base 10 and also first 6, so both show the same group.
    const int base = stageID / 5 * 5;
    const int first = RewardStage() ? base - 4 : base + 1;
    // A multiple of five starts no step animation here; OnReportOpenBox plays step 5 when the box
    // opens.
    if (stageID % 5 != 0 && ShowBox_Anim) {
        ShowBox_Anim->SetInteger("Stage", stageID % 5);
        ShowBox_Anim->SetTrigger("Trigger");
    }
    for (const auto& slot : BoxSlot_List)
        if (slot) slot->Close();
    BoxSlot_List.clear();
    for (ContinuitySlot* slot : ContinuitySlot::CreateRow(BoxReward_Transform.Get(), first, stageID))
        BoxSlot_List.emplace_back(slot);
    Invoke(
        "NormalStarReportWindow.SlotMove", [this] { SlotMove(); }, kSlotMoveDelay);
}

void NormalStarReportWindow::SlotMove() {
    // Stage 7 has index 2 and moves the marker of the slot at position 1. A multiple of five gives
    // 0 and has no marker to move.
    const int index = stageID % 5;
    if (index == 0 || index > static_cast<int>(BoxSlot_List.size())) return;
    ContinuitySlot* slot = BoxSlot_List[index - 1].Get();
    if (!slot || !slot->Stay) return;
    engine::Transform* marker = slot->Stay->transform();
    marker->SetLocalPosition(engine::Vector3::zero);
    engine::Ref<NormalStarReportWindow> self = this;
    engine::TweenLocalMove(marker, {kSlotStep, 0, 0}, kSlotMoveTime)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([self, index] {
            // The tween can end after the window has closed. OnDisable has emptied BoxSlot_List by
            // then, so the size checks in both methods stop them.
            if (!self) return;
            if (index == ContinuitySlot::kRowLength)
                self->InitFourthSlot();
            else
                self->InitSlot();
        });
}

void NormalStarReportWindow::InitFourthSlot() {
    if (BoxSlot_List.size() < ContinuitySlot::kRowLength) return;
    ContinuitySlot* slot = BoxSlot_List[ContinuitySlot::kRowLength - 1].Get();
    if (!slot) return;
    // No slot follows in the row, so none is set to Now.
    slot->InitInfo(StageBoxSlotState::Finish);
    PlayFinishPart(slot);
}

void NormalStarReportWindow::InitSlot() {
    // Node 7 gives n = 2: the slot at 1 becomes Finish and the slot at 2 becomes Now. n has to
    // stay below the list size because it also indexes the next slot.
    const int n = ParseInt32(nodeID_.empty() ? "1" : nodeID_).value_or(1) % 5;
    if (n < 1 || n >= static_cast<int>(BoxSlot_List.size())) return;
    ContinuitySlot* played = BoxSlot_List[n - 1].Get();
    ContinuitySlot* next = BoxSlot_List[n].Get();
    if (played) played->InitInfo(StageBoxSlotState::Finish);
    if (next) next->InitInfo(StageBoxSlotState::Now);
    if (played) PlayFinishPart(played);
}

void NormalStarReportWindow::PlayFinishPart(ContinuitySlot* slot) {
    if (!slot->Finish) return;
    engine::Transform* part = slot->Finish->transform();
    if (auto* group = slot->Finish->GetComponent<engine::ui::CanvasGroup>()) {
        group->SetAlpha(0);
        group->interactable = false;
        engine::Ref<engine::ui::CanvasGroup> faded = group;
        engine::TweenFade(group, 1, kFinishFadeTime)->OnComplete([faded] {
            if (faded) faded->interactable = true;
        });
    }
    // The scale is read before it is set to 1.5, since it is the value the tween returns to.
    // InBack first pulls slightly away from its target, so a part of scale 1 swells a little
    // before it shrinks.
    const engine::Vector3 own = part->localScale();
    part->SetLocalScale({1.5f, 1.5f, 1});
    engine::TweenScale(part, own, kFinishScaleTime)->SetEase(engine::Ease::InBack);
}

void NormalStarReportWindow::OnReportOpenBox(const std::any&) {
    if (!ShowBox_Anim) return;
    ShowBox_Anim->SetInteger("Stage", 5);
    ShowBox_Anim->SetTrigger("Trigger");
}

void NormalStarReportWindow::OnReportGetReward(const std::any&) {
    if (!listeningReward_) return;
    listeningReward_ = false;
    EventMgr::Remove(GameEvent::ReportGetReward, this, &NormalStarReportWindow::OnReportGetReward);
}

// ---- buttons ----

void NormalStarReportWindow::OnBtn_Restart() {
    // Goes back to the map rather than starting the stage again. The win event goes out before
    // ClearStage, so its handlers still find the match uncleared.
    Unlisten();
    ClickSound();
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlayBGM(BGM::bgm_lobby);
    HideGamePanel();
    ShowMap(true);
    LuaTools::Instance().ShowMainPanel();
    if (nodeID_ == kUnlockNode) EventMgr::Tigger(GameEvent::ShowStageTenGuide);
    EventMgr::Tigger(RewardStage() ? GameEvent::RewardStageWinReturnMap : GameEvent::NormalStageWinReturnMap);
    if (GameCtl* game = GameCtl::Instance()) game->ClearStage();
    if (BeautyShow) engine::Destroy(BeautyShow.Get());
    Hide();
    EventMgr::Tigger(GameEvent::ShowMainScene);
    EventMgr::Tigger(GameEvent::IsCanGetNewBeauty);
}

void NormalStarReportWindow::OnBtn_Confirm() {
    ClickSound();
    EventMgr::Remove(GameEvent::GuessOver, this, &NormalStarReportWindow::OnGuessOver);
    const auto& player = UserDataMgr::PlayerData();
    // Without energy the window stays open and offers the energy reward instead.
    if (!player || player->Phy() <= 0) {
        AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::Phy));
        return;
    }
    // The next level is known before anything is spent or cleared.
    const int next = stageID + 1;
    auto row = LevelTools::FindLevelRow(next);
    if (!row || (row->type != kThreeStarRow && row->type != kAIRow && row->type != kRewardRow)) {
        engine::Log::Errorf("NormalStarReportWindow: level {} has no stage to start (type {})", next,
                            row ? row->type : 0);
        return;
    }
    engine::Ref<NormalStarReportWindow> self = this;
    // The row is copied into the callback because an ad may delay the call until this method has
    // returned.
    auto go = [self, next, row = *row] {
        if (!self) return;
        if (GameCtl* game = GameCtl::Instance()) game->ClearStage();
        HideGamePanel();
        ShowMap(false);
        AnalyticsTools::Instance().ButtonNextStage(self->nodeID_);
        self->OnStageStart(next, row);
    };
    // The level just played decides this, not the next one: 14, 29 and 44 show the video, and the
    // start then waits for its callback.
    const int node = ParseInt32(nodeID_).value_or(0);
    if ((node - kVideoFirstLevel) % kVideoEvery == 0) {
        if (AdsMgr::HasInstance()) AdsMgr::Instance()->ShowFullScreenVideoAd(go);
        return;
    }
    go();
}

void NormalStarReportWindow::OnStageStart(int next, const LevelRow& row) {
    // The energy is taken before the start is tried, and given back below if StartGame refuses.
    // The window is hidden but stays the receiver of the new stage's result through self.
    UserDataMgr::AddPhy(-1);
    Hide();
    GameCtl* game = GameCtl::Instance();
    if (!game) return;
    game->ClearStage();
    StageType type = StageType::NormalThreeStar;
    int id = next;
    // A three-star level uses its own number as the stage id; the other types name theirs in args.
    // An AI row for level 20 with args 3 starts AI stage 3, under node id 20.
    if (row.type != kThreeStarRow) {
        type = row.type == kAIRow ? StageType::AI : StageType::RewardStage;
        id = ParseInt32(row.args).value_or(0);
    }
    engine::Ref<NormalStarReportWindow> self = this;
    const bool started = game->StartGame(
        type, id, nullptr,
        [self](const std::shared_ptr<GameResult>& result) {
            if (self) self->OnResult(result);
        },
        {}, 0, std::to_string(next));
    if (!started) {
        // The energy of a stage that does not start comes back, and the map shows again.
        UserDataMgr::AddPhy(1);
        ShowMap(true);
        LuaTools::Instance().ShowMainPanel();
    }
}

void NormalStarReportWindow::OnResult(const std::shared_ptr<GameResult>& o) {
    auto facade = GameManager::GetInstance();
    AnalyticsSDK* analytics = AnalyticsSDK::Instance();
    // An empty result counts as Normal and so lands in the last branch, which is the only one that
    // may run without o.
    const ::StageType type = o ? o->StageType : StageType::Normal;
    if (type == StageType::AI) {
        EventMgr::Tigger(GameEvent::StageBossReturnMap);
        if (o->Complete && o->PlayerIsUpLv)
            if (const auto& open = ReportHooks::Instance().OpenLevelUp) open(o);
    } else if (type == StageType::NormalThreeStar || type == StageType::RewardStage) {
        const bool threeStar = type == StageType::NormalThreeStar;
        if (o->Complete) {
            if (threeStar && o->IsAllCombo()) {
                DebugTools::Log(DebugLogType::NodeCtrl, "result.AllCombo");
                // The level's node learns of its first all-combo clear as a tap on it would have told it.
                GameDataModel* model = GameDataModel::Instance();
                auto node = model && model->_nodesModel
                                ? model->_nodesModel->FindNode<NormalStarNode>(std::to_string(stageID))
                                : nullptr;
                // The node's flag lets these two notices out once; the ALLCOMBO notice below goes
                // out on every three-star all-combo win.
                if (node && !node->IsAllCombo) {
                    node->IsAllCombo = true;
                    facade->SendNotification(GameMessages::GETGOLDMAN, GetGoldAmount());
                    facade->SendNotification(GameMessages::NORMALSTAGEPREFECT, std::to_string(stageID));
                }
                facade->SendNotification(GameMessages::ALLCOMBO);
                UserDataMgr::SetNodeAllComboList(stageID, true);
                if (analytics)
                    analytics->OnEvent("Pellarreward", engine::OrderedMap<std::string, std::string>{
                                                           {"level", std::to_string(stageID)}});
            }
            EventMgr::Tigger(
                threeStar ? GameEvent::NormalStageWinReturnMap : GameEvent::RewardStageWinReturnMap, stageID);
            facade->SendNotification(GameMessages::NORMALSTAGEWIN, std::to_string(stageID));
            if (o->PlayerIsUpLv)
                if (const auto& open = ReportHooks::Instance().OpenLevelUp) open(o);
        } else if (analytics) {
            analytics->FailLevel(stageID);
        }
    } else {
        engine::Log::Errorf("NormalStarReportWindow: a continuation result of stage type {}",
                            o ? StageTypeName(type) : std::string("none"));
    }
    // Sent on every path, whether won, lost or of an unexpected type.
    facade->SendNotification(GameMessages::NORMALSTAGEEND);
}

void NormalStarReportWindow::OnBtn_DoubleReward() {
    ClickSound();
    if (!AdsMgr::HasInstance()) return;
    engine::Ref<NormalStarReportWindow> self = this;
    // Nothing is paid until the ad calls back, and the bonus gold is added there beside the
    // repeated rows.
    AdsMgr::Instance()->Show(AdsType::DoubleReward, [self] {
        if (!self) return;
        SetShown(self->Txt_BtnNextSingle, false);
        self->AddReward();
        UserDataMgr::AddGold(self->gold);
        SetShown(self->NewDouble_Btn, false);
        for (const auto& button : {self->NewQuit_Btn, self->NewNext_Btn})
            if (button)
                if (auto* graphic = button->GetComponent<engine::ui::Graphic>())
                    graphic->SetColor(engine::Color::white);
        self->PopupWindow();
        AnalyticsTools::Instance().RewardDoubleADS(self->nodeID_);
        SetShown(self->doubleRewardGo, false);
        EventMgr::Tigger(GameEvent::ReflashGoldAndDiamond);
        EventMgr::Tigger(GameEvent::ReflashPoints);
    });
}

void NormalStarReportWindow::PopupWindow() {
    if (const auto& open = ReportHooks::Instance().OpenRewards) {
        open(getKvList, points);
    } else {
        engine::Log::Warning("NormalStarReportWindow: no reward list to show the doubled rewards");
    }
}

void NormalStarReportWindow::ShowReward() {
    for (size_t i = 0; i < allKvList.size(); ++i)
        AddSlot(DoubleReward_Transform.Get());
}

void NormalStarReportWindow::ShowGamePanel() {
    UIMgr* ui = UIMgr::Instance();
    if (ui && ui->GamePanel) ui->GamePanel->Show(true, PanelBase::kFadeTime);
}

int NormalStarReportWindow::GetGoldAmount() {
    return GoldManDB().GetGoldManCount();
}

// ---- the dice gamble ----

void NormalStarReportWindow::OnBtn_Guess() {
    ClickSound();
    // The hook is tried first: if there is no gamble to open, the balls and the window are left as
    // they are.
    if (const auto& open = ReportHooks::Instance().OpenGuessDice) {
        open(kGuessBuilding);
    } else {
        engine::Log::Warning("NormalStarReportWindow: the dice gamble is not available");
        return;
    }
    if (GameCtl* game = GameCtl::Instance()) {
        for (const auto& ball : game->AllBallCtlList)
            if (ball) engine::Destroy(ball->gameObject());
        if (game->cueCtl) game->cueCtl->Hide();
    }
    // The window is made invisible through its group and not deactivated, since OnDisable would
    // remove the GuessOver listener that brings the winnings back.
    if (cg) {
        cg->SetAlpha(0);
        cg->interactable = false;
        cg->blocksRaycasts = false;
    }
}

void NormalStarReportWindow::OnGuessOver(const std::any& won) {
    // The pointer form of any_cast gives null for another payload; then only the button is hidden.
    // An empty list means nothing was won and keeps the result panel closed.
    const auto* list = std::any_cast<std::vector<WholeDefine::KeyValue>>(&won);
    SetShown(guessButton, false);
    if (!list) return;
    SetShown(guessResultPanel, !list->empty());
    for (const auto& row : *list) {
        GameItemSlot* slot = AddSlot(GuessReward_Transform.Get());
        if (slot && row.Key != kDiamondItem) slot->Init(row.Key, row.Value);
    }
}
