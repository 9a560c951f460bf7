// The stage-merge tool: chosen stages of several stage files, in list order, renumbered, written
// through the stage record.
#include <gtest/gtest.h>

#include "core/Tools.h"
#include "data/io/SaveHelper.h"
#include "engine/core/GameObject.h"
#include "stages/config/MergeJson.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempAssetRoot.h"

namespace {

// Merges stages picked from several JSON files into one output file and reads that file back. The
// test writes its inputs into a temporary asset root, fills the component's paths and pick list,
// and lets one frame run the merge.
class MergeJsonTest : public test::GameTest {
  protected:
    test::TempAssetRoot assets;
};

TEST_F(MergeJsonTest, ChosenStagesInListOrderRenumberedWithEveryMemberOfTheRecord) {
    assets.PutAsset("Json/StageConfig/A.json",
                    R"([{"StageID":3,"TableID":2,"BallList":[{"ID":1,"Number":5}]},{"StageID":4}])");
    assets.PutAsset("Json/StageConfig/B.json", R"([{"Extra":"dropped","TableID":5,"StageID":7,"Type":30}])");
    auto* merge = engine::GameObject::Create("Merge")->AddComponent<MergeJson>();
    merge->file1Path = "Json/StageConfig/A";
    merge->file2Path = "Json/StageConfig/B";
    // Stage 7 becomes 1 and stage 3 becomes 2. The absent 99 is logged and uses up no number, and
    // FILE3, which has no path here, adds nothing.
    merge->list = {{MergeJson::FileSelect::FILE2, 7},
                   {MergeJson::FileSelect::FILE1, 3},
                   {MergeJson::FileSelect::FILE1, 99},
                   {MergeJson::FileSelect::FILE3, 1}};
    EXPECT_EQ(merge->GetFilePath(MergeJson::FileSelect::FILE2), "Json/StageConfig/B");
    test::LogCapture log;
    Frame(0.02f);
    EXPECT_TRUE(log.Contains("stage1 = null 99"));

    auto saved = SaveHelper<MergeJson::StageList>().LoadFromJsonFile(MergeJson::OutputFile);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->size(), 2u);
    // Members missing from the input come out as null or 0, and Extra, unknown to the record, is
    // gone.
    EXPECT_EQ(
        Tools::ToJson(*(*saved)[0]),
        R"({"StageID":1,"Type":30,"BallList":null,"StartBagReward":0,"ObstacleList":null,"TableID":5})");
    // The ball gave just ID and Number, so its point and rotation are written as zeros.
    EXPECT_EQ(
        Tools::ToJson(*(*saved)[1]),
        R"({"StageID":2,"Type":0,"BallList":[{"ID":1,"Number":5,"Point":{"X":0.0,"Y":0.0,"Z":0.0},)"
        R"("Rotate":{"X":0.0,"Y":0.0,"Z":0.0},"IntoBag":false}],"StartBagReward":0,"ObstacleList":null,)"
        R"("TableID":2})");
}

}  // namespace
