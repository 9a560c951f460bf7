/*
 * Checks that the AI level table loads from a JSON asset and that its rows are looked up by
 * position counted from 1. Each test puts its asset in place before calling Init, which does the
 * loading.
 */
#include <gtest/gtest.h>

#include "ai/config/LocalData_AI.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempAssetRoot.h"

namespace {

class AIConfigTest : public test::GameTest {
  protected:
    test::TempAssetRoot root;
};

TEST_F(AIConfigTest, RowsAreFoundByPositionNotById) {
    // The ids 7 and 1 differ from positions 1 and 2, so a lookup of 1 by id would return the wrong
    // row.
    root.PutAsset("Json/StageConfig/AIStage/AILevel.json",
                  R"([{"id":7,"stageID":3,"level":1,"bossIcon":"Textures/AI/a","CueID":"4","task1":"1,5"},)"
                  R"({"id":1,"stageID":1,"level":2,"bossName":"b"}])");
    auto& ai = LocalData_AI::Instance();
    // The instance is shared, so this also needs no rows left over from another test.
    EXPECT_TRUE(ai.GetAILevelListConfig().empty());
    ai.Init();
    ASSERT_EQ(ai.GetAILevelListConfig().size(), 2u);
    auto first = ai.GetAILevelListConfig(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, 7);
    EXPECT_EQ(first->stageID, 3);
    EXPECT_EQ(first->bossIcon, "Textures/AI/a");
    EXPECT_EQ(first->CueID, "4");
    EXPECT_EQ(ai.GetAILevelListConfig(2)->bossName, "b");
    // Positions just outside 1 to 2, and a negative one, give null.
    EXPECT_EQ(ai.GetAILevelListConfig(0), nullptr);
    EXPECT_EQ(ai.GetAILevelListConfig(3), nullptr);
    EXPECT_EQ(ai.GetAILevelListConfig(-1), nullptr);
}

TEST_F(AIConfigTest, AnUnreadableTableIsLoggedAndGivesNoRows) {
    // The id is text where a number is expected.
    root.PutAsset("Json/StageConfig/AIStage/AILevel.json", R"([{"id":"one"}])");
    test::LogCapture log;
    LocalData_AI::Instance().Init();
    EXPECT_TRUE(LocalData_AI::Instance().GetAILevelListConfig().empty());
    EXPECT_TRUE(log.Contains("AILevel"));
}

}  // namespace
