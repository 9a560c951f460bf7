/*
 * Checks how LocalData_Video finds, parses and rejects the replay text of a stage. The tests put
 * JSON under a temporary asset root and then ask for the list by stage type and stage number, so
 * the path of the asset and the lookup have to agree. The parsed records are compared member by
 * member and then written back, and the two kinds of "no replays", an empty list and a null one,
 * are told apart.
 */
#include <gtest/gtest.h>

#include "core/Tools.h"
#include "hud/config/LocalData_Video.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempAssetRoot.h"

namespace {

// Member order and spellings such as 0.0 matter here, because the text is compared as a whole with
// what Tools::ToJson writes.
constexpr const char* kReplay =
    R"([{"StageID":4,"BoutOperateList":[{"PowValue":60,"PowDire":{"X":0.6,"Y":0.0,"Z":-0.8},"Point":{"X":0.2,"Y":-0.3},)"
    R"("BallList":[{"ID":0,"Number":0,"Point":{"X":-8.0,"Y":0.0,"Z":1.0},"Rotate":{"X":0.0,"Y":0.0,"Z":0.0},"IntoBag":false},)"
    R"({"ID":1,"Number":3,"Point":{"X":2.0,"Y":0.0,"Z":0.5},"Rotate":{"X":0.0,"Y":0.0,"Z":0.0},"IntoBag":true}]}]}])";

class VideoConfigTest : public test::GameTest {
  protected:
    test::TempAssetRoot root;
};

TEST_F(VideoConfigTest, ReplaysAreReadByStageTypeNameAndStageId) {
    EXPECT_EQ(LocalData_Video::GetVideoPath(StageType::Normal, 4), "Json/VideoConfig/Normal/Video_4");
    root.PutAsset("Json/VideoConfig/Normal/Video_4.json", kReplay);
    LocalData_Video::Instance().Init();
    auto list = LocalData_Video::GetVideoDataList(StageType::Normal, 4);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    const BoutOperate& shot = (*list)[0].BoutOperateList.at(0);
    EXPECT_EQ(shot.PowValue, 60);
    EXPECT_FLOAT_EQ(shot.PowDire.Z(), -0.8f);
    EXPECT_EQ(shot.Point, WholeDefine::Point2(0.2f, -0.3f));
    ASSERT_EQ(shot.BallList.size(), 2u);
    EXPECT_TRUE(shot.BallList[1]->IntoBag);
    // The record written back is the shipped text member for member.
    EXPECT_EQ(Tools::ToJson(*list), kReplay);
}

TEST_F(VideoConfigTest, AStageWithoutReplaysGivesAnEmptyListAndUnreadableTextNone) {
    test::LogCapture log;
    auto none = LocalData_Video::GetVideoDataList(StageType::Normal, 5);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
    // A missing asset is an ordinary case and logs nothing, while the cut-off JSON below gives
    // null and a log line naming the asset.
    EXPECT_TRUE(log.lines.empty());

    root.PutAsset("Json/VideoConfig/Normal/Video_6.json", R"([{"StageID":6,"BoutOperateList":[)");
    EXPECT_FALSE(LocalData_Video::GetVideoDataList(StageType::Normal, 6));
    EXPECT_TRUE(log.Contains("Video_6"));
}

}  // namespace
