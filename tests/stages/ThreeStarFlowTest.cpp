// Three-star and reward levels played from their map nodes (on tables of one object ball), with the
// game's own backend on loopback: the pre-stage window, the energy, the scripted clear, the report's rewards
// granted once after the backend's points reply and settled with it, and nothing lost when the
// backend goes away in the middle.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/UserDataMgr.h"
#include "engine/ui/graphics/Text.h"
#include "map/nodes/NormalStarNodeCtl.h"
#include "map/nodes/rewardStageNodeCtl.h"
#include "map/popups/normalThreeStarStageWindow.h"
#include "map/screen/MapContainerCtrl.h"
#include "script/LuaTools.h"
#include "server/EmbeddedBackend.h"
#include "services/NetWorkMgr.h"
#include "stages/report/NormalStarReportWindow.h"
#include "support/ScriptedMatch.h"
#include "ui/UIMgr.h"

namespace {

constexpr int kPassGold7 = 170;
constexpr int kAllComboGold7 = 340;
constexpr int kAllComboDiamonds7 = 2;
constexpr int kStagePoints = 100;

class ThreeStarFlowTest : public test::ScriptedMatch {
  protected:
    static NormalStarReportWindow* Report() {
        return dynamic_cast<NormalStarReportWindow*>(UIMgr::Instance()->normalStarReportWindow.Get());
    }
    static bool ReportShown() { return Report() && Report()->gameObject()->activeSelf(); }
    static bool PassTaken(int level) {
        return UserDataMgr::IsReceiveStagePassReward(StageType::NormalThreeStar, level);
    }
    static bool HasCup(int level) {
        const auto& cups = UserDataMgr::PlayerData()->CupSet;
        return std::find(cups.begin(), cups.end(), level) != cups.end();
    }
    static int Progress() { return UserDataMgr::PlayerData()->NormalStageProgress; }
    static int Diamonds() {
        const auto& account = NetWorkMgr::Instance().userNetData;
        return account ? account->Diamond : -1;
    }

    // The level's table replaced by one object ball that a straight shot pots: each clear is an
    // all-combo clear.
    void PutOneBallTable(StageType type, int level) {
        PutStages(type, {MakeStage(level, type, {{0, -8, 0}, {1, 4, 2}})});
    }
    // Node `level` tapped, its pre-stage window's start pressed and the stage cleared; the report shows.
    void PlayFromTheMap(int level) {
        auto* node = dynamic_cast<NormalStarNodeCtl*>(View(std::to_string(level)));
        ASSERT_NE(node, nullptr);
        Tap(node->gameObject());
        ASSERT_EQ(MapPopups().size(), 1u) << "the pre-stage window";
        auto* window = dynamic_cast<normalThreeStarStageWindow*>(MapPopups()[0]);
        ASSERT_NE(window, nullptr);
        Tap(window->_btnList[0]->gameObject());
        ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 2));
        ASSERT_EQ(Game().Stage->Type, StageType::NormalThreeStar);
        ASSERT_EQ(Game().Stage->StageID, level);
        ASSERT_TRUE(ClearTheTable()) << "the scripted shots clear level " << level;
        // Back from the frame in which the report opened: a backend reply is handled in later frames.
        ASSERT_TRUE(RunUntil(ReportShown, 3));
    }
    // The report's return button, once it has come up.
    void BackToTheMap() {
        RunSeconds(1.5);
        Tap(Report()->Button_Restart.Get());
        ASSERT_FALSE(ReportShown());
        ASSERT_TRUE(MapContainerCtrl::Instance()->gameObject()->activeSelf());
    }
};

TEST_F(ThreeStarFlowTest, Level7IsPaidOnceAfterThePointsReplyAndItsReplayGrantsNothing) {
    PutOneBallTable(StageType::NormalThreeStar, 7);
    AtProgress(7, 5);
    ASSERT_TRUE(StartBackend());
    const int gold = Gold();
    const int diamonds = Diamonds();

    ASSERT_NO_FATAL_FAILURE(PlayFromTheMap(7));
    EXPECT_EQ(UserDataMgr::GetPhy(), 4);
    NormalStarReportWindow& report = *Report();
    EXPECT_EQ(Progress(), 8);
    EXPECT_EQ(Gold(), gold) << "nothing is granted before the backend's points have come";
    EXPECT_FALSE(PassTaken(7));

    ASSERT_TRUE(RunUntil([] { return PassTaken(7); })) << "the points reply grants the rewards";
    ASSERT_TRUE(report.isAllCombo) << "one shot cleared the table";
    EXPECT_EQ(report.points, kStagePoints);
    EXPECT_EQ(Gold(), gold + kPassGold7 + kAllComboGold7);
    // The all-combo reward's diamonds are settled with the backend.
    ASSERT_TRUE(RunUntil([&] { return Diamonds() == diamonds + kAllComboDiamonds7; }));
    EXPECT_TRUE(HasCup(7));
    RunSeconds(4);
    EXPECT_EQ(Gold(), gold + kPassGold7 + kAllComboGold7) << "granted once";
    EXPECT_EQ(Diamonds(), diamonds + kAllComboDiamonds7);
    EXPECT_TRUE(report.Btn_Next->activeSelf());
    ASSERT_NO_FATAL_FAILURE(BackToTheMap());

    // A replay lists the rewards as taken and grants nothing; the next button shows at once.
    const int paid = Gold();
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMap(7));
    EXPECT_EQ(UserDataMgr::GetPhy(), 3);
    EXPECT_TRUE(report.Btn_Next->activeSelf());
    ASSERT_FALSE(report.itemSlotList.empty());
    for (const auto& slot : report.itemSlotList)
        EXPECT_TRUE(slot->go_hook->activeSelf());
    RunSeconds(4);
    EXPECT_EQ(Gold(), paid);
    EXPECT_EQ(Progress(), 8);
}

TEST_F(ThreeStarFlowTest, WithTheBackendGoneNothingIsMarkedAndTheNextClearPaysOnce) {
    PutOneBallTable(StageType::NormalThreeStar, 7);
    AtProgress(7, 5);
    ASSERT_TRUE(StartBackend());
    const int gold = Gold();
    auto* node = dynamic_cast<NormalStarNodeCtl*>(View("7"));
    ASSERT_NE(node, nullptr);
    Tap(node->gameObject());
    ASSERT_EQ(MapPopups().size(), 1u);
    Tap(MapPopups()[0]->_btnList[0]->gameObject());
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 2));
    EmbeddedBackend::Stop();
    ASSERT_TRUE(ClearTheTable());
    ASSERT_TRUE(RunUntil(ReportShown, 3));
    RunSeconds(6);
    EXPECT_FALSE(PassTaken(7)) << "a pass reward that was not granted is not marked taken";
    EXPECT_FALSE(HasCup(7));
    EXPECT_EQ(Gold(), gold);
    EXPECT_GT(UIMgr::Instance()->noWifiPanelContainer->childCount(), 0) << "the client's no-network panel";

    // The panel quits the game; the next run finds the backend back and the level to clear again.
    Restart();
    ASSERT_TRUE(StartBackend());
    EXPECT_EQ(Progress(), 8);
    ASSERT_NO_FATAL_FAILURE(PlayFromTheMap(7));
    ASSERT_TRUE(RunUntil([] { return PassTaken(7); }));
    RunSeconds(4);
    EXPECT_EQ(Gold(), gold + kPassGold7 + kAllComboGold7);
    EXPECT_TRUE(HasCup(7));
}

// A first all-combo clear of a level whose pass reward was taken before (on a fixture table of one
// object ball): the all-combo reward is granted at once, its diamonds settled, the cup recorded; the
// stage's points are not asked for again.
TEST_F(ThreeStarFlowTest, AFirstAllComboClearOfAPassedLevelPaysItsAllComboReward) {
    ASSERT_TRUE(StartBackend());
    UserDataMgr::AddReceiveStagePassReward(StageType::NormalThreeStar, 7);
    PutOneBallTable(StageType::NormalThreeStar, 7);
    const int gold = Gold();
    const int diamonds = Diamonds();
    ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 7, "7"));
    ASSERT_TRUE(ClearTheTable());
    ASSERT_TRUE(RunUntil(ReportShown, 3));
    NormalStarReportWindow& report = *Report();
    ASSERT_TRUE(report.isAllCombo);
    EXPECT_EQ(Gold(), gold + kAllComboGold7);
    EXPECT_TRUE(HasCup(7));
    ASSERT_TRUE(RunUntil([&] { return Diamonds() == diamonds + kAllComboDiamonds7; }));
    EXPECT_EQ(report.points, 0);
    EXPECT_TRUE(report.Btn_Next->activeSelf());
    ASSERT_EQ(report.itemSlotList.size(), 2u) << "the granted rows";
    for (const auto& slot : report.itemSlotList)
        EXPECT_FALSE(slot->go_hook->activeSelf());
}

// The reward stage of a group: its node starts it at once for one energy, and its first clear's
// report opens the group's box through the scripts (chest mode 5 after level 5, else 2).
TEST_F(ThreeStarFlowTest, ARewardStagesFirstClearOpensItsGroupsBox) {
    for (auto [level, mode] : {std::pair{5, 5}, std::pair{10, 2}}) {
        SCOPED_TRACE(level);
        PutOneBallTable(StageType::RewardStage, level);
        AtProgress(level, 5);
        LuaTools::Instance().DoString(
            "ChestModes = {} GetRewardImmediately = function(mode) ChestModes[#ChestModes + 1] = mode end");
        auto* node = dynamic_cast<rewardStageNodeCtl*>(View(std::to_string(level)));
        ASSERT_NE(node, nullptr);
        Tap(node->gameObject());
        EXPECT_TRUE(MapPopups().empty()) << "no pre-stage window";
        EXPECT_EQ(UserDataMgr::GetPhy(), 4);
        ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 2));
        ASSERT_EQ(Game().Stage->Type, StageType::RewardStage);
        ASSERT_TRUE(ClearTheTable());
        ASSERT_TRUE(RunUntil(ReportShown, 3));
        auto modes = LuaTools::Instance().luaEnv->DoString("return #ChestModes, ChestModes[1]");
        EXPECT_EQ(modes.at(0).As<int>(), 1);
        EXPECT_EQ(modes.at(1).As<int>(), mode);
        EXPECT_EQ(Progress(), level + 1);
        for (const auto& star : Report()->starList)
            EXPECT_TRUE(star->activeSelf());
    }
}

}  // namespace
