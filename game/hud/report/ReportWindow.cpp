/*
 * Grants the rewards of a won normal stage and shows them. Activation runs Open, which works out
 * what is new, stores it through GrantWhole, fills the slots and then leaves the showing to
 * RevealAfterOverlay. getKvList, totalExp and gold carry what was granted from Open to the
 * doubling and the player bar, and OnDisable empties them. Restart and confirm both end in Hide,
 * which deactivates the window and so leads to that cleanup.
 */
#include "hud/report/ReportWindow.h"

#include <algorithm>

#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "economy/counters/GameItemSlot.h"
#include "engine/core/Log.h"
#include "engine/json/JsonSerialize.h"
#include "engine/storage/PlayerPrefs.h"
#include "hud/config/VideoData.h"
#include "hud/report/FrontReportWindow.h"
#include "hud/report/ReportHooks.h"
#include "map/model/GameDataModel.h"
#include "match/GameCtl.h"
#include "script/Knapsack.h"
#include "services/AdsMgr.h"
#include "services/AttributionMgr.h"
#include "services/windows/AdsAddRewardWindow.h"
#include "stages/config/LocalData_Stage.h"
#include "ui/UIMgr.h"

namespace {

void Tip(const std::string& text) {
    if (UIMgr* ui = UIMgr::Instance()) ui->Tips(text);
}

}  // namespace

void ReportWindow::Awake() {
    if (btn_Restart) btn_Restart->onClick.AddListener(this, &ReportWindow::OnBtn_Restart);
    if (btn_Confirm) btn_Confirm->onClick.AddListener(this, &ReportWindow::OnBtn_Confirm);
    if (auto* button = doubleRewardGo ? doubleRewardGo->GetComponent<engine::ui::Button>() : nullptr)
        button->onClick.AddListener(this, &ReportWindow::OnBtn_DoubleReward);
    if (auto* button = go_btn_exportVideo ? go_btn_exportVideo->GetComponent<engine::ui::Button>() : nullptr)
        button->onClick.AddListener(this, &ReportWindow::OnBtn_ExportVideo);
}

void ReportWindow::OnEnable() {
    Open();
}

void ReportWindow::Open() {
    GameCtl* game = GameCtl::Instance();
    if (!game || !game->Stage) {
        engine::Log::Error("ReportWindow: no stage is being played");
        return;
    }
    stageID_ = game->Stage->StageID;
    if (doubleRewardGo) doubleRewardGo->SetActive(true);
    isAllCombo = game->IsAllCombo();
    if (yes_text) yes_text->SetText(LocalText("OK"));

    // Both marks must be read before GrantWhole, which sets them. Read afterwards, a first clear
    // would look like a repeat and its reward would be left out.
    const bool passedBefore = UserDataMgr::IsReceiveStagePassReward(StageType::Normal, stageID_);
    const bool cupBefore = HasCup(stageID_);
    const auto& bonusGold = ReportHooks::Instance().BonusBallGold;
    gold = bonusGold ? bonusGold() : 0;

    // shown holds the stage's full reward for display, while getKvList holds only what is granted
    // now. With a pass reward of 2 and an all-combo reward of 1 of the same item, a first
    // all-combo on a stage passed earlier gives shown 3 and getKvList 1.
    Rows shown;
    Merge(shown, WithoutExp(LocalData_Stage::GetNormalStageReward(stageID_)));
    if (isAllCombo) Merge(shown, WithoutExp(LocalData_Stage::GetNormalStageAllComboReward(stageID_)));
    if (!passedBefore) {
        Rows pass = LocalData_Stage::GetNormalStageReward(stageID_);
        // The experience is taken out before merging: it goes to the player's progress through
        // totalExp, whereas the rows left in getKvList go to the bag.
        totalExp += TakeExp(pass);
        Merge(getKvList, pass);
    }
    const bool firstAllCombo = isAllCombo && !cupBefore;
    if (firstAllCombo) {
        Rows allCombo = LocalData_Stage::GetNormalStageAllComboReward(stageID_);
        totalExp += TakeExp(allCombo);
        Merge(getKvList, allCombo);
    }
    // Progress, reward marks, cup, gold and items are written in one grant, so the marks that stop
    // a second payment are set together with the payment itself.
    GrantWhole(
        [&] {
            UserDataMgr::SetNormalStageProgress(stageID_);
            if (!passedBefore) UserDataMgr::AddReceiveStagePassReward(StageType::Normal, stageID_);
            if (firstAllCombo) {
                if (GameDataModel* model = GameDataModel::Instance())
                    model->AddGoldMan(stageID_);
                else
                    UserDataMgr::AddCup(stageID_);
            }
            if (gold > 0) UserDataMgr::AddGold(gold);
            AddReward();
        },
        totalExp, game->GameResult);
    if (AttributionMgr* attribution = AttributionMgr::Instance())
        attribution->AddEvent(AttributionEvent::Win,
                              {{AttributionKey::CheckpointID, std::to_string(stageID_)}});

    if (game->GameResult) game->GameResult->RewardList = getKvList;
    if (go_Allcombo) go_Allcombo->SetActive(isAllCombo);
    if (go_Pass) go_Pass->SetActive(!isAllCombo);

    // A first all-combo clear lists just the newly granted rows, unchecked. Otherwise the full
    // reward is listed, with check marks if it was received before: a repeat clear is checked, a
    // first clear without all-combo is not.
    if (!isAllCombo || cupBefore) {
        const bool checked = isAllCombo || passedBefore;
        for (const auto& row : shown)
            if (GameItemSlot* slot = AddSlot(itemSlotContainer.Get())) {
                slot->Init(row.Key, row.Value);
                slot->SetHook(checked);
            }
        if (go_first) go_first->SetActive(checked);
    } else {
        for (const auto& row : getKvList) {
            if (row.Key == kExpItem) continue;
            if (GameItemSlot* slot = AddSlot(itemSlotContainer.Get())) {
                slot->Init(row.Key, row.Value);
                slot->SetHook(false);
            }
        }
        if (go_first) go_first->SetActive(false);
    }
    if (gold > 0)
        if (GameItemSlot* slot = AddSlot(goldBallRewardContainer.Get()))
            slot->Init(static_cast<int64_t>(gold));
    // A repeat clear without bonus gold has granted nothing, so there is nothing an ad could
    // double.
    if (gold == 0 && getKvList.empty() && doubleRewardGo) doubleRewardGo->SetActive(false);

    // Comes after the slots and titles are set, so the report is complete when it becomes visible.
    RevealAfterOverlay(isAllCombo);
    if (AdsMgr::HasInstance()) AdsMgr::Instance()->ShowBannerAD(AdsType::None, nullptr);
}

// Open adds to getKvList and totalExp instead of replacing them, so they must be emptied here;
// otherwise the next opening would grant the previous rewards again. Switching the animator off
// lets Reveal start the entry animation anew.
void ReportWindow::OnDisable() {
    if (UIMgr* ui = UIMgr::Instance();
        ui && ui->frontReportWindow && ui->frontReportWindow->gameObject()->activeSelf())
        ui->frontReportWindow->Hide(true, kFadeTime);
    CloseSlots();
    if (animator_show) animator_show->SetEnabled(false);
    if (AdsMgr::HasInstance()) AdsMgr::Instance()->CloseBanner();
    getKvList.clear();
    gold = 0;
    totalExp = 0;
    isExport = false;
}

void ReportWindow::AddReward() {
    for (const auto& row : getKvList)
        Knapsack::Instance().AddPropToBag(GameItemType::Other, row.Key, row.Value);
}

void ReportWindow::OnBtn_DoubleReward() {
    ClickSound();
    if (!AdsMgr::HasInstance()) return;
    // The ad answers later, when the window may already be destroyed; the reference then tests
    // false and the callback does nothing.
    engine::Ref<ReportWindow> self = this;
    AdsMgr::Instance()->Show(AdsType::DoubleReward, [self] {
        if (self) self->OnDoubleGranted();
    });
}

// Repeats the items and the gold, but not the experience or the cup. With 2 of an item and 30 gold
// granted by Open, the player ends with 4 and 60, and the list shows the added 2 and 30.
void ReportWindow::OnDoubleGranted() {
    AddReward();
    UserDataMgr::AddGold(gold);
    if (const auto& open = ReportHooks::Instance().OpenRewards) {
        Rows items = getKvList;
        if (gold > 0) items.push_back({kGoldItem, gold});
        open(items, 0);
    } else {
        engine::Log::Warning("ReportWindow: no reward list to show the doubled rewards");
    }
    // Hidden after use, so that one report is doubled once.
    if (doubleRewardGo) doubleRewardGo->SetActive(false);
}

void ReportWindow::OnBtn_Restart() {
    ClickSound();
    const auto& player = UserDataMgr::PlayerData();
    // With no energy left the refill window opens and the report stays as it is, so the player can
    // press restart again afterwards.
    if (!player || player->Phy() <= 0) {
        AdsAddRewardWindow::OpenNew(static_cast<int>(AdsRewardType::Phy));
        return;
    }
    UserDataMgr::AddPhy(-1);
    if (GameCtl* game = GameCtl::Instance()) game->ResetStage(false);
    Hide();
}

void ReportWindow::OnBtn_Confirm() {
    ClickSound();
    if (GameCtl* game = GameCtl::Instance()) {
        // The result is handed over before ClearStage, while the stage is still in place.
        game->GameResultCall();
        game->ClearStage();
    }
    Hide();
    if (UIMgr* ui = UIMgr::Instance(); ui && ui->GamePanel) ui->GamePanel->Hide(false, PanelBase::kFadeTime);
}

void ReportWindow::OnBtn_ExportVideo() {
    ClickSound();
    if (isExport) {
        Tip(LocalText("Already saved"));
        return;
    }
    GameCtl* game = GameCtl::Instance();
    if (!game || game->BoutList.empty()) {
        Tip("No rounds");
        return;
    }
    VideoData video;
    video.StageID = game->Stage ? game->Stage->StageID : stageID_;
    // Rounds without a recorded operation are skipped. The operations are copied, so the replay
    // does not depend on the match's own list.
    for (const auto& bout : game->BoutList)
        if (bout && bout->BoutOperate) video.BoutOperateList.push_back(*bout->BoutOperate);

    const std::string key = kReplayKeyPrefix + std::to_string(video.StageID);
    std::vector<VideoData> list;
    // Replays stored earlier for the stage are read first and the new one is appended; stage 12,
    // for example, uses the key "Stage_12".
    if (engine::PlayerPrefs::HasKey(key)) {
        auto stored = engine::TryFromJson<std::vector<VideoData>>(engine::PlayerPrefs::GetString(key));
        if (!stored.value) {
            // What is stored stays as it is: a replay that cannot be read is not overwritten.
            engine::Log::Errorf(
                "ReportWindow: the replays under {} do not read as replays; nothing is stored", key);
            Tip(LocalText("Saved replays unreadable"));
            return;
        }
        list = std::move(*stored.value);
    }
    list.push_back(std::move(video));
    engine::PlayerPrefs::SetString(key, engine::ToJson(list));
    // Set only after storing, so a failed attempt can be repeated. It blocks a second copy until
    // OnDisable resets it.
    isExport = true;
    Tip(LocalText("Video data saved"));
}
