// The report of a won normal stage, on level 7's rewards (pass: 170 gold and 17 experience; all
// combo: 340 gold and 2 diamonds) over a fixture table of one object ball: the first and the second
// clear, the first all-combo clear of a level passed before, the double by ad, the replay export.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/json/JsonSerialize.h"
#include "engine/storage/PlayerPrefs.h"
#include "hud/config/VideoData.h"
#include "hud/report/ReportWindow.h"
#include "map/popups/MapUIMgr.h"
#include "services/AdsMgr.h"
#include "support/ScriptedMatch.h"
#include "ui/UIMgr.h"

namespace {

constexpr int kLevel = 7;
constexpr int kPassGold = 170;
constexpr int kPassExp = 17;
constexpr int kAllComboGold = 340;

using Pairs = std::vector<std::pair<int, int>>;

Pairs PairsOf(const ReportWindowBase::Rows& rows) {
    Pairs pairs;
    for (const auto& row : rows)
        pairs.emplace_back(row.Key, row.Value);
    return pairs;
}

class NormalReportTest : public test::ScriptedMatch {
  protected:
    NormalReportTest() {
        PutStages(StageType::Normal, {MakeStage(kLevel, StageType::Normal, {{0, -8, 0}, {1, 4, 2}})});
    }
    static ReportWindow& Report() {
        return *dynamic_cast<ReportWindow*>(UIMgr::Instance()->ReportWindow.Get());
    }
    static bool Shown() { return Report().gameObject()->activeSelf(); }
    static std::vector<bool> Hooks() {
        std::vector<bool> hooks;
        for (const auto& slot : Report().itemSlotList)
            hooks.push_back(slot->go_hook->activeSelf());
        return hooks;
    }
    static bool HasCup() {
        const auto& cups = UserDataMgr::PlayerData()->CupSet;
        return std::find(cups.begin(), cups.end(), kLevel) != cups.end();
    }

    // Level 7 won: in one go, or after a first shot that touches nothing (no all-combo win).
    void Win(bool allCombo) {
        ASSERT_TRUE(StartStage(StageType::Normal, kLevel));
        if (!allCombo) {
            Shoot({-1, 0, 0}, 5);
            ASSERT_TRUE(WaitFor(GameEvent::PowerEnd));
            RunSeconds(1);
        }
        ASSERT_TRUE(ClearTheTable());
        ASSERT_TRUE(RunUntil(Shown, 3));
        ASSERT_EQ(Report().isAllCombo, allCombo);
    }
    void Confirm() {
        RunSeconds(1.5);
        Tap(Report().btn_Confirm->gameObject());
        ASSERT_FALSE(Shown());
    }
};

TEST_F(NormalReportTest, TheFirstClearPaysThePassRewardAndTheSecondOnlyShowsIt) {
    const int gold = Gold();
    ASSERT_NO_FATAL_FAILURE(Win(false));
    ReportWindow& report = Report();
    EXPECT_EQ(PairsOf(report.getKvList), (Pairs{{100, kPassGold}}));
    EXPECT_EQ(report.totalExp, kPassExp);
    EXPECT_EQ(Gold(), gold + kPassGold);
    EXPECT_EQ(Hooks(), (std::vector<bool>{false}));
    EXPECT_FALSE(report.go_first->activeSelf());
    EXPECT_TRUE(report.go_Pass->activeSelf());
    EXPECT_TRUE(report.doubleRewardGo->activeSelf());
    EXPECT_TRUE(UserDataMgr::IsReceiveStagePassReward(StageType::Normal, kLevel));
    EXPECT_EQ(UserDataMgr::PlayerData()->NormalStageProgress, kLevel);
    ASSERT_TRUE(Game().GameResult);
    EXPECT_EQ(PairsOf(Game().GameResult->RewardList), PairsOf(report.getKvList));

    // Doubled after the ad: the granted rows once more, the button gone.
    Tap(report.doubleRewardGo.Get());
    ASSERT_TRUE(RunUntil([] { return !AdsMgr::Instance()->IsRewardADShowing(); }, 10));
    EXPECT_EQ(Gold(), gold + 2 * kPassGold);
    EXPECT_FALSE(report.doubleRewardGo->activeSelf());
    // The doubled rows come in the rewards popup over the report; its button closes it.
    engine::Transform* popups = MapUIMgr::Instance()->_global2PopupContainer.Get();
    ASSERT_EQ(popups->childCount(), 1);
    auto* rewards = popups->GetChild(0)->GetComponent<PopupWindow>();
    ASSERT_NE(rewards, nullptr);
    Tap(rewards->_btnList[0]->gameObject());
    ASSERT_NO_FATAL_FAILURE(Confirm());

    ASSERT_NO_FATAL_FAILURE(Win(false));
    EXPECT_TRUE(report.getKvList.empty());
    EXPECT_EQ(report.totalExp, 0);
    EXPECT_EQ(Gold(), gold + 2 * kPassGold);
    EXPECT_EQ(Hooks(), (std::vector<bool>{true}));
    EXPECT_TRUE(report.go_first->activeSelf());
    EXPECT_FALSE(report.doubleRewardGo->activeSelf()) << "nothing to double";
}

TEST_F(NormalReportTest, TheFirstAllComboClearOfAPassedLevelPaysItsOwnRewardWithTheCup) {
    ASSERT_NO_FATAL_FAILURE(Win(false));
    ASSERT_NO_FATAL_FAILURE(Confirm());
    const int gold = Gold();
    EXPECT_FALSE(HasCup());

    ASSERT_NO_FATAL_FAILURE(Win(true));
    ReportWindow& report = Report();
    EXPECT_EQ(PairsOf(report.getKvList), (Pairs{{100, kAllComboGold}, {200, 2}}));
    EXPECT_EQ(Gold(), gold + kAllComboGold);
    EXPECT_TRUE(HasCup());
    EXPECT_EQ(Hooks(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(report.go_first->activeSelf());
    EXPECT_TRUE(report.go_Allcombo->activeSelf());
    ASSERT_NO_FATAL_FAILURE(Confirm());

    // With the cup held, an all-combo clear shows pass and all-combo rows merged, all taken.
    ASSERT_NO_FATAL_FAILURE(Win(true));
    EXPECT_TRUE(report.getKvList.empty());
    EXPECT_EQ(Gold(), gold + kAllComboGold);
    EXPECT_EQ(Hooks(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(report.go_first->activeSelf());
}

TEST_F(NormalReportTest, TheExportStoresTheShotsOnceAndKeepsAnUnreadableStore) {
    const std::string key = "Stage_" + std::to_string(kLevel);
    ASSERT_NO_FATAL_FAILURE(Win(false));
    ReportWindow& report = Report();
    report.OnBtn_ExportVideo();
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(key));
    auto stored = engine::TryFromJson<std::vector<VideoData>>(engine::PlayerPrefs::GetString(key));
    ASSERT_TRUE(stored.value);
    ASSERT_EQ(stored.value->size(), 1u);
    EXPECT_EQ(stored.value->front().StageID, kLevel);
    EXPECT_EQ(stored.value->front().BoutOperateList.size(), Game().BoutList.size());
    EXPECT_EQ(Tips().back(), LocalText("Video data saved"));

    report.OnBtn_ExportVideo();
    EXPECT_EQ(Tips().back(), LocalText("Already saved"));
    EXPECT_EQ(engine::TryFromJson<std::vector<VideoData>>(engine::PlayerPrefs::GetString(key)).value->size(),
              1u);
    ASSERT_NO_FATAL_FAILURE(Confirm());

    // A second showing appends; a store that does not read as replays is kept as it is.
    ASSERT_NO_FATAL_FAILURE(Win(false));
    report.OnBtn_ExportVideo();
    EXPECT_EQ(engine::TryFromJson<std::vector<VideoData>>(engine::PlayerPrefs::GetString(key)).value->size(),
              2u);
    ASSERT_NO_FATAL_FAILURE(Confirm());
    engine::PlayerPrefs::SetString(key, "{\"not\": \"a list\"}");
    ASSERT_NO_FATAL_FAILURE(Win(false));
    report.OnBtn_ExportVideo();
    EXPECT_EQ(engine::PlayerPrefs::GetString(key), "{\"not\": \"a list\"}");
    EXPECT_EQ(Tips().back(), LocalText("Saved replays unreadable"));
}

}  // namespace
