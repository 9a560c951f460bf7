// Loads every shipped stage file and configuration table of the stage, map and AI sides through its
// reader and checks that they agree with each other.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "ai/config/LocalData_AI.h"
#include "core/Tools.h"
#include "data/ConfigTables.h"
#include "data/config/LocalData_Activity.h"
#include "data/config/LocalData_Ball.h"
#include "data/config/LocalData_Cue.h"
#include "data/config/LocalData_CueInfo.h"
#include "data/config/LocalData_Item.h"
#include "data/config/LocalData_Ranking.h"
#include "data/config/LocalData_Table.h"
#include "data/config/LocalData_User.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "hud/config/LocalData_Video.h"
#include "map/config/LocalData_Map.h"
#include "map/config/LocalData_Node.h"
#include "map/config/LocalData_WorldMap.h"
#include "stages/config/LocalData_Boss.h"
#include "stages/config/LocalData_Constellation.h"
#include "stages/config/LocalData_NormalStar.h"
#include "stages/config/LocalData_Stage.h"
#include "stages/config/StageLoader.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

// Runs the shipped stage lists and configuration tables through the game's own readers and
// cross-checks their ids, positions, rewards and references. The fixture points the resource root
// at the source tree before a test body runs, and LoadAllStages turns its type list into the map
// of stage lists that both fixture tests walk. The table test must run the start-up entries' init
// functions before it queries the table singletons, and it resolves stage ids against that map.
// The start-up order test needs no fixture, because it only reads the entry list. Both fixture
// tests capture the log from their first line, so a reader that complains but carries on still
// fails them.
constexpr float kRadius = 0.5f;
// Compared with an obstacle's Type cast to int; a Ring or Special stage must hold at least one
// obstacle of this value.
constexpr int kRingObstacle = 5;

class ShippedContentTest : public test::GameTest {
  protected:
    // The root is process-wide state, so it has to be set before the first loader or table init
    // reads a resource.
    ShippedContentTest() { engine::Resources::SetRoot(engine::Resources::SourceRoot()); }
    // Puts an empty root back, so the source tree's path does not carry over into tests that run
    // later in the same process.
    ~ShippedContentTest() override { engine::Resources::SetRoot({}); }

    // A type whose list does not load is reported and left out of the map, so loops over the map
    // skip it while the remaining types are still checked.
    std::map<StageType, StageLoader::StageList> LoadAllStages() {
        std::map<StageType, StageLoader::StageList> all;
        for (StageType type : kTypes) {
            StageLoader loader(type, StageLoader::LoadMode::DEVELOPMENT);
            EXPECT_TRUE(loader.stageList) << StageTypeName(type);
            // The list is copied out because the loader dies at the end of each pass.
            if (loader.stageList) all[type] = *loader.stageList;
        }
        return all;
    }

    // A type left out here is checked by neither fixture test. A type added here also needs a row
    // in the minimum counts below, where at() throws for a missing key.
    static inline const StageType kTypes[] = {StageType::Normal,
                                              StageType::Special,
                                              StageType::Hero,
                                              StageType::Ring,
                                              StageType::Constellation,
                                              StageType::AI,
                                              StageType::NormalThreeStar,
                                              StageType::RewardStage};
    test::TempDataFolder saved;  // no saved stage files
};

// The result includes the cue ball's 0, so callers that count object balls subtract one. BallList
// is dereferenced unchecked, so the stage must have one.
std::set<int> Numbers(const Stage& stage) {
    std::set<int> numbers;
    for (const auto& ball : *stage.BallList)
        numbers.insert(ball->Number);
    return numbers;
}

TEST_F(ShippedContentTest, StageFilesHoldPlayableTablesAndAreInTheWritersFormat) {
    // Opened before the loading, so that whatever the readers log is counted at the end.
    test::LogCapture log;
    auto all = LoadAllStages();
    // Lower bounds rather than exact counts: adding stages passes, and dropping below a bound
    // fails.
    const std::map<StageType, size_t> minimum = {
        {StageType::Normal, 20},        {StageType::NormalThreeStar, 10},
        {StageType::RewardStage, 5},    {StageType::Hero, 5},
        {StageType::Ring, 3},           {StageType::Special, 3},
        {StageType::Constellation, 12}, {StageType::AI, 5}};
    for (const auto& [type, stages] : all) {
        std::printf("%-16s %3zu stages\n", StageTypeName(type).c_str(), stages.size());
        EXPECT_GE(stages.size(), minimum.at(type)) << StageTypeName(type);
        // Ids are unique within one type only. The same id may occur in several types, as level
        // rows shared by Normal and NormalThreeStar rely on.
        std::set<int> ids;
        for (const auto& stage : stages) {
            std::string where = StageTypeName(type) + " stage " + std::to_string(stage->StageID);
            EXPECT_TRUE(ids.insert(stage->StageID).second) << where << " repeats";
            EXPECT_EQ(stage->Type, type) << where;
            EXPECT_GE(stage->TableID, 1) << where;
            EXPECT_LE(stage->TableID, 4) << where;
            ASSERT_TRUE(stage->BallList) << where;
            const auto& balls = *stage->BallList;
            // The least a table can hold is the cue ball and one ball to pot. This check and the
            // one on BallList are fatal because the code below relies on them.
            ASSERT_GE(balls.size(), 2u) << where;
            // Number and ID are separate keys, and each must be unique within the stage.
            std::set<int> numbers, ballIds;
            for (const auto& ball : balls) {
                EXPECT_TRUE(numbers.insert(ball->Number).second) << where << " ball number repeats";
                EXPECT_TRUE(ballIds.insert(ball->ID).second) << where << " ball id repeats";
                EXPECT_GE(ball->Number, 0);
                EXPECT_LE(ball->Number, 15);
                // A layout starts with its balls on the table, none already potted.
                EXPECT_FALSE(ball->IntoBag) << where;
                // The ball's edge is tested, not its centre: with a radius of 0.5 the centre may
                // reach 14.5 along x and, in the next check, 7.0 along z.
                EXPECT_LE(std::abs(ball->Point.X()) + kRadius, 15.0f) << where;
                EXPECT_LE(std::abs(ball->Point.Z()) + kRadius, 7.5f) << where;
            }
            EXPECT_TRUE(numbers.count(0)) << where << " has no cue ball";
            // Starting j after i visits each pair once, so 16 balls give 120 pairs. Centres
            // exactly 1.0 apart touch and pass; anything closer overlaps and fails.
            for (size_t i = 0; i < balls.size(); ++i) {
                for (size_t j = i + 1; j < balls.size(); ++j) {
                    float d = (balls[i]->Point.ToVector() - balls[j]->Point.ToVector()).magnitude();
                    EXPECT_GE(d, 2 * kRadius)
                        << where << ": balls " << balls[i]->ID << " and " << balls[j]->ID;
                }
            }
            bool ring = false;
            // The obstacle list is optional. Without one, ring stays false, which only matters to
            // the Ring and Special types.
            if (stage->ObstacleList) {
                for (const auto& obstacle : *stage->ObstacleList) {
                    // Only the obstacle's centre is bounded; no radius is added as it is for
                    // balls.
                    EXPECT_LE(std::abs(obstacle->X), 15.0f) << where;
                    EXPECT_LE(std::abs(obstacle->Z), 7.5f) << where;
                    ring = ring || static_cast<int>(obstacle->Type) == kRingObstacle;
                }
            }
            if (type == StageType::Ring || type == StageType::Special) {
                EXPECT_TRUE(ring) << where << " has no ring";
            }
            if (type == StageType::AI) {
                // With unique numbers between 0 and 15, sixteen balls mean the full rack plus the
                // cue ball. The set is sorted, so its last element is the highest number.
                EXPECT_EQ(balls.size(), 16u) << where;
                EXPECT_EQ(*numbers.rbegin(), 15);
            }
        }

        // Writing the parsed stages out again must give the asset's text exactly, closing newline
        // included. A hand edit that changes spacing or key order therefore fails, as does a key
        // that the reader does not keep.
        auto asset = engine::Resources::Load<engine::TextAsset>(StageLoader::GetJsonFilePath(type));
        ASSERT_TRUE(asset);
        EXPECT_EQ(Tools::ToJson(stages) + "\n", asset->text()) << StageTypeName(type);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

// None of the init functions run here; only the declared names and needs are compared.
TEST(StartUpOrder, EveryStepComesAfterWhatItNeedsAndTheSavedStateComesLast) {
    std::vector<std::string_view> done;
    for (const ConfigTables::Entry& entry : ConfigTables::Order()) {
        // An entry's name joins the list after its needs are checked, so an entry that needs
        // itself or a later one fails.
        for (std::string_view need : entry.needs)
            EXPECT_NE(std::find(done.begin(), done.end(), need), done.end())
                << entry.name << " needs " << need;
        done.push_back(entry.name);
    }
    // Adding or removing a start-up entry means changing this number. The check is fatal so that
    // front() and back() are never called on an empty list.
    ASSERT_EQ(done.size(), 18u);
    EXPECT_EQ(done.front(), "LocalData_Stage");
    EXPECT_EQ(done.back(), "UserDataMgr");
}

TEST_F(ShippedContentTest, ConfigurationTablesLoadAndAgreeWithTheStages) {
    // Has to exist before the init loop, or lines written while the tables load would be missed.
    test::LogCapture log;
    // Every configuration table in start-up's order (the saved state after them is the store's tests').
    for (const ConfigTables::Entry& entry : ConfigTables::Order())
        if (entry.name != "UserDataMgr") entry.init();
    auto& stageData = LocalData_Stage::Instance();
    auto& map = LocalData_Map::Instance();
    auto& tables = LocalData_Table::Instance();
    auto& world = LocalData_WorldMap::Instance();
    auto& boss = LocalData_Boss::Instance();
    auto& constellation = LocalData_Constellation::Instance();
    auto& ai = LocalData_AI::Instance();
    auto& normalStar = LocalData_NormalStar::Instance();
    auto& nodes = LocalData_Node::Instance();
    // Stricter than the check at the end: a line of any level fails here. It stands before the
    // stage loading so that only the tables' own output is judged.
    for (const auto& [level, line] : log.lines)
        ADD_FAILURE() << "Init logged: " << line;
    auto all = LoadAllStages();
    // Captures the map by reference because operator[] needs a mutable map; for a type that failed
    // to load it inserts an empty list.
    auto stage = [&](StageType type, int id) { return StageLoader::GetStage(all[type], id); };

    std::printf("normal stages %d, combo rows %zu, aim rows %zu, special offers %zu\n",
                stageData.NormalMaxStage(), stageData.comboRewardDict.size(),
                stageData.aimBallConfigDict.size(), stageData.specialStageOpenConfigDict.size());
    std::printf("countries %zu, cities %zu, buildings %zu, bosses %zu, boss lists %zu, chests %zu\n",
                map.GetCountryList().size(), map.cityDict.size(), world.buildingDict.size(),
                boss.bossConfigList.size(), boss.bossListConfigList.size(), boss.bossChestConfigList.size());
    std::printf("constellations %zu, AI levels %zu, three-star task rows %zu, level nodes %zu\n",
                constellation.GetAllConstellationListConfig().size(), ai.GetAILevelListConfig().size(),
                normalStar.GetNormalStarListConfig().size(), nodes.GetNodeConfigDict().size());

    // World map: every country lists one city of at least ten normal stages per chapter.
    EXPECT_EQ(stageData.NormalMaxStage(), static_cast<int>(all[StageType::Normal].size()));
    ASSERT_GE(map.GetCountryList().size(), 2u);
    // Compares sizes only, so a country missing from the order list shows up, but a wrong id in it
    // does not.
    EXPECT_EQ(map.GetCountryIDOrderList().size(), map.GetCountryList().size());
    for (const auto& country : map.GetCountryList()) {
        ASSERT_GE(country->CityList.size(), 5u) << country->ID;
        // The city's position in the list is its chapter number, which the stage lookup below must
        // agree with.
        for (size_t t = 0; t < country->CityList.size(); ++t) {
            const auto& city = *country->CityList[t];
            EXPECT_GE(city.StageList.size(), 10u) << city.ID;
            for (size_t i = 0; i < city.StageList.size(); ++i) {
                int id = city.StageList[i];
                EXPECT_TRUE(stage(StageType::Normal, id)) << "city " << city.ID << " stage " << id;
                // The index computed from the stage id must equal the city's position: each stage
                // of CityList[2] has to give 2.
                EXPECT_EQ(LocalData_Stage::GetMapIndex(id), static_cast<int>(t)) << id;
                // Ids run without gaps inside a city, so 11 is followed by 12. The first stage is
                // skipped because i - 1 would wrap around for an unsigned zero.
                if (i > 0) {
                    EXPECT_EQ(id, city.StageList[i - 1] + 1) << city.ID;
                }
                EXPECT_FALSE(LocalData_Stage::GetNormalStageReward(id).empty()) << id;
            }
        }
    }
    // The reverse of the loop above: no normal stage may be left outside the cities.
    for (const auto& normal : all[StageType::Normal])
        EXPECT_TRUE(map.GetStageFromCity(normal->StageID)) << normal->StageID;
    // A table id within the range checked by the stage test is not enough; it must also have a row
    // in the table configuration.
    for (const auto& [type, stages] : all) {
        for (const auto& played : stages)
            EXPECT_TRUE(tables.GetTableInfo(played->TableID))
                << StageTypeName(type) << " " << played->StageID;
    }

    // The level chain: four three-star levels, then a reward level.
    ASSERT_GE(nodes.GetNodeConfigDict().size(), 25u);
    // The node id doubles as the stage id. Node 4 has type 6 and needs three-star stage 4; node 5
    // divides by five, has type 4 and needs reward stage 5.
    for (const auto& [id, node] : nodes.GetNodeConfigDict()) {
        EXPECT_EQ(node->type, id % 5 == 0 ? 4 : 6) << id;
        EXPECT_TRUE(stage(node->type == 4 ? StageType::RewardStage : StageType::NormalThreeStar, id)) << id;
        EXPECT_TRUE(normalStar.GetNormalStarListConfig(id)) << id;
        EXPECT_FALSE(LocalData_Stage::GetNormalStageReward(id).empty()) << id;
        EXPECT_FALSE(LocalData_Stage::GetNormalStageAllComboReward(id).empty()) << id;
    }
    // Checks the opposite direction, so a three-star stage that no node leads to fails.
    for (const auto& threeStar : all[StageType::NormalThreeStar])
        EXPECT_TRUE(nodes.GetNodeConfig(threeStar->StageID)) << threeStar->StageID;

    // One row serves both types under the same id, so row 7 needs a Normal and a NormalThreeStar
    // stage 7, each with the target ball in its layout. The lookup is fatal because Numbers
    // dereferences it.
    for (const auto& [id, aim] : stageData.aimBallConfigDict) {
        for (StageType type : {StageType::Normal, StageType::NormalThreeStar}) {
            ASSERT_TRUE(stage(type, id)) << id;
            EXPECT_TRUE(Numbers(*stage(type, id)).count(aim->TargetBallID)) << id;
        }
    }
    // Unlike the aim rows, a combo row may belong to just one of the two types, but a row that
    // matches neither fails.
    for (const auto& [id, combo] : stageData.comboRewardDict) {
        EXPECT_FALSE(combo->RewardDict.empty()) << id;
        bool played = false;
        for (StageType type : {StageType::Normal, StageType::NormalThreeStar}) {
            auto match = stage(type, id);
            if (!match) continue;
            played = true;
            // BallList includes the cue ball, so strictly less means at most the number of object
            // balls: ten balls allow a combo of 9 but not 10.
            for (const auto& [count, reward] : combo->RewardDict)
                EXPECT_LT(count, static_cast<int>(match->BallList->size()))
                    << StageTypeName(type) << " " << id;
        }
        EXPECT_TRUE(played) << id;
    }
    for (const auto& [id, offer] : stageData.specialStageOpenConfigDict) {
        EXPECT_TRUE(stage(StageType::Normal, id)) << id;
        EXPECT_TRUE(stage(StageType::Special, offer->OpenSpecialStageID)) << id;
    }

    // Bosses, their lists and chests, their hero condition sets.
    for (const auto& row : boss.bossConfigList) {
        // The row's own type chooses the list in which its stage is looked up next.
        EXPECT_TRUE(row->StageType == StageType::Hero || row->StageType == StageType::Ring) << row->ID;
        EXPECT_TRUE(stage(row->StageType, row->StageID)) << row->ID;
        // Stars count from 1, and each of the three levels carries exactly one reward.
        for (int star = 1; star <= 3; ++star) {
            auto reward = row->GetBossStarReward(star);
            ASSERT_TRUE(reward) << row->ID;
            EXPECT_EQ(reward->size(), 1u) << row->ID;
        }
    }
    EXPECT_EQ(boss.bossConfigList.front()->ID, 10001);
    // List ids follow their position from 100 upwards. Together with the last id of 113 this fixes
    // the number of lists at 14, so inserting one means changing that id.
    for (size_t i = 0; i < boss.bossListConfigList.size(); ++i) {
        EXPECT_EQ(boss.bossListConfigList[i]->ID, 100 + static_cast<int>(i));
        for (int id : boss.bossListConfigList[i]->BossIDList)
            EXPECT_TRUE(boss.GetBossConfig(id)) << id;
    }
    EXPECT_EQ(boss.bossListConfigList.back()->ID, 113);
    // Walks the chests by asking for the one after the previous id. Before the first chest that
    // argument is -1, not 0, so chest 1 is asked for with -1 and chest 2 with 1.
    for (int chest = 1; chest <= static_cast<int>(boss.bossChestConfigList.size()); ++chest)
        EXPECT_EQ(boss.GetNextBossChestConfig(chest - 1 == 0 ? -1 : chest - 1)->ID, chest);
    for (const auto& hero : all[StageType::Hero]) {
        auto conditions = LocalData_Stage::GetHeroStageCondConfig(hero->StageID);
        ASSERT_TRUE(conditions) << hero->StageID;
        EXPECT_EQ(conditions->HeroStageID, hero->StageID);
        EXPECT_GE(conditions->CondList.size(), 1u);
        EXPECT_LE(conditions->CondList.size(), 3u);
        auto numbers = Numbers(*hero);
        for (const auto& cond : conditions->CondList) {
            // A condition that names one ball can only be met if that ball is in the layout.
            if (cond.SubType == HeroStageCondSubType::OneBall) {
                EXPECT_TRUE(numbers.count(cond.BallNumber)) << hero->StageID;
            }
            // An empty Value asks for nothing and counts as 0; text that does not begin with a
            // number makes stoi throw and fails the test.
            int needed = cond.Value.empty() ? 0 : std::stoi(cond.Value);
            // Numbers 1 to 7 count as pure and 9 to 15 as flower, while 0 and 8 count as neither.
            // A layout of 0, 1, 2, 8, 9 gives two pure and one flower.
            int pure = 0, flower = 0;
            for (int n : numbers) {
                pure += n > 0 && n < 8;
                flower += n > 8;
            }
            if (cond.SubType == HeroStageCondSubType::AnyPure) {
                EXPECT_LE(needed, pure) << hero->StageID;
            }
            if (cond.SubType == HeroStageCondSubType::AnyFlower) {
                EXPECT_LE(needed, flower) << hero->StageID;
            }
            if (cond.SubType == HeroStageCondSubType::AllBall) {
                // The cue ball is taken off, so a layout of five numbers can be asked for at most
                // four balls.
                EXPECT_LE(needed, static_cast<int>(numbers.size()) - 1) << hero->StageID;
            }
        }
    }

    // Constellations, AI levels, map buildings.
    ASSERT_EQ(constellation.GetAllConstellationListConfig().size(), 12u);
    // Exactly twelve rows with each id from 1 to 12 found leaves no room for gaps or strays.
    for (int id = 1; id <= 12; ++id) {
        EXPECT_EQ(constellation.GetConstellationListConfig(id)->id, id);
        EXPECT_TRUE(stage(StageType::Constellation, id)) << id;
    }
    ASSERT_GE(ai.GetAILevelListConfig().size(), 5u);
    for (const auto& row : ai.GetAILevelListConfig()) {
        EXPECT_TRUE(stage(StageType::AI, row->stageID)) << row->id;
        EXPECT_FALSE(row->bossIcon.empty());
        EXPECT_FALSE(row->CueID.empty());
    }
    for (const auto& [id, building] : world.buildingDict) {
        // A building without a boss list is won by the dice gamble.
        if (building->BossListID != 0) {
            EXPECT_TRUE(boss.GetBossListConfig(building->BossListID)) << id;
        }
        // At least one level is required, or the loop below would pass without checking anything.
        // Levels count from 1 up to and including the maximum.
        int levels = world.GetBuildingMaxLv(id);
        EXPECT_GE(levels, 1) << id;
        for (int lv = 1; lv <= levels; ++lv)
            EXPECT_TRUE(world.GetBuildingLvConfig(id, lv)) << id << "/" << lv;
        EXPECT_GT(world.GetChallengeConsume(id, 0), 0) << id;
    }

    // Built-in replays re-enact shots from the stage's own layout.
    int replays = 0;
    for (const auto& normal : all[StageType::Normal]) {
        // The list must exist for each normal stage but may be empty; only the total over all
        // stages has to reach one.
        auto list = LocalData_Video::GetVideoDataList(StageType::Normal, normal->StageID);
        ASSERT_TRUE(list) << normal->StageID;
        for (const auto& video : *list) {
            ++replays;
            EXPECT_EQ(video.StageID, normal->StageID);
            ASSERT_FALSE(video.BoutOperateList.empty());
            const auto& shot = video.BoutOperateList.front();
            // Compared as JSON, so each written field must match, not just the positions. Changing
            // a normal stage's layout without updating its replay fails here. Later shots are not
            // compared, since they start from a table already played on.
            EXPECT_EQ(Tools::ToJson(shot.BallList), Tools::ToJson(*normal->BallList));
            // The shot's direction must be a unit vector, give or take the rounding of stored
            // decimals.
            EXPECT_NEAR(shot.PowDire.ToVector().magnitude(), 1.0f, 1e-3f);
        }
    }
    std::printf("replays %d\n", replays);
    EXPECT_GE(replays, 1);

    // Checked again at the end because the lookups above may log too, not only the loading.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
