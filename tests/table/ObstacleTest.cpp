// Obstacles on the table: placement from the record, portals, split pads and slow-motion zones.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "core/EventMgr.h"
#include "engine/physics/Physics.h"
#include "support/TableFixture.h"
#include "table/SlowBallCtl.h"
#include "table/TableCtl.h"
#include "table/balls/TargetBallCtl.h"
#include "table/obstacles/ObstacleCtl.h"
#include "table/obstacles/PortalCtl.h"
#include "table/obstacles/SplitCtl.h"

namespace {

using engine::Vector3;

class ObstacleTest : public test::TableTest {
  protected:
    ObstacleCtl* Obstacle(int index) const {
        return game->obstacleContainer->GetChild(index)->gameObject()->GetComponent<ObstacleCtl>();
    }
    // A target ball set rolling in the Active state of a shot.
    void Roll(BallCtlBase* ball, const Vector3& velocity) {
        game->GameState = GameState::Active;
        ball->rgd->SetVelocity(velocity);
    }
};

TEST_F(ObstacleTest, AnObstacleStandsOnTheTablePlaneTurnedOnlyAboutTheVerticalAxis) {
    auto stage = MakeStage({{0, -10, 0}});
    AddObstacle(*stage, ObstacleType::Cube, 3.5f, -2);
    (*stage->ObstacleList)[0]->Rotate = {30, 90, 45};
    (*stage->ObstacleList)[0]->Scale = {1.5f, 1, 1.5f};
    ASSERT_TRUE(BuildStage(stage));
    engine::Transform* t = Obstacle(0)->transform();
    EXPECT_EQ(t->localPosition(), Vector3(3.5f, 0, -2));
    EXPECT_LT(engine::Quaternion::Angle(t->localRotation(), engine::Quaternion::Euler(0, 90, 0)), 0.01f);
    EXPECT_EQ(t->localScale(), Vector3(1.5f, 1, 1.5f));
    EXPECT_EQ(Obstacle(0)->Obstacle(), (*stage->ObstacleList)[0]);
}

TEST_F(ObstacleTest, PortalsWakeFromTheSecondTurnMoveABallAcrossAndNotStraightBack) {
    auto stage = MakeStage({{0, -12, -6}, {1, -9, 0}});
    AddObstacle(*stage, ObstacleType::Triangle, -5, 0);
    AddObstacle(*stage, ObstacleType::Triangle, 5, 3);
    ASSERT_TRUE(BuildStage(stage));
    BallCtlBase* ball = BallNumber(1);

    // First turn: the portals have not paired yet, the ball rolls straight through.
    Roll(ball, {8, 0, 0});
    Run(0.8);
    EXPECT_NEAR(ball->transform()->position().z, 0, 0.01f);
    EXPECT_GT(ball->transform()->position().x, -4);

    // Second turn: Start pairs them.
    ball->SetPos({-9, 0, 0});
    ball->rgd->SetVelocity(Vector3::zero);
    Run(1.2);
    EventMgr::Tigger(GameEvent::Start);
    Roll(ball, {8, 0, 0});
    auto* b = Obstacle(1)->GetComponent<PortalAnimCtl>();
    bool moved = false;
    for (int i = 0; i < 60 && !moved; ++i) {
        Frame(kStep);
        moved = ball->transform()->position().z > 2.5f;
    }
    ASSERT_TRUE(moved);
    EXPECT_NEAR(ball->transform()->position().x, 5, 0.5f);
    EXPECT_TRUE(b->isIntoPortalCtl);
    EXPECT_TRUE(b->EndAnim->activeSelf());
    EXPECT_TRUE(Obstacle(0)->GetComponent<PortalAnimCtl>()->StartAnim->activeSelf());
    EXPECT_GT(ball->rgd->velocity().x, 6);
    // It rolls on out of portal B without being sent back to A.
    Run(0.5);
    EXPECT_GT(ball->transform()->position().x, 6.5f);
    EXPECT_NEAR(ball->transform()->position().z, 3, 0.1f);
    // A second after it left, both portals take balls again.
    Run(1.0);
    EXPECT_FALSE(b->isIntoPortalCtl);
    EXPECT_FALSE(b->EndAnim->activeSelf());
}

TEST_F(ObstacleTest, ALonePortalNeverMovesABall) {
    auto stage = MakeStage({{0, -12, -6}, {1, -9, 0}});
    AddObstacle(*stage, ObstacleType::Triangle, -5, 0);
    ASSERT_TRUE(BuildStage(stage));
    EventMgr::Tigger(GameEvent::Start);
    EventMgr::Tigger(GameEvent::Start);
    BallCtlBase* ball = BallNumber(1);
    Roll(ball, {8, 0, 0});
    Run(1.0);
    EXPECT_NEAR(ball->transform()->position().z, 0, 0.01f);
    EXPECT_GT(ball->transform()->position().x, -4);
}

TEST(SplitPad, DoublesTheSpeedUpToEightyFive) {
    EXPECT_EQ(SplitCtl::Boosted({30, 0, 0}), Vector3(60, 0, 0));
    EXPECT_EQ(SplitCtl::Boosted({0, 0, -40}), Vector3(0, 0, -80));
    const Vector3 capped = SplitCtl::Boosted({30, 0, 40});
    EXPECT_NEAR(capped.magnitude(), 85, 1e-3f);
    EXPECT_NEAR(capped.x / capped.z, 0.75f, 1e-5f);
}

class SplitPadTest : public ObstacleTest {
  protected:
    // One physics step of the balls' drag.
    static constexpr float kDragFactor = 1 + 0.3f * 0.02f;

    SplitPadTest() {
        // The speed of every ball as each physics step begins (this hook runs before the world's).
        runtime->AddHook(engine::FramePhase::Physics, [this] {
            for (const auto& ball : game->AllBallCtlList)
                if (ball && ball->rgd) speeds[ball.Get()].push_back(ball->rgd->velocity().magnitude());
        });
    }
    void RollFresh(BallCtlBase* ball, const Vector3& velocity) {
        Roll(ball, velocity);
        speeds[ball].clear();
    }
    // Speed jumps of a ball: (speed before, speed after) where it grew by more than a tenth.
    std::vector<std::pair<float, float>> Boosts(BallCtlBase* ball) {
        std::vector<std::pair<float, float>> out;
        const auto& list = speeds[ball];
        for (size_t i = 1; i < list.size(); ++i)
            if (list[i] > list[i - 1] * 1.1f) out.emplace_back(list[i - 1], list[i]);
        return out;
    }
    std::map<BallCtlBase*, std::vector<float>> speeds;
};

TEST_F(SplitPadTest, EachObjectBallIsBoostedOnceCappedAtEightyFiveAndTheCueBallPassesUnchanged) {
    // The pad lies along x at the table's centre; balls cross it along z from z = -3.
    auto stage = MakeStage({{0, 5, -5}, {1, -1.2f, -3}, {2, 1.2f, -3.6f}, {3, 10, -5}});
    AddObstacle(*stage, ObstacleType::Cigeratte, 0, 0);
    ASSERT_TRUE(BuildStage(stage));
    BallCtlBase* first = BallNumber(1);
    BallCtlBase* second = BallNumber(2);
    BallCtlBase* fast = BallNumber(3);
    // Rolls until the ball was boosted (or 0.3 s), then parks it before it comes back over the pad.
    auto crossAndPark = [&](std::vector<BallCtlBase*> balls) {
        for (int i = 0; i < 15; ++i) {
            Frame(kStep);
            bool all = true;
            for (BallCtlBase* ball : balls)
                all = all && !Boosts(ball).empty();
            if (all) break;
        }
        for (BallCtlBase* ball : balls) {
            ball->SetPos({ball->transform()->position().x, 0, -6});
            ball->rgd->SetVelocity(Vector3::zero);
        }
    };

    // Two balls 0.6 apart at 30: the second enters 0.02 s after the first; each is boosted once.
    RollFresh(first, {0, 0, 30});
    RollFresh(second, {0, 0, 30});
    crossAndPark({first, second});
    for (BallCtlBase* ball : {first, second}) {
        const auto boosts = Boosts(ball);
        ASSERT_EQ(boosts.size(), 1u) << ball->Ball()->Number;
        EXPECT_GT(boosts[0].first, 28);
        // Twice the speed the ball had after the step's drag.
        EXPECT_NEAR(boosts[0].second, 2 * boosts[0].first / kDragFactor, 1e-3f);
    }
    Run(0.2);
    EXPECT_EQ(Boosts(first).size(), 1u);
    EXPECT_EQ(Boosts(second).size(), 1u);

    // At 50 the boost stops at 85.
    // (Off x = 0: a ball whose x is exactly 0 when first seen on the pad is not boosted.)
    fast->SetPos({0.3f, 0, -3});
    RollFresh(fast, {0, 0, 50});
    crossAndPark({fast});
    const auto boosts = Boosts(fast);
    ASSERT_EQ(boosts.size(), 1u);
    EXPECT_NEAR(boosts[0].second, 85, 1e-3f);

    // The cue ball rolls along the pad unchanged.
    game->MainBallCtl->SetPos({-4, 0, 0.2f});
    RollFresh(game->MainBallCtl.Get(), {20, 0, 0});
    Run(0.3);
    EXPECT_TRUE(Boosts(game->MainBallCtl.Get()).empty());
    EXPECT_GT(game->MainBallCtl->transform()->position().x, 1.5f);
}

TEST_F(ObstacleTest, ABallPottedInsideASlowMotionZoneNoLongerCountsForIt) {
    const Vector3 cue(10, 0, 2.7f);
    const Vector3 toPocket = Vector3(4.3f, 0, 4.1f).normalized();
    const Vector3 target = cue + toPocket * 2.5f;
    ASSERT_TRUE(BuildStage(MakeStage({{0, cue.x, cue.z}, {5, target.x, target.z}})));
    SlowBallCtl* zone = game->TableCtl->slowBallCtl[2].Get();  // round the right top pocket
    int most = 0;
    Shoot(toPocket * 12);
    for (int i = 0; i < 100; ++i) {
        Frame(kStep);
        most = std::max(most, zone->GetCount());
    }
    EXPECT_EQ(most, 1);
    EXPECT_TRUE(BallNumber(5)->Ball()->IntoBag);
    EXPECT_EQ(zone->GetCount(), 0);
    // A regret empties the zones.
    zone->ballCtlList.emplace_back(static_cast<TargetBallCtl*>(BallNumber(5)));
    EventMgr::Tigger(GameEvent::RegretBall);
    EXPECT_EQ(zone->GetCount(), 0);
}

}  // namespace
