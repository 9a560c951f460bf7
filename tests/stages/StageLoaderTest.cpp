/*
 * Checks how StageLoader merges the shipped stages with those saved in the data folder, in
 * development and release mode. The fixture puts a shipped Normal file into a temporary root; a
 * test adds its own files and then builds a loader, which reads them while it is constructed, so
 * files have to be in place first. Layouts are told apart by the x of the first ball. Where the
 * result alone can't show what happened, captured log lines reveal parses, refusals and failures.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "stages/config/StageLoader.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempAssetRoot.h"

namespace {

using Mode = StageLoader::LoadMode;

// One stage object whose cue ball stands at x = marker, so a test can tell layouts apart.
std::string StageText(int id, int type, float marker, int table = 1, int bag = 0) {
    // std::to_string writes a float with six decimals, so marker 33 becomes 33.000000. Small whole
    // markers survive this exactly, which lets the tests compare them with EXPECT_EQ. The ball
    // leaves out Rotate and IntoBag and relies on their defaults.
    return "{\"StageID\":" + std::to_string(id) + ",\"Type\":" + std::to_string(type) +
           ",\"BallList\":[{\"ID\":0,\"Number\":0,\"Point\":{\"X\":" + std::to_string(marker) +
           ",\"Y\":0,\"Z\":0}}],\"StartBagReward\":" + std::to_string(bag) +
           ",\"ObstacleList\":null,\"TableID\":" + std::to_string(table) + "}";
}

// The text is longer than one character only after the first entry, so commas fall between entries
// and an empty list gives []. Entries are pasted in unchanged, which lets a test pass a bare null.
std::string Array(std::initializer_list<std::string> stages) {
    std::string text = "[";
    for (const auto& s : stages)
        text += (text.size() > 1 ? "," : "") + s;
    return text + "]";
}

// The stage needs a present, non-empty BallList, as StageText produces; neither is checked here.
float Marker(const std::shared_ptr<Stage>& stage) {
    return (*stage->BallList)[0]->Point.X();
}

// GoogleTest builds a new fixture for each test, so saved files don't carry over from one to the
// next. Shipped stages 1 to 3 have markers equal to their ids, so any other marker shows that a
// saved layout was taken.
class StageLoaderTest : public test::GameTest {
  protected:
    StageLoaderTest() {
        root.PutAsset("Json/StageConfig/Normal/Stages.json",
                      Array({StageText(1, 10, 1), StageText(2, 10, 2), StageText(3, 10, 3)}));
    }
    test::TempAssetRoot root;
};

TEST_F(StageLoaderTest, FilesOfEachType) {
    // Shipped paths come without the .json extension while saved names include it. Neither can be
    // derived from the other: the folder NormalStarStage goes with NormalThreeStarStages.json.
    const std::tuple<StageType, const char*, const char*> cases[] = {
        {StageType::Normal, "Json/StageConfig/Normal/Stages", "Stages.json"},
        {StageType::Special, "Json/StageConfig/Special/Stages", "SpecialStages.json"},
        {StageType::Hero, "Json/StageConfig/Hero/Stages", "HeroStages.json"},
        {StageType::Ring, "Json/StageConfig/Ring/Stages", "RingStages.json"},
        {StageType::Constellation, "Json/StageConfig/Constellation/Stages", ""},
        {StageType::Hard, "", ""},
        {StageType::AI, "Json/StageConfig/AIStage/Stages", "AIStages.json"},
        {StageType::NormalThreeStar, "Json/StageConfig/NormalStarStage/Stages", "NormalThreeStarStages.json"},
        {StageType::RewardStage, "Json/StageConfig/RewardStage/Stages", "RewardStageStages.json"},
        {static_cast<StageType>(55), "", ""},
    };
    for (auto [type, shipped, saved] : cases) {
        EXPECT_EQ(StageLoader::GetJsonFilePath(type), shipped) << static_cast<int>(type);
        EXPECT_EQ(StageLoader::GetDataFilePath(type), saved) << static_cast<int>(type);
    }
}

TEST_F(StageLoaderTest, WithoutASavedFileTheShippedStagesComeInFileOrder) {
    root.PutAsset("Json/StageConfig/NormalStarStage/Stages.json",
                  Array({StageText(4, 80, 4), StageText(2, 80, 2), StageText(9, 80, 9)}));
    StageLoader loader(StageType::NormalThreeStar, Mode::DEVELOPMENT);
    ASSERT_TRUE(loader.stageList);
    ASSERT_EQ(loader.GetStagesTotalCount(), 3);
    EXPECT_EQ((*loader.stageList)[0]->StageID, 4);
    EXPECT_EQ((*loader.stageList)[2]->StageID, 9);
    // Lookup goes by StageID, not by position: the ids are 4, 2, 9, so 2 finds the second entry
    // and 5 finds nothing.
    ASSERT_TRUE(loader.GetStage(2));
    EXPECT_EQ(Marker(loader.GetStage(2)), 2.0f);
    EXPECT_EQ(loader.GetStage(5), nullptr);
    EXPECT_EQ(loader.GetStagesCountFromJsonPath(), 3);
    // Without a saved file the count is 0 and dataStages stays unset, rather than holding an empty
    // list.
    EXPECT_EQ(loader.GetStagesCountFromDataPath(), 0);
    EXPECT_FALSE(loader.dataStages);
}

TEST_F(StageLoaderTest, DevelopmentModeTakesTheSavedLayoutAndKeepsTheShippedIdTypeAndPlace) {
    const std::string none = "\"ObstacleList\":null";
    // The saved entry differs from the shipped one in type (20 against 10), marker, table and bag,
    // so each check below shows which side won.
    std::string saved = StageText(3, 20, 33, 4, 5);
    // This relies on StageText writing exactly this member text. If it didn't, find would return
    // npos and replace would throw.
    saved.replace(saved.find(none), none.size(), R"("ObstacleList":[{"ID":1,"Type":4,"X":2.5,"Z":-1}])");
    root.PutSaved("Stages.json", Array({saved}));
    StageLoader loader(StageType::Normal, Mode::DEVELOPMENT);
    ASSERT_EQ(loader.GetStagesTotalCount(), 3);
    auto stage = (*loader.stageList)[2];
    EXPECT_EQ(stage->StageID, 3);
    EXPECT_EQ(stage->Type, StageType::Normal);
    EXPECT_EQ(Marker(stage), 33.0f);
    EXPECT_EQ(stage->TableID, 4);
    EXPECT_EQ(stage->StartBagReward, BagType::RightBottom);
    ASSERT_TRUE(stage->ObstacleList.has_value());
    ASSERT_EQ(stage->ObstacleList->size(), 1u);
    EXPECT_EQ((*stage->ObstacleList)[0]->Type, ObstacleType::Cube);
    // The shipped record itself was changed; the stages around it kept their layouts.
    EXPECT_EQ(Marker((*loader.stageList)[1]), 2.0f);
    EXPECT_EQ(stage, (*loader.jsonStages)[2]);
}

TEST_F(StageLoaderTest, ReleaseModeLeavesShippedStagesAlone) {
    root.PutSaved("Stages.json", Array({StageText(3, 10, 33, 4)}));
    StageLoader loader(StageType::Normal, Mode::RELEASE);
    ASSERT_EQ(loader.GetStagesTotalCount(), 3);
    EXPECT_EQ(Marker(loader.GetStage(3)), 3.0f);
    EXPECT_EQ(loader.GetStage(3)->TableID, 1);
}

TEST_F(StageLoaderTest, SavedStagesWithNewIdsAreAppendedInEitherMode) {
    root.PutSaved("Stages.json", Array({StageText(10, 10, 10), StageText(2, 10, 22), StageText(11, 10, 11)}));
    // Ids 10 and 11 are new and join the 3 shipped stages, giving 5, while id 2 only matters as an
    // override. Getting 5 again in the second pass also shows that the first loader's additions
    // did not stay behind.
    for (Mode mode : {Mode::DEVELOPMENT, Mode::RELEASE}) {
        StageLoader loader(StageType::Normal, mode);
        ASSERT_EQ(loader.GetStagesTotalCount(), 5);
        EXPECT_EQ((*loader.stageList)[3]->StageID, 10);
        EXPECT_EQ((*loader.stageList)[4]->StageID, 11);
        EXPECT_EQ(Marker(loader.GetStage(2)), mode == Mode::DEVELOPMENT ? 22.0f : 2.0f);
        EXPECT_EQ(loader.GetStagesCountFromDataPath(), 3);
    }
}

TEST_F(StageLoaderTest, TwoSavedStagesWithOneNewIdGiveOneStage) {
    root.PutSaved("Stages.json", Array({StageText(12, 10, 12), StageText(12, 10, 120)}));
    StageLoader development(StageType::Normal, Mode::DEVELOPMENT);
    ASSERT_EQ(development.GetStagesTotalCount(), 4);
    // In development the second entry overrides the one just appended, so 120 wins; release never
    // overrides, so the first entry's 12 stays. Both end with 3 + 1 stages.
    EXPECT_EQ(Marker(development.GetStage(12)), 120.0f);
    StageLoader release(StageType::Normal, Mode::RELEASE);
    ASSERT_EQ(release.GetStagesTotalCount(), 4);
    EXPECT_EQ(Marker(release.GetStage(12)), 12.0f);
}

TEST_F(StageLoaderTest, ConstellationStagesAreNeverOverriddenAndHardHasNone) {
    root.PutAsset("Json/StageConfig/Constellation/Stages.json", Array({StageText(1, 50, 1)}));
    root.PutSaved("ConstellationStages.json", Array({StageText(1, 50, 99)}));
    StageLoader constellation(StageType::Constellation, Mode::DEVELOPMENT);
    ASSERT_EQ(constellation.GetStagesTotalCount(), 1);
    EXPECT_EQ(Marker(constellation.GetStage(1)), 1.0f);

    // Capturing starts after the Constellation loader, so the empty log speaks for Hard alone: a
    // type without stages is not reported as an error.
    test::LogCapture log;
    StageLoader hard(StageType::Hard, Mode::DEVELOPMENT);
    EXPECT_FALSE(hard.stageList);
    EXPECT_EQ(hard.GetStagesTotalCount(), 0);
    EXPECT_EQ(hard.GetStage(1), nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(StageLoaderTest, AShippedTextThatDoesNotParseGivesNoStagesEvenWithASavedFile) {
    root.PutAsset("Json/StageConfig/Hero/Stages.json", "[{\"StageID\":1,");
    root.PutSaved("HeroStages.json", Array({StageText(1, 30, 1)}));
    test::LogCapture log;
    StageLoader loader(StageType::Hero, Mode::DEVELOPMENT);
    EXPECT_FALSE(loader.stageList);
    EXPECT_EQ(loader.GetStagesTotalCount(), 0);
    EXPECT_EQ(loader.GetStage(1), nullptr);
    // The saved file is still read and counted, but its stage does not stand in for the shipped
    // list that failed.
    EXPECT_EQ(loader.GetStagesCountFromDataPath(), 1);
    EXPECT_TRUE(log.Contains("Json/StageConfig/Hero/Stages"));
}

TEST_F(StageLoaderTest, ACorruptSavedFileIsLoggedAndMovedAsideAndTheShippedListIsUsed) {
    // A truncated array, an object where an array belongs, a byte order mark before an id of the
    // wrong type, and bare whitespace must all be handled alike.
    const std::string corrupt[] = {"[{\"StageID\":3,\"BallList\":[", "{\"StageID\":3}",
                                   "\xEF\xBB\xBF[{\"StageID\":\"x\"}]", " \n"};
    for (const std::string& text : corrupt) {
        root.PutSaved("Stages.json", text);
        test::LogCapture log;
        StageLoader loader(StageType::Normal, Mode::DEVELOPMENT);
        ASSERT_EQ(loader.GetStagesTotalCount(), 3) << text;
        EXPECT_EQ(Marker(loader.GetStage(3)), 3.0f);
        EXPECT_FALSE(loader.dataStages);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << text;
        EXPECT_TRUE(log.Contains("Stages.json"));

        EXPECT_FALSE(engine::Files::Exists(root.Saved("Stages.json")));
        // The new name ends in a varying part, hence the pattern. The content must be kept byte
        // for byte, byte order mark included.
        auto aside = engine::Files::ListFiles(root.folder.Path(), "Stages.json.unreadable-*");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(engine::Files::ReadAllBytes(aside[0]), text);
        // Removed so that the next pass again finds exactly one file set aside.
        std::filesystem::remove(aside[0]);
    }
}

TEST_F(StageLoaderTest, NullEntriesInAFileAreSkipped) {
    root.PutSaved("Stages.json",
                  "[null,{\"StageID\":3,\"BallList\":[null,{\"Number\":5}],\"ObstacleList\":[null]}]");
    StageLoader loader(StageType::Normal, Mode::DEVELOPMENT);
    ASSERT_EQ(loader.GetStagesCountFromDataPath(), 1);
    auto stage = loader.GetStage(3);
    ASSERT_EQ(stage->BallList->size(), 1u);
    EXPECT_EQ((*stage->BallList)[0]->Number, 5);
    // The only obstacle entry was null, so the list ends up present but empty, not absent.
    EXPECT_TRUE(stage->ObstacleList->empty());
}

// Each file is parsed once per change (a parse logs its null entry); every loader has stages of its own.
TEST_F(StageLoaderTest, AFileIsReadOncePerChangeAndEachLoaderOwnsItsStages) {
    root.PutSaved("Stages.json", Array({"null", StageText(3, 10, 30)}));
    test::LogCapture log;
    StageLoader first(StageType::Normal, Mode::DEVELOPMENT);
    (*first.GetStage(3)->BallList)[0]->Point.SetX(-1);
    StageLoader second(StageType::Normal, Mode::DEVELOPMENT);
    // Still one warning after two loaders, so the second did not parse the file again. Its marker
    // is 30 although the first loader's ball was moved to -1, so the stages are not shared.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(Marker(second.GetStage(3)), 30.0f);

    // 30 becomes 31, so the new text has the same length as the old one and a check of file size
    // alone would miss the change.
    root.PutSaved("Stages.json", Array({"null", StageText(3, 10, 31)}));
    StageLoader edited(StageType::Normal, Mode::DEVELOPMENT);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_EQ(Marker(edited.GetStage(3)), 31.0f);
}

TEST_F(StageLoaderTest, ASingleSavedFileStaysInsideTheDataFolder) {
    root.PutSaved("Edited.json", Array({StageText(5, 30, 5)}));
    StageLoader loader("Edited.json", Mode::DEVELOPMENT);
    ASSERT_EQ(loader.GetStagesTotalCount(), 1);
    EXPECT_FALSE(loader.jsonStages);

    // A name that climbs out of the folder and an absolute path must both leave the list unset and
    // log the refusal.
    for (const char* refused : {"../Edited.json", "/etc/passwd", ""}) {
        test::LogCapture log;
        StageLoader outside(refused, Mode::DEVELOPMENT);
        EXPECT_FALSE(outside.stageList) << refused;
        EXPECT_TRUE(log.Contains("refused")) << refused;
    }
}

TEST_F(StageLoaderTest, AnEmptyLoaderLoadsOnRequest) {
    StageLoader loader;
    EXPECT_FALSE(loader.stageList);
    loader.mode = Mode::DEVELOPMENT;
    auto stages = loader.LoadStages(StageType::Normal);
    ASSERT_TRUE(stages);
    EXPECT_EQ(stages->size(), 3u);
    EXPECT_TRUE(StageLoader::HasStage(*stages, 2));
    EXPECT_FALSE(StageLoader::HasStage(*stages, 4));
}

}  // namespace
