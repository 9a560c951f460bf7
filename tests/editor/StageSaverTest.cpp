// The stage saver over the shipped stage files and a temporary data folder: the whole type written
// on the first save, four fields replaced in place, new stages appended whole, stable output.
#include <gtest/gtest.h>

#include <memory>

#include "editor/stage/StageSaver.h"
#include "engine/json/JsonSerialize.h"
#include "engine/storage/Files.h"
#include "stages/config/StageLoader.h"
#include "support/GameFixture.h"
#include "support/TempAssetRoot.h"
#include "support/TempDataFolder.h"

namespace {

// The ball's y is fixed at 0, so callers give only its place on the table, x and z.
std::shared_ptr<Ball> MakeBall(int id, int number, float x, float z) {
    auto ball = std::make_shared<Ball>();
    ball->ID = id;
    ball->Number = number;
    ball->Point = {x, 0, z};
    return ball;
}

// An edited layout: two balls, one obstacle, table 3, start pocket 4.
Stage Edited(int id, StageType type) {
    Stage stage;
    stage.StageID = id;
    // The type is the caller's choice so that it can differ from the type being saved into. The
    // first test uses this: it saves a Normal layout through a NormalThreeStar saver.
    stage.Type = type;
    stage.BallList = Stage::BallRecords{MakeBall(0, 0, -5, 1), MakeBall(1, 9, 6.5f, -2)};
    auto obstacle = std::make_shared<Obstacle>();
    obstacle->ID = 1;
    obstacle->Type = ObstacleType::Cube;
    obstacle->X = 2;
    obstacle->Rotate = {0, 45, 0};
    stage.ObstacleList = Stage::ObstacleRecords{obstacle};
    stage.TableID = 3;
    stage.StartBagReward = BagType::Bottom;
    return stage;
}

// When nothing can be loaded for the type the result is an empty list, so a test fails at its size
// check instead of reading an empty optional.
StageLoader::StageList Saved(StageType type) {
    return StageLoader().LoadStagesFromData(type).value_or(StageLoader::StageList{});
}

class StageSaverTest : public test::GameTest {
  protected:
    // gtest builds a new fixture object for each test, so each one has its own folder and its
    // first save starts with nothing saved by another.
    test::TempDataFolder folder;
};

TEST_F(StageSaverTest, TheFirstSaveWritesTheWholeTypeWithTheStageChangedInPlace) {
    const auto type = StageType::NormalThreeStar;
    auto shipped = *StageLoader().LoadStagesFromJson(type);
    // The fifth stage has neighbours on both sides, so a stage that moved or spilled into another
    // would show.
    const int id = shipped[4]->StageID;
    ASSERT_TRUE(StageSaver(type).SaveStage(Edited(id, StageType::Normal)));

    auto saved = Saved(type);
    ASSERT_EQ(saved.size(), shipped.size());
    // The same ids in the same order prove a replacement in place; removing the stage and
    // appending it again would keep the size but shift the ids from index 4 on.
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(saved[i]->StageID, shipped[i]->StageID);
    const auto& stage = *saved[4];
    EXPECT_EQ(stage.Type, StageType::NormalThreeStar);  // only the four fields are taken
    ASSERT_EQ(stage.BallList->size(), 2u);
    EXPECT_EQ((*stage.BallList)[1]->Number, 9);
    EXPECT_FLOAT_EQ((*stage.BallList)[1]->Point.X(), 6.5f);
    ASSERT_EQ(stage.ObstacleList->size(), 1u);
    EXPECT_EQ((*stage.ObstacleList)[0]->Type, ObstacleType::Cube);
    EXPECT_EQ(stage.TableID, 3);
    EXPECT_EQ(stage.StartBagReward, BagType::Bottom);
    // Its neighbours are the shipped ones.
    EXPECT_EQ(engine::ToJson(*saved[3]), engine::ToJson(*shipped[3]));
    EXPECT_EQ(StageSaver(type).GetFilePath(), "NormalThreeStarStages.json");
}

TEST_F(StageSaverTest, ANewStageIsAppendedWholeThenReplacedInPlaceAndUnchangedSavesAreIdentical) {
    const auto type = StageType::NormalThreeStar;
    auto shipped = *StageLoader().LoadStagesFromJson(type);
    // The id after the last one makes this save an append; the size check below, one more than
    // shipped, would fail if the id were already in the list.
    const int id = shipped.back()->StageID + 1;
    Stage fresh = Edited(id, StageType::NormalThreeStar);
    ASSERT_TRUE(StageSaver(type).SaveStage(fresh));
    auto saved = Saved(type);
    ASSERT_EQ(saved.size(), shipped.size() + 1);
    EXPECT_EQ(saved.back()->StageID, id);
    // Comparing the whole JSON covers the id and type as well, which a replacement leaves as they
    // were.
    EXPECT_EQ(engine::ToJson(*saved.back()), engine::ToJson(fresh));

    // The id now exists among the saved stages, so this save takes the replacing path: the table
    // goes from 3 to 5, the balls from two to one, and the list must not grow again.
    fresh.TableID = 5;
    fresh.BallList->pop_back();
    ASSERT_TRUE(StageSaver(type).SaveStage(fresh));
    saved = Saved(type);
    ASSERT_EQ(saved.size(), shipped.size() + 1);
    EXPECT_EQ(saved.back()->TableID, 5);
    EXPECT_EQ(saved.back()->BallList->size(), 1u);

    const auto file = folder.File("NormalThreeStarStages.json");
    const auto first = engine::Files::ReadAllText(file);
    // Nothing has changed since the last save, so the rewritten file must match the earlier text
    // exactly.
    ASSERT_TRUE(StageSaver(type).SaveStage(fresh));
    EXPECT_EQ(engine::Files::ReadAllText(file), first);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->find("$type"), std::string::npos);  // plain JSON
}

TEST_F(StageSaverTest, ATypeWithoutShippedStagesKeepsItsSavedOnesAndUnsavedTypesAreRefused) {
    test::TempAssetRoot root;  // no shipped stage files at all
    ASSERT_TRUE(StageSaver(StageType::Ring).SaveStage(Edited(1, StageType::Ring)));
    // The second save has to start from the saved list, as there is no shipped one to start from;
    // otherwise stage 1 would be lost when 7 is written.
    ASSERT_TRUE(StageSaver(StageType::Ring).SaveStage(Edited(7, StageType::Ring)));
    auto saved = Saved(StageType::Ring);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]->StageID, 1);
    EXPECT_EQ(saved[1]->StageID, 7);

    // A refusal shows only as a false return. A saver built without a type is refused too, even
    // for a stage that carries a valid type of its own.
    EXPECT_FALSE(StageSaver(StageType::Constellation).SaveStage(Edited(1, StageType::Constellation)));
    EXPECT_FALSE(StageSaver().SaveStage(Edited(1, StageType::Normal)));
}

}  // namespace
