// The towns in the composed game: the node map screen's wake has registered their mediators behind
// the progression strategies, so a won stage's "NodeFinished" unlocks its blocks once the chain has
// moved on, and a won challenge building opens its town.
#include <gtest/gtest.h>

#include "ComposedGame.h"
#include "core/EventMgr.h"
#include "core/framework/GameMessages.h"
#include "core/framework/GameModule.h"
#include "engine/core/GameObject.h"
#include "map/model/GameDataModel.h"
#include "towns/entry/TownEntryCtrl.h"
#include "towns/model/BlockDAL.h"
#include "towns/model/SlotDAL.h"
#include "towns/model/TownDAL.h"
#include "towns/panel/TownsCtrl.h"
#include "towns/services/TownUnlockServices.h"
#include "ui/UIMgr.h"

namespace {

using apptest::ComposedGame;
using Velmora::GameModule::GameManager;

TEST_F(ComposedGame, AWonStageUnlocksItsNodesBlocksAfterTheProgressionAndABuildingWinOpensItsTown) {
    ASSERT_TRUE(Boot());
    auto facade = GameManager::GetInstance();
    EXPECT_TRUE(facade->view->HasMediator(KickWinUnlockTownsService::NAME));
    EXPECT_TRUE(facade->view->HasMediator(StageFinishUnlockBlockService::NAME));
    // The shipped block 1 opens with node 3.
    for (const char* stage : {"1", "2"})
        facade->SendNotification(GameMessages::NORMALSTAGEWIN, std::string(stage));
    EXPECT_FALSE(BlockDAL().Get());
    facade->SendNotification(GameMessages::NORMALSTAGEWIN, std::string("3"));
    EXPECT_TRUE(GameDataModel::Instance()->_nodesModel->IsFinished("3"));
    EXPECT_TRUE(GameDataModel::Instance()->_nodesModel->IsActive("4"));
    auto blocks = BlockDAL().Get();
    ASSERT_TRUE(blocks);
    ASSERT_EQ(blocks->size(), 1u);
    EXPECT_EQ((*blocks)[0].blockID, "1");

    facade->SendNotification(GameMessages::BUILDINGKICKWIN, std::string("1"));
    EXPECT_TRUE(TownDAL().IsUnlock("1"));
    auto first = SlotDAL().GetBuiltSlotInfo("1", 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->blockID, TownDAL().GetDefultBlock("1"));
}

// The map's town button waits for the first won building, pops in when the map comes back from it
// and opens the towns panel.
TEST_F(ComposedGame, TheTownButtonShowsOnceABuildingIsWonAndOpensTheTownsPanel) {
    ASSERT_TRUE(Boot());
    engine::Transform* found =
        UIMgr::Instance()->MapContainer->transform()->Find("SafeTop/LeftEntrances/TownEntry");
    ASSERT_NE(found, nullptr);
    engine::GameObject* button = found->gameObject();
    EXPECT_FALSE(button->activeSelf());
    EventMgr::Tigger(GameEvent::KickWinReturnMap);
    EXPECT_TRUE(button->activeSelf());
    Frames(40);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1);
    TownsCtrl* panel = TownsCtrl::Current();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    button->GetComponent<engine::ui::Button>()->Press();
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->townList.size(), TownDAL().GetTownKeys().size());
}

}  // namespace
