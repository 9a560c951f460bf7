/*
 * Checks the lookups, limits and constants that the game reads from its configuration singletons.
 * The table tests write small JSON files into a temporary resource root, call Init on a singleton
 * and query it, so a table must be written before its Init. The growth level tests put in a reader
 * and see the limits follow it, and the reset spot tests place sphere colliders and ask for a free
 * place. The resource root, the layer names and the statics of LocalData_User are shared by the
 * whole process, so tests here restore or renew them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "data/config/Constances.h"
#include "data/config/GameConfigPath.h"
#include "data/config/GameDefine.h"
#include "data/config/LocalData_Activity.h"
#include "data/config/LocalData_Ball.h"
#include "data/config/LocalData_Cue.h"
#include "data/config/LocalData_CueInfo.h"
#include "data/config/LocalData_Item.h"
#include "data/config/LocalData_Ranking.h"
#include "data/config/LocalData_Table.h"
#include "data/config/LocalData_User.h"
#include "data/config/PlayerGrowthLevels.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/res/Resources.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"

namespace {

// A resource root of its own holding the given "Json/L_<subject>" tables.
class ConfigSingletonsTest : public test::GameTest {
  protected:
    // The test's name is part of the folder, so the tests of one run do not share tables. The old
    // root is read before SetRoot replaces it, since the destructor needs it.
    ConfigSingletonsTest() {
        root = std::filesystem::temp_directory_path() /
               ("billiards-config-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "Json");
        previous = engine::Resources::Root();
        engine::Resources::SetRoot(root);
    }
    ~ConfigSingletonsTest() override {
        engine::Resources::SetRoot(previous);
        std::filesystem::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the file is complete when Init
    // reads it. Writing the same subject again replaces the earlier table.
    void Table(const std::string& subject, const std::string& json) {
        std::ofstream(root / "Json" / ("L_" + subject + ".json")) << json;
    }

    std::filesystem::path root;
    std::filesystem::path previous;
};

TEST_F(ConfigSingletonsTest, FirstRowOfAnIdWinsInTablesAndListsKeepDuplicates) {
    Table("Cue", R"([{"CueID":1,"UnlockCup":0},{"CueID":3,"UnlockCup":5},{"CueID":3,"UnlockCup":9},
                     {"CueID":2,"UnlockCup":12}])");
    Table("CueInfo",
          R"([{"CueID":3,"cueName":"first","fragmentID":"20001"},{"CueID":3,"cueName":"second"}])");
    auto& cues = LocalData_Cue::Instance();
    EXPECT_TRUE(cues.CueDict.empty());  // Instance does not read the table
    cues.Init();
    // A second Init must change nothing: four rows with CueID 3 twice still give three cues, and
    // the first CueID 3 keeps its UnlockCup of 5.
    cues.Init();
    ASSERT_EQ(cues.CueDict.size(), 3u);
    EXPECT_EQ(cues.GetCue(3)->UnlockCup, 5);
    // Last means last in the file, so CueID 2 and not the highest id.
    EXPECT_EQ(cues.GetLastCue()->CueID, 2);
    EXPECT_EQ(cues.GetCue(42), nullptr);

    auto& infos = LocalData_CueInfo::Instance();
    infos.Init();
    infos.Init();
    // The list keeps both rows of CueID 3, and a size of two after the second Init shows that rows
    // are not appended again.
    EXPECT_EQ(infos.GetAllCueList().size(), 2u);
    EXPECT_EQ(infos.GetCue(3)->cueName, "first");
    EXPECT_EQ(infos.GetCueByFragmentID("20001")->cueName, "first");
    EXPECT_EQ(infos.GetCueByFragmentID("99"), nullptr);
}

TEST_F(ConfigSingletonsTest, CupCountGivesTheNextCueAndTableToUnlock) {
    Table("Cue", R"([{"CueID":1,"UnlockCup":0},{"CueID":2,"UnlockCup":3},{"CueID":3,"UnlockCup":6}])");
    Table("Table", R"([{"TableID":1,"UnlockCup":0,"Price":0},{"TableID":2,"UnlockCup":5,"Price":100}])");
    Table("TableInfo", R"([{"tableID":1,"tableCtrName":"TableCtr1","tableName":"table1","tableBG":"bg1"},
                           {"tableID":1,"tableName":"duplicate"}])");
    auto& cues = LocalData_Cue::Instance();
    cues.Init();
    // The next cue is the first row whose UnlockCup is strictly greater than the count: 0 gives
    // the row with 3, 3 gives the row with 6, and from 6 on nothing is left to unlock.
    EXPECT_EQ(cues.GetCueByCupCount(0)->CueID, 2);
    EXPECT_EQ(cues.GetCueByCupCount(3)->CueID, 3);
    EXPECT_EQ(cues.GetCueByCupCount(6), nullptr);
    EXPECT_EQ(cues.GetCueByCupCount(100), nullptr);

    auto& tables = LocalData_Table::Instance();
    tables.Init();
    EXPECT_EQ(tables.GetTableByCupCount(0)->TableID, 2);
    EXPECT_EQ(tables.GetTableByCupCount(5), nullptr);
    EXPECT_EQ(tables.GetLastTable()->Price, 100);
    EXPECT_EQ(tables.GetTableInfo(1)->tableName, "table1");
    EXPECT_EQ(tables.GetTableInfo(2), nullptr);
    EXPECT_EQ(tables.GetTable(3), nullptr);

    // File order, not id order: the first row above the count wins.
    Table("Cue", R"([{"CueID":9,"UnlockCup":4},{"CueID":2,"UnlockCup":6}])");
    Table("Table", R"([{"TableID":7,"UnlockCup":4},{"TableID":3,"UnlockCup":6}])");
    // Drops the loaded singletons, so the Init calls that follow read the rewritten files.
    // Instance is called afresh from here on, as cues and tables were taken before the reset.
    SingletonBaseRegistry::ResetAll();
    LocalData_Cue::Instance().Init();
    LocalData_Table::Instance().Init();
    EXPECT_EQ(LocalData_Cue::Instance().GetCueByCupCount(0)->CueID, 9);
    EXPECT_EQ(LocalData_Table::Instance().GetTableByCupCount(0)->TableID, 7);
    EXPECT_EQ(LocalData_Cue::Instance().GetCueByCupCount(4)->CueID, 2);
}

TEST_F(ConfigSingletonsTest, MissingOrBrokenTablesLeaveEmptySingletonsAndLookupsNull) {
    // A cut-off JSON text serves as the broken table; Table and GameItem have no file at all in
    // this root.
    Table("Cue", "[{\"CueID\":");
    test::LogCapture log;
    LocalData_Cue::Instance().Init();
    LocalData_Table::Instance().Init();
    LocalData_Item::Instance().Init();
    EXPECT_GE(log.lines.size(), 3u);
    EXPECT_EQ(LocalData_Cue::Instance().GetLastCue(), nullptr);
    EXPECT_EQ(LocalData_Table::Instance().GetLastTable(), nullptr);
    EXPECT_EQ(LocalData_Item::Instance().GetCueItemConfig(1), nullptr);
}

TEST_F(ConfigSingletonsTest, CueItemIsFoundByItsDecimalValue) {
    Table("GameItem", R"([{"ItemID":10001,"GameItemType":102,"Value":"1"},
                          {"ItemID":10002,"GameItemType":101,"Value":"01"},
                          {"ItemID":10003,"GameItemType":101,"Value":"1"},
                          {"ItemID":10003,"GameItemType":1,"Value":"x"},
                          {"ItemID":10004,"Value":"no kind"}])");
    auto& items = LocalData_Item::Instance();
    items.Init();
    // The item has to be of the Cue kind, 101, and its Value must equal the text "1": 10001 fails
    // by its kind, 10002 by its leading zero.
    EXPECT_EQ(items.GetCueItemConfig(1)->ItemID, 10003);
    EXPECT_EQ(items.GetGameItemConfig(10003)->GameItemType, GameItemType::Cue);
    EXPECT_EQ(items.GameItemList.size(), 5u);
    // A row without GameItemType is kept, with kind 0.
    EXPECT_EQ(static_cast<int>(items.GetGameItemConfig(10004)->GameItemType), 0);
    EXPECT_EQ(items.GetGameItemConfig(5), nullptr);
}

TEST_F(ConfigSingletonsTest, ActivityPoolsKeepTheFirstRowOfATypeAndDrawOnePairEach) {
    Table("WeekLoginConfig",
          R"([{"Day":7,"ItemId":100,"Count":1,"ItemType":1},{"Day":1,"ItemId":200,"Count":2}])");
    // An unreadable row does not take up its Type: "bad" is reported and the later Type 0 row
    // fills the pool, while for Type 1 the first row wins with 100. Both pairs of that Type 0 row
    // carry key 300, so the drawn key is known whichever one is picked.
    Table("DiceRewardPoolConfig", R"([{"Type":1,"RewardItemArr":"100=5"},{"Type":1,"RewardItemArr":"200=9"},
                                      {"Type":0,"RewardItemArr":"bad"},{"Type":0,"RewardItemArr":"300=1,300=2"},
                                      {"Type":2,"RewardItemArr":"1000=1"}])");
    auto& activity = LocalData_Activity::Instance();
    test::LogCapture log;
    activity.Init();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);  // the unreadable Min row
    EXPECT_EQ(activity.GetWeekLogin(1)->ItemId, 100);   // by position, not by Day
    EXPECT_FALSE(activity.GetWeekLogin(0));
    EXPECT_FALSE(activity.GetWeekLogin(3));
    auto reward = activity.GetDiceRewardPoolReward();
    ASSERT_EQ(reward.size(), 3u);
    EXPECT_EQ(reward.begin()->first, DiceRewardPoolType::Min);
    EXPECT_EQ(reward.at(DiceRewardPoolType::Min).Key, 300);
    EXPECT_EQ(reward.at(DiceRewardPoolType::Max).Key, 100);
    EXPECT_EQ(reward.at(DiceRewardPoolType::Leopard).Key, 1000);
    for (auto [index, odds] : std::map<int, float>{{0, 2.0f}, {1, 2.0f}, {2, 10.0f}, {3, 0.0f}, {-1, 0.0f}})
        EXPECT_EQ(LocalData_Activity::GetDiceOdds(index), odds) << index;
}

TEST_F(ConfigSingletonsTest, RankingReadsBaseAndOwnMembers) {
    Table("ProductionRankingConfig",
          R"([{"Value":12.5,"Icon":3,"Name":"A"},{"Value":2,"Icon":1,"Name":"B"}])");
    auto& ranking = LocalData_Ranking::Instance();
    ranking.Init();
    ASSERT_EQ(ranking.GetProductionRankingList().size(), 2u);
    EXPECT_FLOAT_EQ(ranking.GetProductionRankingList()[0].Value, 12.5f);
    EXPECT_EQ(ranking.GetProductionRankingList()[1].Icon, 1);
}

TEST(ConfigConstantsTest, UpgradePricesAtAndBeyondTheEndsOfTheirLists) {
    struct Case {
        int (*price)(int);
        int lv;
        int gold;
    };
    // A negative level costs as much as one at the top of the list: the telescope price is 260000
    // both at 19 and at -1, and the free ball price is 200000 at -3.
    for (const Case& c : {Case{LocalData_User::GetTelescopeUpLvNeedGold, 0, 5000},
                          Case{LocalData_User::GetTelescopeUpLvNeedGold, 18, 240000},
                          Case{LocalData_User::GetTelescopeUpLvNeedGold, 19, 260000},
                          Case{LocalData_User::GetTelescopeUpLvNeedGold, -1, 260000},
                          Case{LocalData_User::GetHPUpLvNeedGold, 3, 45000},
                          Case{LocalData_User::GetHPUpLvNeedGold, 4, 60000},
                          Case{LocalData_User::GetRegretBallUpLvNeedGold, 7, 160000},
                          Case{LocalData_User::GetRegretBallUpLvNeedGold, 8, 200000},
                          Case{LocalData_User::GetFreeBallUpLvNeedGold, 1, 15000},
                          Case{LocalData_User::GetFreeBallUpLvNeedGold, -3, 200000},
                          Case{LocalData_User::GetMainBallTelescopeUpLvNeedGold, 0, 5000},
                          Case{LocalData_User::GetMainBallTelescopeUpLvNeedGold, 9, 50000}}) {
        EXPECT_EQ(c.price(c.lv), c.gold) << c.lv;
    }
}

TEST(ConfigConstantsTest, BallColoursAndLayerMasks) {
    EXPECT_EQ(LocalData_Ball::GetBallColor(1), engine::Color32(252, 186, 0, 128));
    // Ball 9 shares the colour of ball 1, the number 8 below it, whereas 8 itself falls back to
    // white like 0, 16 and -1.
    EXPECT_EQ(LocalData_Ball::GetBallColor(9), engine::Color32(252, 186, 0, 128));
    EXPECT_EQ(LocalData_Ball::GetBallColor(15), engine::Color32(148, 28, 37, 128));
    EXPECT_EQ(LocalData_Ball::GetBallColor(12), engine::Color32(86, 28, 136, 128));
    for (int white : {0, 8, 16, -1})
        EXPECT_EQ(LocalData_Ball::GetBallColor(white), engine::Color32(255, 255, 255, 128)) << white;

    static_assert(Constances::MaskBall == 512 && Constances::MaskBall == LocalData_Ball::BallLayerMask);
    EXPECT_EQ(Constances::MaskBallAndEdge, 512 | (1 << 19));
    EXPECT_EQ(Constances::MaskBallAndEdgeAndHole, 512 | (1 << 19) | (1 << 8));
    EXPECT_EQ(Constances::MaskEdge, 1 << 19);
    EXPECT_EQ(ProjectLayers::NameToLayer("Nope"), -1);
    EXPECT_EQ(GameConfigPath::DATAFILE_LEVELS, "LevelData.json");
    EXPECT_EQ(GameConfigPath::CONSTELLATION, "Json/StageConfig/Constellation/constellation.json");
    EXPECT_EQ(GameDefine::PopupAITreasure, "Maps/AIBossStageWindow");
    EXPECT_EQ(Constances::UserGuideDataPath, "UserGuideDataPath.json");
}

class PlayerLevelsTest : public test::GameTest {};

TEST_F(PlayerLevelsTest, GuideLineAndLimitsFollowThePlayersGrowthLevels) {
    auto& cue = LocalData_Cue::Instance();
    EXPECT_FLOAT_EQ(cue.TargetBallLineLength(), 0.0f);
    EXPECT_EQ(LocalData_User::Limit_RegretBall(), 99);
    EXPECT_EQ(LocalData_User::Limit_FreeBall(), 1);
    // The limits follow the new reader without another Init. Levels 3, 2 and 4 give a line of 0.6,
    // a regret ball limit of 99 + 2 and a free ball limit of 1 + 4.
    PlayerGrowthLevels::SetReader([] { return PlayerGrowthLevels{3, 2, 4}; });
    EXPECT_FLOAT_EQ(cue.TargetBallLineLength(), 0.6f);
    cue.TargetBallExtraLength = 5.0f;
    EXPECT_FLOAT_EQ(cue.TargetBallLineLength(), 5.6f);
    EXPECT_FLOAT_EQ(cue.MainBallLineLength, 3.0f);
    EXPECT_EQ(LocalData_User::Limit_RegretBall(), 101);
    EXPECT_EQ(LocalData_User::Limit_FreeBall(), 5);
    // The singleton has to exist before the static is set, because creating it puts Default_HP
    // back to 5.
    LocalData_User::Instance();
    LocalData_User::Default_HP = 2;
    EXPECT_EQ(LocalData_User::Limit_MaxHP(), 2);
}

TEST_F(PlayerLevelsTest, StartingValuesComeBackWithANewUserSingleton) {
    // Statics outlive a singleton, so the 2 written by the test above would remain if creation did
    // not assign them again.
    LocalData_User::Instance();
    EXPECT_EQ(LocalData_User::Default_HP, 5);
    EXPECT_EQ(LocalData_User::MaxHPLimit, 7);
    EXPECT_EQ(LocalData_User::Default_Phy, 20);
}

class ResetSpotTest : public test::GameTest {
  protected:
    // Radius 0.5 makes a ball one unit wide, so two of them overlap when their centres are closer
    // than 1.
    void Ball(float x, float z, int layer) {
        auto* go = engine::GameObject::Create("Ball");
        go->SetLayer(layer);
        go->transform()->SetPosition(engine::Vector3(x, 0, z));
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    }
};

TEST_F(ResetSpotTest, FirstSpotNoBallInPlayTouchesOrTheOrigin) {
    auto& balls = LocalData_Ball::Instance();
    EXPECT_EQ(balls.GetMainBallResetPos(), engine::Vector3(-7.45f, 0, 0));
    // Spots are one ball apart, so a ball on a spot also touches its neighbours: shift the blocker
    // of z = 0 away from z = -1.
    for (int z = 0; z <= 6; ++z)
        Ball(-7.45f, z == 0 ? 0.2f : static_cast<float>(z), 9);
    Ball(-7.45f, -1, 13);  // the cue ball's own layer between shots does not block
    Ball(6, 0.8f, 9);      // overlaps the spots at z = 0 and 1
    // Positive z is preferred to negative: with 0 to 6 blocked the cue ball goes to -1. For the
    // black ball, the blocker at 0.8 is 0.8 from spot 0 and 0.2 from spot 1, but 1.2 from spot 2,
    // which is taken although -1 is free too.
    EXPECT_EQ(balls.GetMainBallResetPos(), engine::Vector3(-7.45f, 0, -1));
    EXPECT_EQ(balls.GetBlackBallResetPos(), engine::Vector3(6, 0, 2));
    // Blocks the negative side as well, so no spot is left and the origin is the fallback.
    for (int z = -1; z >= -6; --z)
        Ball(-7.45f, static_cast<float>(z), 9);
    EXPECT_EQ(balls.GetMainBallResetPos(), engine::Vector3(0, 0, 0));
}

TEST_F(ResetSpotTest, RegisteredLayerNamesGiveTheEngineTheSameMasks) {
    ProjectLayers::Register();
    EXPECT_EQ(engine::LayerMask::NameToLayer("Ball"), 9);
    EXPECT_EQ(engine::LayerMask::GetMask({"Ball", "TableEdge", "Trigger"}),
              Constances::MaskBallAndEdgeAndHole);
    // Register writes engine-wide layer names, so they are cleared again for later tests.
    engine::LayerNames::Reset();
}

}  // namespace
