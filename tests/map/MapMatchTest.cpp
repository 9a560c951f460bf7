// Map nodes into real matches: a normal stage node (on the shipped chain made of normal stage nodes)
// and the shipped chain's first three-star node; scripted shots clear the table, the report hands the
// result back into the node and the map shows again with the next node open.
#include <gtest/gtest.h>

#include "data/UserDataMgr.h"
#include "data/io/SaveHelper.h"
#include "hud/report/ReportWindow.h"
#include "map/model/GameDataModel.h"
#include "map/nodes/NodesContainerCtrl.h"
#include "map/nodes/NormalStarNodeCtl.h"
#include "map/nodes/StageNodeCtrl.h"
#include "map/popups/MapUIMgr.h"
#include "map/popups/normalThreeStarStageWindow.h"
#include "map/screen/MapContainerCtrl.h"
#include "map/screen/MapCtrl.h"
#include "stages/report/NormalStarReportWindow.h"
#include "support/AssetOverlay.h"
#include "support/ScriptedMatch.h"
#include "ui/UIMgr.h"

namespace {

// Made before the match's scene loads the tables.
struct NormalStageChain {
    NormalStageChain() { overlay.PutNormalStageChain(); }
    test::AssetOverlay overlay;
};

class MapMatchTest : public NormalStageChain, public test::ScriptedMatch {};

TEST_F(MapMatchTest, TheFirstNodeStartsItsStageAndItsWinComesBackIntoTheMap) {
    ASSERT_NE(MapContainerCtrl::Instance(), nullptr) << "the main scene shows the map";
    const int energy = UserDataMgr::PlayerData()->Phy();
    auto* node = dynamic_cast<StageNodeCtrl*>(View("1"));
    ASSERT_NE(node, nullptr);
    Tap(node->gameObject());
    ASSERT_EQ(MapPopups().size(), 1u);
    Tap(MapPopups()[0]->_btnList[0]->gameObject());

    EXPECT_EQ(UserDataMgr::PlayerData()->Phy(), energy - 1);
    EXPECT_FALSE(MapContainerCtrl::Instance()->gameObject()->activeSelf())
        << "hidden while the stage is played";
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 2));
    GameCtl& game = Game();
    ASSERT_TRUE(game.Stage);
    EXPECT_EQ(game.Stage->StageID, 1);
    EXPECT_EQ(game.Stage->Type, StageType::Normal);
    EXPECT_EQ(game._nodeID, "1");

    ASSERT_TRUE(ClearTheTable(8)) << "the scripted shots clear stage 1";
    ASSERT_TRUE(game.GameResult);
    EXPECT_TRUE(game.GameResult->Complete);

    // The report's confirm hands the result to the node; the map shows again and the chain moves on.
    auto* report = dynamic_cast<ReportWindow*>(UIMgr::Instance()->ReportWindow.Get());
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(report->gameObject()->activeSelf()) << "the win opened the report";
    RunSeconds(1.5);
    Tap(report->btn_Confirm->gameObject());
    EXPECT_FALSE(report->gameObject()->activeSelf());
    EXPECT_FALSE(game.Stage);
    EXPECT_TRUE(MapContainerCtrl::Instance()->gameObject()->activeSelf());
    NodesModel& nodes = *GameDataModel::Instance()->_nodesModel;
    EXPECT_TRUE(nodes.Find("1")->Finished);
    EXPECT_TRUE(nodes.Find("2")->Active);
    RunSeconds(2.5);
    auto* next = dynamic_cast<StageNodeCtrl*>(View("2"));
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->_StageAnim->GetBool("unlock"));
    auto saved = NodesModel::LoadSaved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurLevel, nodes.CurLevel);
}

}  // namespace

namespace {

// The main road on the shipped content from a fresh data folder: the first three-star node through
// its pre-stage window into the match, every ball potted, the report, and back on the map with the
// next node open, also after the game has started again on the same folder.
class MainRoadTest : public test::ScriptedMatch {};

TEST_F(MainRoadTest, FromTheFirstNodeThroughItsReportBackToTheMapWithTheNextNodeOpen) {
    ASSERT_TRUE(StartBackend());
    ASSERT_NE(MapContainerCtrl::Instance(), nullptr) << "start-up ends on the map";
    const int energy = UserDataMgr::GetPhy();
    ASSERT_GT(energy, 0);
    auto* first = dynamic_cast<NormalStarNodeCtl*>(View("1"));
    ASSERT_NE(first, nullptr);
    Tap(first->gameObject());
    ASSERT_EQ(MapPopups().size(), 1u);
    ASSERT_NE(dynamic_cast<normalThreeStarStageWindow*>(MapPopups()[0]), nullptr) << "the pre-stage window";
    Tap(MapPopups()[0]->_btnList[0]->gameObject());
    EXPECT_TRUE(MapPopups().empty());
    EXPECT_FALSE(MapContainerCtrl::Instance()->gameObject()->activeSelf());
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 2));
    EXPECT_EQ(Game().Stage->Type, StageType::NormalThreeStar);
    EXPECT_EQ(Game().Stage->StageID, 1);

    ASSERT_TRUE(ClearTheTable()) << "the scripted shots pot every ball of level 1";
    auto* report = dynamic_cast<NormalStarReportWindow*>(UIMgr::Instance()->normalStarReportWindow.Get());
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(RunUntil([report] { return report->gameObject()->activeSelf(); }, 3));
    ASSERT_TRUE(RunUntil([] { return UserDataMgr::IsReceiveStagePassReward(StageType::NormalThreeStar, 1); }))
        << "the report pays the first clear once the backend has answered";
    RunSeconds(1.5);
    Tap(report->Button_Restart.Get());
    EXPECT_FALSE(report->gameObject()->activeSelf());
    EXPECT_FALSE(Game().Stage);
    ASSERT_TRUE(MapContainerCtrl::Instance()->gameObject()->activeSelf());

    EXPECT_EQ(UserDataMgr::GetPhy(), energy - 1);
    EXPECT_EQ(UserDataMgr::PlayerData()->NormalStageProgress, 2);
    NodesModel& nodes = *GameDataModel::Instance()->_nodesModel;
    EXPECT_TRUE(nodes.Find("1")->Finished);
    EXPECT_TRUE(nodes.Find("2")->Active);
    auto* second = dynamic_cast<NormalStarNodeCtl*>(View("2"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsActived());
    EXPECT_TRUE(second->Point->activeSelf());
    RunSeconds(1);

    // A second start of the game on the same folder: the chain and the progress as they were saved.
    Restart();
    ASSERT_TRUE(StartBackend());
    EXPECT_EQ(UserDataMgr::PlayerData()->NormalStageProgress, 2);
    EXPECT_EQ(UserDataMgr::GetPhy(), energy - 1);
    EXPECT_TRUE(GameDataModel::Instance()->_nodesModel->Find("1")->Finished);
    EXPECT_TRUE(GameDataModel::Instance()->_nodesModel->Find("2")->Active);
    second = dynamic_cast<NormalStarNodeCtl*>(View("2"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->Point->activeSelf());
    Tap(second->gameObject());
    ASSERT_EQ(MapPopups().size(), 1u) << "node 2 opens its pre-stage window";
    EXPECT_EQ(dynamic_cast<normalThreeStarStageWindow*>(MapPopups()[0])->stageID, 2);
    EXPECT_TRUE(Tips().empty()) << "no \"Not activated\" tip";
}

}  // namespace
