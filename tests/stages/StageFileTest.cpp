/*
 * Takes stage lists from JSON to Stage objects with Tools::ToObject and back with Tools::ToJson,
 * and checks what survives the trip. One complete text is parsed, sampled, written out, compared
 * as a string and parsed again, and the helpers then compare the two object trees field by field.
 * Other tests feed partial text, an empty array, a newly built Stage and bare ball numbers. They
 * share only a constant text and stateless helpers, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "core/Tools.h"
#include "stages/config/Stage.h"

namespace {

using StageList = std::vector<std::shared_ptr<Stage>>;

// Every member set away from its default, one stage without obstacles.
constexpr const char* kFullFile =
    R"([{"StageID":7,"Type":30,"BallList":[{"ID":0,"Number":0,"Point":{"X":-8.5,"Y":0.0,"Z":1.25},)"
    R"("Rotate":{"X":0.0,"Y":0.0,"Z":0.0},"IntoBag":false},{"ID":4,"Number":12,"Point":{"X":3.0,"Y":0.1,"Z":-2.75},)"
    R"("Rotate":{"X":90.0,"Y":45.5,"Z":-30.0},"IntoBag":true}],"StartBagReward":4,"ObstacleList":[{"ID":2,"Type":3,)"
    R"("X":1.5,"Z":-4.0,"Rotate":{"X":10.0,"Y":135.0,"Z":5.0},"Scale":{"X":1.5,"Y":2.0,"Z":0.75}}],"TableID":3},)"
    R"({"StageID":8,"Type":30,"BallList":[{"ID":0,"Number":0,"Point":{"X":0.0,"Y":0.0,"Z":0.0},)"
    R"("Rotate":{"X":0.0,"Y":0.0,"Z":0.0},"IntoBag":false}],"StartBagReward":0,"ObstacleList":null,"TableID":1}])";

// Exact equality rather than a tolerance: in the round trip both points come from the same decimal
// text, so even a difference in the last digit counts as a loss.
void ExpectSamePoint(const WholeDefine::Point3& a, const WholeDefine::Point3& b) {
    EXPECT_EQ(a.X(), b.X());
    EXPECT_EQ(a.Y(), b.Y());
    EXPECT_EQ(a.Z(), b.Z());
}

// Sizes and presence are asserted because the indexing below would otherwise run past the shorter
// list or dereference an absent one. A failed ASSERT leaves only this helper, not the calling
// test. Plain members use EXPECT, so one run reports every difference.
void ExpectSameStages(const StageList& a, const StageList& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t s = 0; s < a.size(); ++s) {
        const Stage& x = *a[s];
        const Stage& y = *b[s];
        EXPECT_EQ(x.StageID, y.StageID);
        EXPECT_EQ(x.Type, y.Type);
        EXPECT_EQ(x.StartBagReward, y.StartBagReward);
        EXPECT_EQ(x.TableID, y.TableID);
        // Presence is compared before size, so an absent list and an empty one count as different.
        ASSERT_EQ(x.BallList.has_value(), y.BallList.has_value());
        if (x.BallList) {
            ASSERT_EQ(x.BallList->size(), y.BallList->size());
            for (size_t i = 0; i < x.BallList->size(); ++i) {
                const Ball& p = *(*x.BallList)[i];
                const Ball& q = *(*y.BallList)[i];
                EXPECT_EQ(p.ID, q.ID);
                EXPECT_EQ(p.Number, q.Number);
                ExpectSamePoint(p.Point, q.Point);
                ExpectSamePoint(p.Rotate, q.Rotate);
                EXPECT_EQ(p.IntoBag, q.IntoBag);
            }
        }
        ASSERT_EQ(x.ObstacleList.has_value(), y.ObstacleList.has_value());
        if (x.ObstacleList) {
            ASSERT_EQ(x.ObstacleList->size(), y.ObstacleList->size());
            for (size_t i = 0; i < x.ObstacleList->size(); ++i) {
                const Obstacle& p = *(*x.ObstacleList)[i];
                const Obstacle& q = *(*y.ObstacleList)[i];
                EXPECT_EQ(p.ID, q.ID);
                EXPECT_EQ(p.Type, q.Type);
                EXPECT_EQ(p.X, q.X);
                EXPECT_EQ(p.Z, q.Z);
                ExpectSamePoint(p.Rotate, q.Rotate);
                ExpectSamePoint(p.Scale, q.Scale);
            }
        }
    }
}

TEST(StageFile, ReadingAndWritingReproducesEveryMemberInOrder) {
    auto stages = Tools::ToObject<StageList>(kFullFile);
    ASSERT_TRUE(stages);
    ASSERT_EQ(stages->size(), 2u);
    const Stage& first = *(*stages)[0];
    // The file stores enumerators as numbers: 30 must read as Hero and, below, bag 4 as Bottom.
    // Renumbering an enumerator would change the meaning of stored files.
    EXPECT_EQ(first.Type, StageType::Hero);
    EXPECT_EQ(first.StartBagReward, BagType::Bottom);
    const Ball& striped = *(*first.BallList)[1];
    EXPECT_EQ(striped.Number, 12);
    EXPECT_TRUE(striped.IntoBag);
    EXPECT_FLOAT_EQ(striped.Rotate.Y(), 45.5f);
    const Obstacle& triangle = *(*first.ObstacleList)[0];
    EXPECT_EQ(triangle.Type, ObstacleType::Triangle);
    EXPECT_FLOAT_EQ(triangle.Scale.Z(), 0.75f);
    EXPECT_FALSE((*stages)[1]->ObstacleList.has_value());

    // The written text is the file itself: members in file order, no whitespace.
    std::string written = Tools::ToJson(*stages);
    // Comparing the whole string also pins the number format: 0.1 must come back without extra
    // digits, 0.0 must keep its decimal, and the absent list must come out as null again.
    EXPECT_EQ(written, kFullFile);
    auto again = Tools::ToObject<StageList>(written);
    ASSERT_TRUE(again);
    ExpectSameStages(*stages, *again);
}

TEST(StageFile, MissingMembersKeepTheirDefaultsAndMembersMayComeInAnyOrder) {
    auto stages = Tools::ToObject<StageList>(
        R"([{"TableID":2,"BallList":[{"Number":8},{"IntoBag":true,"ID":3}],"StageID":5,)"
        R"("ObstacleList":[{"Type":2,"Rotate":{"Y":30}}]},{"StageID":6}])");
    ASSERT_TRUE(stages);
    const Stage& stage = *(*stages)[0];
    EXPECT_EQ(stage.StageID, 5);
    EXPECT_EQ(stage.TableID, 2);
    EXPECT_EQ(static_cast<int>(stage.Type), 0);
    const Ball& black = *(*stage.BallList)[0];
    EXPECT_EQ(black.GetBallType(), BallType::Black);
    ExpectSamePoint(black.Point, WholeDefine::Point3(0, 0, 0));
    EXPECT_FALSE(black.IntoBag);
    const Obstacle& cigarette = *(*stage.ObstacleList)[0];
    ExpectSamePoint(cigarette.Scale, WholeDefine::Point3(1, 1, 1));
    // The text gives Rotate only a Y, and as the integer 30, so a partial point and a whole number
    // must both be accepted.
    EXPECT_FLOAT_EQ(cigarette.Rotate.Y(), 30.0f);
    // A stage without lists has them absent, not empty.
    EXPECT_FALSE((*stages)[1]->BallList.has_value());
    EXPECT_FALSE((*stages)[1]->ObstacleList.has_value());

    auto empty = Tools::ToObject<StageList>("[]");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(StageFile, BallKindFollowsFromTheNumber) {
    // Both ends of each range are listed, 1 and 7 for Pure, 9 and 15 for Flower, so a boundary
    // shifted by one fails here.
    const std::pair<int, BallType> cases[] = {{0, BallType::Main},   {1, BallType::Pure},
                                              {7, BallType::Pure},   {8, BallType::Black},
                                              {9, BallType::Flower}, {15, BallType::Flower}};
    for (auto [number, type] : cases) {
        Ball ball;
        ball.Number = number;
        EXPECT_EQ(ball.GetBallType(), type) << number;
    }
}

TEST(StageFile, ANewStageWritesAbsentListsAsNull) {
    EXPECT_EQ(Tools::ToJson(Stage()),
              R"({"StageID":0,"Type":0,"BallList":null,"StartBagReward":0,"ObstacleList":null,"TableID":0})");
}

}  // namespace
