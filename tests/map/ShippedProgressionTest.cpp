// The shipped level chain, buildings, player levels and titles: they agree with the node table and
// the stages, and a whole run through them finishes every node and building without a logged fault.
#include <gtest/gtest.h>

#include "core/framework/GameMessages.h"
#include "data/ConfigTables.h"
#include "data/UserDataMgr.h"
#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "map/config/LocalData_Node.h"
#include "map/model/GameDataModel.h"
#include "map/model/nodes/StageModeNodes.h"
#include "map/model/nodes/StageNode.h"
#include "rewards/model/GoldManDB.h"
#include "stages/config/StageLoader.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using Velmora::GameModule::GameManager;

// Loads the real configuration tables from the source tree and plays a whole progression on them
// through GameDataModel. The constructor sets the resource root and fills the tables, and Restart
// then puts a fresh model on a new object for each test. Wins go in as GameManager notifications,
// while experience and cups go in through direct calls on the model. The results are read back
// from the node, building and player models and from the stored player data. The tables must be
// loaded before Restart is called.
class ShippedProgressionTest : public test::GameTest {
  protected:
    // The folder member is constructed before this body runs, so it is already in place when the
    // tables are loaded.
    ShippedProgressionTest() {
        engine::Resources::SetRoot(engine::Resources::SourceRoot());
        ConfigTables::InitAll();
    }
    // The model's object goes first, while the resource root and the folder still exist; members
    // are destroyed only after this body.
    ~ShippedProgressionTest() override {
        if (object) engine::DestroyImmediate(object);
        engine::Resources::SetRoot({});
    }
    // The previous object is destroyed before the next is created, so the fixture keeps one model
    // at a time. Whatever progress the new model knows must come from state held outside the old
    // one.
    GameDataModel& Restart() {
        if (object) engine::DestroyImmediate(object);
        object = engine::GameObject::Create("Canvas");
        return *object->AddComponent<GameDataModel>();
    }

    test::TempDataFolder folder;
    engine::GameObject* object = nullptr;
};

TEST_F(ShippedProgressionTest, TheChainMatchesTheNodeTableAndAWholeRunFinishesEveryNodeAndBuilding) {
    test::LogCapture log;
    auto& model = Restart();
    NodesModel& nodes = *model._nodesModel;
    const auto& configs = LocalData_Node::Instance().GetNodeConfigDict();
    // Equal counts, together with the lookup of every node's UID below, catch both a node without
    // a row and a surplus row.
    ASSERT_EQ(nodes.Count(), static_cast<int>(configs.size()));
    auto threeStar = StageLoader().LoadStages(StageType::NormalThreeStar);
    auto reward = StageLoader().LoadStages(StageType::RewardStage);
    auto normal = StageLoader().LoadStages(StageType::Normal);
    ASSERT_TRUE(threeStar && reward && normal);
    for (const auto& node : nodes.Nodes()) {
        // The UID is text while the table is keyed by number; std::stoi throws on a UID that does
        // not start with one.
        auto config = LocalData_Node::Instance().GetNodeConfig(std::stoi(node->UID));
        ASSERT_TRUE(config) << node->UID;
        // The row's type decides which node class is expected and which stage list must hold its
        // StageID: 1 goes with Normal, 6 with NormalThreeStar and 4 with RewardStage.
        if (config->type == 1) {
            auto stageNode = std::dynamic_pointer_cast<StageNode>(node);
            ASSERT_TRUE(stageNode) << node->UID;
            EXPECT_EQ(stageNode->Icon, config->icon);
            EXPECT_TRUE(StageLoader::GetStage(*normal, stageNode->StageID)) << node->UID;
        } else if (config->type == 6) {
            auto star = std::dynamic_pointer_cast<NormalStarNode>(node);
            ASSERT_TRUE(star) << node->UID;
            EXPECT_EQ(star->Icon, config->icon);
            EXPECT_TRUE(StageLoader::GetStage(*threeStar, star->StageID)) << node->UID;
        } else {
            // Any type other than 1, 6 or 4 ends up here and stops the test at the type check,
            // before the pointer is used.
            auto rewardNode = std::dynamic_pointer_cast<rewardStageNode>(node);
            ASSERT_EQ(config->type, 4) << node->UID;
            ASSERT_TRUE(rewardNode) << node->UID;
            EXPECT_EQ(rewardNode->Icon, config->icon);
            EXPECT_TRUE(StageLoader::GetStage(*reward, rewardNode->StageID)) << node->UID;
        }
    }

    // Win every level in order: each is active when it is played.
    for (const auto& node : nodes.Nodes()) {
        // Only the win of the node before can have opened this one during the loop, so a gap in
        // the chain stops the test at the first node that stayed closed.
        ASSERT_TRUE(node->Active) << node->UID;
        bool isReward = std::dynamic_pointer_cast<rewardStageNode>(node) != nullptr;
        GameManager::GetInstance()->SendNotification(
            isReward ? GameMessages::REWARDSTAGEWIN : GameMessages::NORMALSTAGEWIN, std::string(node->UID));
        // Exactly 1 also catches a win that is counted twice.
        EXPECT_EQ(node->FinishedCount, 1) << node->UID;
    }
    EXPECT_EQ(nodes.CurLevel, nodes.Nodes().back()->UID);
    BuildingsModel& buildings = *model._buildingModel;
    // Without at least one building the loop below would pass without checking anything.
    ASSERT_GE(buildings.Count(), 1);
    for (const auto& building : buildings.Nodes()) {
        ASSERT_TRUE(building->Active) << building->UID;
        GameManager::GetInstance()->SendNotification(GameMessages::BUILDINGKICKWIN,
                                                     std::string(building->UID));
        EXPECT_TRUE(building->Finished) << building->UID;
    }

    auto& again = Restart();
    EXPECT_EQ(again._nodesModel->GetFinishedNodes(true).size(), nodes.Nodes().size());
    EXPECT_EQ(again._buildingModel->GetFinishedNodes(true).size(), buildings.Nodes().size());
    // The capture began before the first Restart, so these counts cover the building of both
    // models as well as the run.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(ShippedProgressionTest, TheTitleTableHoldsAllTwelveRisesAndEveryTitleNamesAPicture) {
    auto& model = Restart();
    PlayerModel& player = *model._playerModel;
    const auto& entity = player.Entity();
    ASSERT_GE(entity.arrExp.size(), 20u);
    ASSERT_GE(entity.arrTitles.size(), 14u);
    for (int64_t threshold : entity.arrExp)
        EXPECT_GT(threshold, 0);
    for (const auto& title : entity.arrTitles)
        EXPECT_TRUE(!title.empty() && title.back() >= '1' && title.back() <= '9') << title;

    int rises = 0;
    // Each call adds just what is missing to the current threshold. With 30 of 100 reached, for
    // example, it adds 70. The callback's flag counts as 1 when a title rise is reported and 0
    // otherwise.
    while (player.Level() < static_cast<int>(entity.arrExp.size()))
        model.AddExp(player.MaxExp() - player.Exp(), {}, [&](bool up) { rises += up; });
    EXPECT_EQ(rises, 12);
    // Twelve rises end at index 12, which the check for at least 14 titles keeps inside the table.
    EXPECT_EQ(player.Entity().po.curTitleIndex, 12);
}

TEST_F(ShippedProgressionTest, AGoldenCupIsRecordedInThePlayerStateAndCounted) {
    auto& model = Restart();
    test::LogCapture log;
    EXPECT_EQ(GoldManDB().GetGoldManCount(), 0);
    model.AddGoldMan(7);
    model.AddGoldMan(9);
    // Owed with the report's other rewards, counted once they are saved.
    EXPECT_EQ(GoldManDB().GetGoldManCount(), 0);
    // Settling moves both owed cups into the record, so the count goes from 0 to 2.
    model.SettleOwed({}, {});
    EXPECT_EQ(GoldManDB().GetGoldManCount(), 2);
    // A second settlement finds nothing owed: the count stays 2 instead of going to 4.
    model.SettleOwed({}, {});
    EXPECT_EQ(GoldManDB().GetGoldManCount(), 2);
    EXPECT_EQ(UserDataMgr::PlayerData()->CupSet, (std::vector<int>{7, 9}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
