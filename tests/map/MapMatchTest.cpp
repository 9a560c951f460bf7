// A normal stage node into a real match (on the shipped chain made of normal stage nodes): the first
// node's popup starts its stage through the match controller, scripted shots clear the table, and the
// result comes back into the node.
#include <gtest/gtest.h>

#include "data/UserDataMgr.h"
#include "data/io/SaveHelper.h"
#include "hud/report/ReportWindow.h"
#include "map/model/GameDataModel.h"
#include "map/nodes/NodesContainerCtrl.h"
#include "map/nodes/StageNodeCtrl.h"
#include "map/popups/MapUIMgr.h"
#include "map/screen/MapContainerCtrl.h"
#include "map/screen/MapCtrl.h"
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
