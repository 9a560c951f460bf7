/*
 * Writes small JSON tables into a per-test asset root, loads them through the LocalData_* classes
 * and checks what the lookups return. Tables held by a singleton need their files in place before
 * Init is called, while the static LocalData_Stage getters are used with no Init at all. The rows
 * are deliberately awkward, with repeated keys, uneven lists, broken JSON and ids that differ from
 * positions, so each test pins down which row wins or when a lookup comes back empty. The hero
 * text tests instead depend on a running GameCtl and on the real localization table.
 */
#include <gtest/gtest.h>

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "match/GameCtl.h"
#include "stages/config/LocalData_Boss.h"
#include "stages/config/LocalData_Constellation.h"
#include "stages/config/LocalData_NormalStar.h"
#include "stages/config/LocalData_Stage.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempAssetRoot.h"

namespace {

using WholeDefine::KeyValue;

// Turns the list into standard pairs so that one EXPECT_EQ compares the whole of it, including
// order and repeated keys.
std::vector<std::pair<int, int>> Pairs(const std::vector<KeyValue>& list) {
    std::vector<std::pair<int, int>> pairs;
    for (const auto& kv : list)
        pairs.emplace_back(kv.Key, kv.Value);
    return pairs;
}

// GoogleTest builds a new fixture object for each test, so every test gets its own root and sees
// only the files it puts there.
class StageConfigTest : public test::GameTest {
  protected:
    test::TempAssetRoot root;
};

TEST(LocalDataStage, ChapterBoundsAndLives) {
    // The last stage of a chapter is inclusive, so these bounds mirror the table below: 72 is
    // still chapter 0 and 73 starts chapter 1. Levels 4 and -1 both give the open end 9999.
    const std::pair<int, int> ends[] = {{0, 72}, {1, 200}, {2, 330}, {3, 460}, {4, 9999}, {-1, 9999}};
    for (auto [lv, end] : ends)
        EXPECT_EQ(LocalData_Stage::GetLvEndStage(lv), end) << lv;
    // Each boundary is tested from both sides. Stages at or below zero fall into chapter 0, and
    // 461 opens chapter 4, which the bounds above close only at 9999.
    const std::pair<int, int> chapters[] = {{-3, 0},  {0, 0},   {72, 0},  {73, 1},  {200, 1},
                                            {201, 2}, {330, 2}, {331, 3}, {460, 3}, {461, 4}};
    for (auto [stage, chapter] : chapters)
        EXPECT_EQ(LocalData_Stage::GetMapIndex(stage), chapter) << stage;
    for (StageType type : {StageType::Normal, StageType::Hero, StageType::AI, static_cast<StageType>(3)})
        EXPECT_EQ(LocalData_Stage::GetStageHP(type, 42), 5);
}

TEST_F(StageConfigTest, InitCountsNormalStagesAndTheFirstRowOfAKeyWins) {
    root.PutAsset("Json/StageConfig/Normal/Stages.json", R"([{"StageID":1},{"StageID":2}])");
    // One saved row joins the two asset rows, so the expected maximum of 3 is the row count 2 + 1
    // and not the highest StageID, 9.
    root.PutSaved("Stages.json", R"([{"StageID":9}])");
    root.PutAsset(
        "Json/L_AimBallConfig.json",
        R"([{"StageID":1,"TargetBallID":3},{"StageID":1,"TargetBallID":5},{"StageID":2,"TargetBallID":4}])");
    // Rows are reachable by StageID and by OpenSpecialStageID. The third row has a new StageID but
    // repeats special id 1, so it is found by stage 6 while special id 1 keeps pointing to stage
    // 3.
    root.PutAsset("Json/L_SpecialStageOpenConfig.json",
                  R"([{"StageID":3,"OpenSpecialStageID":1,"GoldReward":200},)"
                  R"({"StageID":3,"OpenSpecialStageID":2,"GoldReward":300},)"
                  R"({"StageID":6,"OpenSpecialStageID":1,"GoldReward":400}])");
    // Each comma-separated entry reads combo=item=amount, so "3=100=500" gives item 100, amount
    // 500 for a combo of 3. In stage 5, "2=100" lacks a field and the second entry for combo 3
    // loses to the first, leaving one reward of 30.
    root.PutAsset("Json/L_ComboReward.json",
                  R"([{"StageID":4,"Reward":"3=100=500,5=200=10"},{"StageID":4,"Reward":"1=1=1"},)"
                  R"({"StageID":5,"Reward":"2=100,3=100=30,3=200=40"}])");
    auto& data = LocalData_Stage::Instance();
    // Checked before Init, so it needs a singleton that holds no rows from an earlier test.
    EXPECT_EQ(data.GetAimBallConfig(1), nullptr);
    data.Init();

    EXPECT_EQ(data.NormalMaxStage(), 3);
    ASSERT_TRUE(data.GetAimBallConfig(1));
    EXPECT_EQ(data.GetAimBallConfig(1)->TargetBallID, 3);
    EXPECT_EQ(data.GetAimBallConfig(7), nullptr);

    // A repeated StageID drops the whole row, even with a new special stage id.
    EXPECT_EQ(data.GetSpecialStageOpenConfig(3)->GoldReward, 200);
    EXPECT_EQ(data.GetSpecialStageConfig(2), nullptr);
    EXPECT_EQ(data.GetSpecialStageConfig(1)->StageID, 3);
    EXPECT_EQ(data.GetSpecialStageOpenConfig(6)->GoldReward, 400);
    EXPECT_EQ(data.GetSpecialStageConfig().size(), 1u);

    auto combo = data.GetComboReward(4);
    ASSERT_TRUE(combo);
    ASSERT_TRUE(combo->GetReward(3));
    EXPECT_EQ(combo->GetReward(3)->Key, 100);
    EXPECT_EQ(combo->GetReward(3)->Value, 500);
    EXPECT_EQ(combo->GetReward(5)->Key, 200);
    EXPECT_FALSE(combo->GetReward(4));
    // Malformed entries and a repeated combo are skipped.
    auto bad = data.GetComboReward(5);
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->RewardDict.size(), 1u);
    EXPECT_EQ(bad->GetReward(3)->Value, 30);
}

TEST_F(StageConfigTest, LevelRewardsPairIdsAndAmountsByPosition) {
    // The second bonus has three item ids but two amounts. Pairing stops at the shorter list, so
    // item 300 is dropped and the first two pairs survive.
    root.PutAsset(
        "Json/Map/LevelBonus.json",
        R"({"root":{"bonus":[)"
        R"({"id":"1","itemID":"100,200","itemAmount":"500,5","pellarItemId":"100,100","pellarAmount":"7,8"},)"
        R"({"id":"2","itemID":"100,200,300","itemAmount":"1,2","pellarItemId":"","pellarAmount":""}]}})");
    EXPECT_EQ(Pairs(LocalData_Stage::GetNormalStageReward(1)),
              (std::vector<std::pair<int, int>>{{100, 500}, {200, 5}}));
    // Equal ids are not merged.
    EXPECT_EQ(Pairs(LocalData_Stage::GetNormalStageAllComboReward(1)),
              (std::vector<std::pair<int, int>>{{100, 7}, {100, 8}}));

    // Capturing starts after the reads of the well-formed row, so the warnings counted below come
    // only from bonus 2 and the absent bonus 3.
    test::LogCapture log;
    EXPECT_EQ(Pairs(LocalData_Stage::GetNormalStageReward(2)),
              (std::vector<std::pair<int, int>>{{100, 1}, {200, 2}}));
    EXPECT_TRUE(LocalData_Stage::GetNormalStageAllComboReward(2).empty());
    EXPECT_TRUE(LocalData_Stage::GetNormalStageReward(3).empty());
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(StageConfigTest, HeroConditionSetsAreReadOnEveryCall) {
    // The set's id is part of the file name. The second condition gives only CondType, which shows
    // the defaults for the other fields: state Normal and an empty bag list.
    root.PutAsset(
        "Json/StageConfig/HeroStageCondConfig/HeroStageCond_7.json",
        R"({"HeroStageID":7,"CondList":[{"CondType":6,"SubType":4,"BagTypeList":[1],"Value":"2"},{"CondType":1}]})");
    // The JSON is cut off on purpose. Set 8 therefore exists but cannot be parsed, while set 9 has
    // no file; both must give an empty result, and the log must name the broken file.
    root.PutAsset("Json/StageConfig/HeroStageCondConfig/HeroStageCond_8.json",
                  R"({"HeroStageID":8,"CondList":[)");
    auto config = LocalData_Stage::GetHeroStageCondConfig(7);
    ASSERT_TRUE(config);
    ASSERT_EQ(config->CondList.size(), 2u);
    EXPECT_EQ(config->CondList[0].CondType, HeroStageCondType::IntoBag);
    EXPECT_EQ(config->CondList[0].BagTypeList, std::vector<BagType>{BagType::Top});
    EXPECT_EQ(config->CondList[1].State, HeroCondState::Normal);
    EXPECT_TRUE(config->CondList[1].BagTypeList.empty());

    test::LogCapture log;
    EXPECT_FALSE(LocalData_Stage::GetHeroStageCondConfig(8));
    EXPECT_TRUE(log.Contains("HeroStageCond_8"));
    EXPECT_FALSE(LocalData_Stage::GetHeroStageCondConfig(9));
}

// Texts come from the shipped localization table.
class HeroCondTextTest : public test::GameTest {
  protected:
    // Creates a GameCtl whose Stage has the given type. GetHeroCondInfo takes no stage argument
    // and its answer changes with this setup, so call Play before expecting a text.
    void Play(StageType type) {
        auto* game = engine::GameObject::Create("Game")->AddComponent<GameCtl>();
        game->Stage = std::make_shared<Stage>();
        game->Stage->Type = type;
    }
    static HeroStageSingleCond Cond(HeroStageCondType type, HeroStageCondSubType sub,
                                    std::vector<BagType> bags = {}, int ball = 0, std::string value = "") {
        HeroStageSingleCond cond;
        cond.CondType = type;
        cond.SubType = sub;
        cond.BagTypeList = std::move(bags);
        cond.BallNumber = ball;
        cond.Value = std::move(value);
        return cond;
    }
};

TEST_F(HeroCondTextTest, TextsOfConditionsDuringAHeroStage) {
    // Stops here if the localization table is not available, instead of letting every case below
    // fail with a misleading text mismatch.
    ASSERT_TRUE(LocalizationManager::Instance().GetText("at will bag"));
    using T = HeroStageCondType;
    using S = HeroStageCondSubType;
    // Four pockets are listed one by one in the text, whereas all six collapse into the wording
    // for any pocket. An empty list reads as any pocket too.
    const std::vector<BagType> four{BagType::LeftTop, BagType::Top, BagType::Bottom, BagType::RightBottom};
    const std::vector<BagType> six{BagType::LeftTop,    BagType::Top,    BagType::RightTop,
                                   BagType::LeftBottom, BagType::Bottom, BagType::RightBottom};
    // Value is filled in as the count, but #BAG and #BALL stay in the returned text as
    // placeholders. Ball number 0 in NotMoveBall selects the cue ball wording. Type and subtype
    // combinations without a text yield the literal string "None", which differs from the empty
    // result outside a hero stage.
    const std::pair<HeroStageSingleCond, std::string> cases[] = {
        {Cond(T::IntoBag, S::AllBall, four, 0, "2"), "打进2颗目标球到#BAG、#BAG、#BAG、#BAG"},
        {Cond(T::IntoBag, S::AllBall, six, 0, "2"), "打进2颗目标球到任意球袋"},
        {Cond(T::IntoBag, S::AnyPure, {}, 0, "1"), "打进1颗全色球到任意球袋"},
        {Cond(T::FirstIntoBag, S::OneBall, {BagType::Top}, 3), "第一杆将#BALL打进#BAG"},
        {Cond(T::NotMoveBall, S::OneBall, {}, 0), "不要移动白球"},
        {Cond(T::NotMoveBall, S::OneBall, {}, 5), "不要移动#BALL"},
        {Cond(T::NoCollisionEdge, S::OneBall, {}, 4), "#BALL不碰库边"},
        {Cond(T::NoCollisionObstacle, S::AllBall), "所有球不碰障碍物"},
        {Cond(T::Win, S::None), "赢得本局"},
        {Cond(T::ManyBall, S::AnyFlower, {}, 0, "3"), "一杆打进3颗球"},
        {Cond(T::None, S::AllBall), "None"},
        {Cond(static_cast<T>(12), S::AllBall), "None"},
        {Cond(T::HollowBall, S::None), "None"},
        {Cond(T::RelayBall, static_cast<S>(5)), "None"},
    };
    Play(StageType::Hero);
    for (const auto& [cond, text] : cases)
        EXPECT_EQ(LocalData_Stage::GetHeroCondInfo(cond), text) << static_cast<int>(cond.CondType);
}

TEST_F(HeroCondTextTest, NoTextOutsideAHeroStage) {
    // The first check has to run before Play, since it covers the state in which this test has
    // created no GameCtl. The second covers a game whose stage has another type.
    auto cond = Cond(HeroStageCondType::Win, HeroStageCondSubType::None);
    EXPECT_FALSE(LocalData_Stage::GetHeroCondInfo(cond));
    Play(StageType::NormalThreeStar);
    EXPECT_FALSE(LocalData_Stage::GetHeroCondInfo(cond));
}

TEST_F(StageConfigTest, ThreeStarTasksByPositionNotById) {
    // Row 1 carries stageID 9 and row 2 carries stageID 1, so a lookup by id would return the
    // wrong row. Positions count from 1, which makes 0 and 3 out of range for two rows.
    root.PutAsset("Json/StageConfig/NormalStarStage/normalStarCondConfig.json",
                  R"([{"stageID":9,"task1":"1","task2":"2,3","task3":"3"},{"stageID":1,"task1":"3"}])");
    auto& data = LocalData_NormalStar::Instance();
    EXPECT_TRUE(data.GetNormalStarListConfig().empty());
    data.Init();
    ASSERT_TRUE(data.GetNormalStarListConfig(1));
    EXPECT_EQ(data.GetNormalStarListConfig(1)->stageID, 9);
    EXPECT_EQ(data.GetNormalStarListConfig(1)->task2, "2,3");
    EXPECT_EQ(data.GetNormalStarListConfig(2)->task1, "3");
    EXPECT_EQ(data.GetNormalStarListConfig(0), nullptr);
    EXPECT_EQ(data.GetNormalStarListConfig(3), nullptr);
}

TEST_F(StageConfigTest, BossLookups) {
    // ID 10001 appears twice: the list keeps all three rows, while the lookup by ID keeps the
    // first, hence sizes 3 and 2 below.
    root.PutAsset(
        "Json/L_BossConfig.json",
        R"([{"ID":10001,"StageShow":"first","StageType":30,"StageID":1,"StarRewardList":["100=200","100=500","200=5"]},)"
        R"({"ID":10001,"StageShow":"second"},{"ID":10002,"StageType":40,"StageID":1,"StarRewardList":["100=1","oops"]}])");
    // List 101 is empty, so finding the last boss must cope with a list that has none. Boss 10003
    // has no config row, yet it still counts as last because only these lists matter.
    root.PutAsset("Json/L_BossListConfig.json",
                  R"([{"ID":100,"BossIDList":[10001,10002]},{"ID":101,"BossIDList":[]},)"
                  R"({"ID":102,"BossIDList":[10002,10003]}])");
    // The rows are out of ID order so that file order and ID order can be told apart in the chest
    // lookups at the end.
    root.PutAsset(
        "Json/L_BossChestConfig.json",
        R"([{"ID":2,"NeedStar":6},{"ID":1,"NeedStar":3,"RewardItemArr":"100=500"},{"ID":3,"NeedStar":9}])");
    auto& boss = LocalData_Boss::Instance();
    boss.Init();

    EXPECT_EQ(boss.bossConfigList.size(), 3u);
    ASSERT_TRUE(boss.GetBossConfig(10001));
    EXPECT_EQ(boss.GetBossConfig(10001)->StageShow, "first");
    EXPECT_EQ(boss.GetBossConfig(10002)->StageType, StageType::Ring);
    EXPECT_EQ(boss.GetBossConfig(9), nullptr);
    EXPECT_EQ(boss.GetBossConfigDict().size(), 2u);

    const auto& first = *boss.GetBossConfig(10001);
    // Stars count from 1 and index StarRewardList, so with three entries 0 and 4 are out of range
    // and 2 selects "100=500".
    EXPECT_FALSE(first.GetBossStarReward(0));
    EXPECT_FALSE(first.GetBossStarReward(4));
    auto two = first.GetBossStarReward(2);
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 1u);
    EXPECT_EQ((*two)[0].Key, 100);
    EXPECT_EQ((*two)[0].Value, 500);
    // Starts after the out-of-range checks above so that their output is not counted. The two
    // errors belong to star 2, whose entry "oops" does not parse, and star 3, which is past the
    // two entries.
    test::LogCapture log;
    EXPECT_FALSE(boss.GetBossConfig(10002)->GetBossStarReward(2));
    EXPECT_FALSE(boss.GetBossConfig(10002)->GetBossStarReward(3));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

    EXPECT_EQ(boss.GetBossListConfig(101)->BossIDList.size(), 0u);
    EXPECT_EQ(boss.GetBossListConfig(103), nullptr);
    EXPECT_EQ(boss.GetAllBossListConfig().size(), 3u);
    // Being last in any one list is enough: 10002 ends list 100 although it opens list 102. 10004
    // is in no list and gives false.
    EXPECT_TRUE(boss.BossIsLast(10002));
    EXPECT_TRUE(boss.BossIsLast(10003));
    EXPECT_FALSE(boss.BossIsLast(10001));
    EXPECT_FALSE(boss.BossIsLast(10004));

    // -1 yields the first row of the file, ID 2, not the lowest ID. From 1 the answer is also 2,
    // although the row after ID 1 in the file is 3. From the highest ID onwards there is no next
    // chest.
    EXPECT_EQ(boss.GetNextBossChestConfig(-1)->ID, 2);
    EXPECT_EQ(boss.GetNextBossChestConfig(1)->ID, 2);
    EXPECT_EQ(boss.GetNextBossChestConfig(2)->ID, 3);
    EXPECT_EQ(boss.GetNextBossChestConfig(3), nullptr);
    EXPECT_EQ(boss.GetNextBossChestConfig(5), nullptr);
}

TEST_F(StageConfigTest, ConstellationRowsByPosition) {
    // Positions count from 1 here as well, so 2 is the last valid index and both 0 and 3 give
    // null.
    root.PutAsset("Json/StageConfig/Constellation/constellation.json",
                  R"([{"id":1,"name":"a","taini":"t1"},{"id":2,"name":"b","taini":"t2"}])");
    auto& data = LocalData_Constellation::Instance();
    data.Init();
    ASSERT_EQ(data.GetAllConstellationListConfig().size(), 2u);
    EXPECT_EQ(data.GetConstellationListConfig(2)->taini, "t2");
    EXPECT_EQ(data.GetConstellationListConfig(0), nullptr);
    EXPECT_EQ(data.GetConstellationListConfig(3), nullptr);
}

TEST_F(StageConfigTest, AMissingOrUnreadableTableLeavesItsSingletonEmpty) {
    // The boss table is present but malformed, while the star and constellation tables are absent,
    // so both kinds of failure go through Init. Lookups afterwards must return null instead of
    // failing.
    root.PutAsset("Json/L_BossConfig.json", "{not json");
    // Must exist before the Init calls, because the load failures are logged there.
    test::LogCapture log;
    LocalData_Boss::Instance().Init();
    LocalData_NormalStar::Instance().Init();
    LocalData_Constellation::Instance().Init();
    EXPECT_TRUE(LocalData_Boss::Instance().bossConfigList.empty());
    EXPECT_EQ(LocalData_Boss::Instance().GetNextBossChestConfig(-1), nullptr);
    EXPECT_EQ(LocalData_NormalStar::Instance().GetNormalStarListConfig(1), nullptr);
    EXPECT_EQ(LocalData_Constellation::Instance().GetConstellationListConfig(1), nullptr);
    EXPECT_FALSE(log.lines.empty());
}

}  // namespace
