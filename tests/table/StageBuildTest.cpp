// Building stages on the table: every shipped stage, and the records a stage may not carry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/Tools.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "stages/config/StageLoader.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"
#include "table/TableCtl.h"
#include "table/TableLayers.h"
#include "table/obstacles/ObstacleCtl.h"

namespace {

using engine::Vector3;

// Builds stages through BuildStage and reads the outcome from the game's ball list, its containers
// and the captured log. One test runs the stages of eight types through the same game, so Clear
// has to empty the table after each. The other two feed in bad records and show two degrees of
// trouble: a missing or misplaced cue ball refuses the whole stage with an error, while a bad
// object ball or obstacle is dropped with a warning and the rest is built.
class StageBuildTest : public test::TableTest {
  protected:
    // Tears the built stage down at once, as the match's clearing does.
    void Clear() {
        if (game->TableCtl) engine::DestroyImmediate(game->TableCtl->gameObject());
        for (engine::Transform* container :
             {game->ballContainer.Get(), game->obstacleContainer.Get(), game->ballFollowContainer.Get()}) {
            // Takes child 0 each time because the others move up once it is gone. A destroy put
            // off to the end of the frame would leave the count unchanged and the loop running.
            while (container->childCount() > 0)
                engine::DestroyImmediate(container->GetChild(0)->gameObject());
        }
        // Drops the entries for the balls just destroyed, so that the next stage starts from an
        // empty list.
        game->AllBallCtlList.clear();
    }
};

TEST_F(StageBuildTest, EveryShippedStageStandsOnTheTableWithoutOverlapsOrErrors) {
    int built = 0;
    for (StageType type :
         {StageType::Normal, StageType::Special, StageType::Hero, StageType::Ring, StageType::Constellation,
          StageType::AI, StageType::NormalThreeStar, StageType::RewardStage}) {
        StageLoader loader(type, StageLoader::LoadMode::DEVELOPMENT);
        ASSERT_TRUE(loader.stageList) << StageTypeName(type);
        for (const auto& stage : *loader.stageList) {
            SCOPED_TRACE(StageTypeName(type) + " " + std::to_string(stage->StageID));
            test::LogCapture log;
            ASSERT_TRUE(BuildStage(stage));
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
            ASSERT_TRUE(game->TableCtl);
            ASSERT_TRUE(game->MainBallCtl);
            EXPECT_EQ(game->AllBallCtlList.size(), stage->BallList->size());
            EXPECT_EQ(game->obstacleContainer->childCount(),
                      stage->ObstacleList ? static_cast<int>(stage->ObstacleList->size()) : 0);

            // One bit for each layer a ball must not overlap. The sphere tested against them is
            // 0.01 smaller than the ball, so touching is allowed.
            const int solids =
                (1 << TableLayers::Obstacle) | (1 << TableLayers::TableEdge) | (1 << TableLayers::Pocket);
            for (size_t i = 0; i < game->AllBallCtlList.size(); ++i) {
                BallCtlBase* ball = game->AllBallCtlList[i].Get();
                if (ball->Ball()->IntoBag) continue;
                const Vector3 p = ball->transform()->position();
                EXPECT_FALSE(Tools::OutTable(p)) << "ball " << ball->Ball()->Number;
                // Clear of obstacles, cushions and pockets...
                for (engine::Collider* hit :
                     engine::Physics::OverlapSphere(p, TablePhysics::BallRadius - 0.01f, solids))
                    ADD_FAILURE() << "ball " << ball->Ball()->Number << " overlaps "
                                  << hit->gameObject()->name();
                // ... and of the other balls.
                for (size_t j = i + 1; j < game->AllBallCtlList.size(); ++j) {
                    BallCtlBase* other = game->AllBallCtlList[j].Get();
                    if (other->Ball()->IntoBag) continue;
                    // Balls touch at two radii; the 0.01 of slack keeps a tight rack from failing
                    // through rounding.
                    EXPECT_GE(Vector3::Distance(p, other->transform()->position()),
                              2 * TablePhysics::BallRadius - 0.01f)
                        << "balls " << ball->Ball()->Number << " and " << other->Ball()->Number;
                }
            }
            // Standing still while the player aims: no ball is taken by a pocket.
            Frames(5, kStep);
            for (const auto& ball : game->AllBallCtlList)
                EXPECT_TRUE(ball->gameObject()->activeSelf() || ball->Ball()->IntoBag)
                    << ball->Ball()->Number;
            Clear();
            ++built;
        }
    }
    // Guards against loaders that give short or empty lists, with which the loops would pass
    // without checking much.
    EXPECT_GT(built, 150);
}

TEST_F(StageBuildTest, AStageWithoutAPlayableCueBallIsRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<test::BallSpec> balls;
    };
    // 15.5 is past the end of the table in x. NaN compares false with every limit, so a plain test
    // for being beyond the edge would let it through.
    for (const Case& c : std::vector<Case>{{"no cue ball", {{1, 0, 0}}},
                                           {"cue ball off the table", {{0, 15.5f, 0}, {1, 0, 0}}},
                                           {"cue ball at no point", {{0, nan, 0}, {1, 0, 0}}}}) {
        SCOPED_TRACE(c.name);
        test::LogCapture log;
        EXPECT_FALSE(BuildStage(MakeStage(c.balls)));
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
        // A refused stage leaves no balls behind, which is also why the cases need no Clear
        // between them.
        EXPECT_EQ(game->ballContainer->childCount(), 0);
    }
    auto empty = std::make_shared<Stage>();
    EXPECT_FALSE(TableBuilder::CheckStage(*empty));
}

TEST_F(StageBuildTest, ObjectBallsAndObstaclesOffThePlayAreaAreLeftOutAndPottedBallsKept) {
    const float inf = std::numeric_limits<float>::infinity();
    // Ball 2 is too far out in x, ball 3 infinite in z, and ball 5 gets a huge y next. Ball 4 is
    // far out too, but marked as potted, so its point does not count.
    auto stage = MakeStage({{0, -10, 0}, {1, 0, 0}, {2, 20, 0}, {3, 0, inf}, {4, 40, 40, true}, {5, 3, 3}});
    (*stage->BallList)[5]->Point = {3, 1e30f, 3};
    AddObstacle(*stage, ObstacleType::Cube, 5, 0);
    AddObstacle(*stage, ObstacleType::Bottle, 0, -9);
    AddObstacle(*stage, ObstacleType::Bottle, std::numeric_limits<float>::quiet_NaN(), 0);
    AddObstacle(*stage, ObstacleType::Cube, -5, 0);
    // The position is fine here; the size alone gets this cube dropped.
    stage->ObstacleList->back()->Scale = {1e30f, 1, 1};
    test::LogCapture log;
    ASSERT_TRUE(BuildStage(stage));
    // One warning each for three balls (2, 3 and 5) and three obstacles (both bottles and the huge
    // cube).
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 6u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    ASSERT_EQ(game->AllBallCtlList.size(), 3u);
    // Balls 0, 1 and 4 remain and close up, so an index in this list is not a ball number.
    EXPECT_EQ(game->AllBallCtlList[2]->Ball()->Number, 4);
    EXPECT_EQ(game->AllBallCtlList[2]->gameObject()->layer(), TableLayers::IntoBag);
    EXPECT_TRUE(game->AllBallCtlList[2]->IsSleep());
    EXPECT_EQ(game->obstacleContainer->childCount(), 1);
    // The skipped records stay in the stage as they were.
    EXPECT_EQ(stage->BallList->size(), 6u);
    EXPECT_EQ((*stage->BallList)[2]->Point.X(), 20);
}

}  // namespace
