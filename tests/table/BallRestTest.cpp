// The rest test of the ball controllers and the damping of BallAttenuationCtl.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "support/TableFixture.h"
#include "table/balls/BallAttenuationCtl.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class BallRestTest : public test::TableTest {
  protected:
    BallRestTest() {
        EXPECT_TRUE(BuildStage(MakeStage({{0, -10, 0}, {1, 5, 0}})));
        ball = BallNumber(1);
        ball->rgd->SetIsKinematic(true);
        game->GameState = GameState::Active;
    }
    // One physics step of the rest test with the ball put at this pose first.
    void StepAt(const Vector3& position, float yawDegrees) {
        ball->transform()->SetPosition(position);
        ball->transform()->SetRotation(Quaternion::Euler(0, yawDegrees, 0));
        ball->FixedUpdate();
    }

    BallCtlBase* ball = nullptr;
};

struct Motion {
    const char* name;
    // Pose at step k.
    std::function<Vector3(int)> position;
    std::function<float(int)> yaw;
    // The state after step k (k from 1).
    int lastActiveStep;  // -1: still moving at the end
};

TEST_F(BallRestTest, MagnitudesOfPositionAndRotationDecideAndThirtyQuietStepsEndTheRoll) {
    const std::vector<Motion> motions = {
        // Moves once at step 1, then stands: moving through step 30, resting from step 31.
        {"still after one move", [](int k) { return Vector3(k == 0 ? 4.f : 5.f, 0, 0); },
         [](int) { return 10.f; }, 30},
        // Along a circle round the table's origin, not turning: quiet from the start.
        {"circling the origin",
         [](int k) { return Vector3(5 * std::cos(0.05f * k), 0, 5 * std::sin(0.05f * k)); },
         [](int) { return 10.f; }, 29},
        // Spinning on the spot by 1 degree a step: never quiet.
        {"spinning in place", [](int) { return Vector3(5, 0, 0); }, [](int k) { return 10.f + k; }, -1},
        // Turning 0.05 degrees a step (quiet) but through 0/360 at step 10, which counts as a move.
        {"turning through 360", [](int) { return Vector3(5, 0, 0); },
         [](int k) { return std::fmod(359.5f + 0.05f * k, 360.f); }, 39},
    };
    for (const Motion& motion : motions) {
        SCOPED_TRACE(motion.name);
        StepAt(motion.position(0), motion.yaw(0));
        EventMgr::Tigger(GameEvent::Power);
        for (int k = 1; k <= 60; ++k) {
            StepAt(motion.position(k), motion.yaw(k));
            const bool active = motion.lastActiveStep < 0 || k <= motion.lastActiveStep;
            ASSERT_EQ(ball->state, active ? BallCtlBase::State::Active : BallCtlBase::State::Wait)
                << "step " << k;
            ASSERT_EQ(ball->IsSleep(), !active);
        }
    }
}

// Steps that leave the ball's transform alone count as quiet; moving only its parent (or turning the
// ball's own local rotation) is still seen as a move.
TEST_F(BallRestTest, AnUntouchedBallIsQuietAndAMovedParentOrTurnIsSeen) {
    engine::Transform* parent = ball->transform()->parent();
    ASSERT_NE(parent, nullptr);
    const std::vector<std::pair<const char*, std::function<void()>>> moves = {
        {"parent moved", [&] { parent->SetPosition(parent->position() + Vector3(1, 0, 0)); }},
        {"ball turned", [&] { ball->transform()->SetLocalRotation(Quaternion::Euler(0, 40, 0)); }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        StepAt({5, 0, 0}, 10);
        EventMgr::Tigger(GameEvent::Power);
        for (int k = 1; k <= 30; ++k)
            ball->FixedUpdate();
        ASSERT_EQ(ball->state, BallCtlBase::State::Wait);
        // One quiet step short of resting, then the move.
        EventMgr::Tigger(GameEvent::Power);
        for (int k = 1; k < 30; ++k)
            ball->FixedUpdate();
        ASSERT_EQ(ball->state, BallCtlBase::State::Active);
        move();
        ball->FixedUpdate();
        EXPECT_EQ(ball->state, BallCtlBase::State::Active);
        EXPECT_EQ(ball->interval, 0);
    }
}

TEST_F(BallRestTest, OutsideAShotNothingIsCountedAndAPottedBallSleepsAtOnce) {
    EventMgr::Tigger(GameEvent::Power);
    game->GameState = GameState::Operate;
    for (int k = 0; k < 40; ++k)
        StepAt({5, 0, 0}, 10);
    EXPECT_EQ(ball->state, BallCtlBase::State::Active);
    EXPECT_FALSE(ball->IsSleep());
    ball->Ball()->IntoBag = true;
    EXPECT_TRUE(ball->IsSleep());
}

TEST_F(BallRestTest, AShotEndsThirtyStepsAfterTheLastBallLastMoved) {
    ball->rgd->SetIsKinematic(false);
    ASSERT_TRUE(BuildStage(MakeStage({{0, -8, 1}, {1, -2, 0.6f}, {2, 4, -2}, {3, 8, 3}})));
    std::vector<float> positions, rotations;
    for (const auto& b : game->AllBallCtlList) {
        positions.push_back(b->transform()->position().magnitude());
        rotations.push_back(b->transform()->rotation().eulerAngles().magnitude());
    }
    Shoot({12, 0, -0.5f});
    int lastMove = 0, step = 0;
    while (!AllAsleep()) {
        ASSERT_LT(++step, 3000);
        Frame(kStep);
        for (size_t i = 0; i < game->AllBallCtlList.size(); ++i) {
            engine::Transform* t = game->AllBallCtlList[i]->transform();
            const float p = t->position().magnitude(), r = t->rotation().eulerAngles().magnitude();
            if (std::fabs(p - positions[i]) > 0.02f || std::fabs(r - rotations[i]) > 0.1f) lastMove = step;
            positions[i] = p;
            rotations[i] = r;
        }
    }
    // Every ball stayed on the table (a potted ball sleeps whatever it does under the table).
    for (const auto& b : game->AllBallCtlList)
        ASSERT_FALSE(b->Ball()->IntoBag) << b->Ball()->Number;
    // The rest test sees a step's motion at the start of the next physics step, then counts 30.
    EXPECT_GT(lastMove, 30);
    EXPECT_EQ(step, lastMove + 31);
}

class DampingTest : public test::TableTest {
  protected:
    DampingTest() {
        EXPECT_TRUE(BuildStage(MakeStage({{0, -10, 0}, {1, 0, 0}})));
        ball = BallNumber(1);
        damping = ball->GetComponent<BallAttenuationCtl>();
    }
    BallCtlBase* ball = nullptr;
    BallAttenuationCtl* damping = nullptr;
};

TEST_F(DampingTest, DampingStepsCutByTheirBandsAndTheRestConditionHoldsAtItsBounds) {
    struct Band {
        Vector3 value;
        float factor;
    };
    // Linear bands compare |v|^2 with 0.5 and 15; these velocities give them exactly in floats.
    const std::vector<Band> linear = {{{0.3f, 0, 0.4f}, 0.18f},
                                      {{0.5f, 0, 0.5f}, 0.18f},
                                      {{0.6f, 0, 0.5f}, 0.6f},
                                      {{3.5f, 0, 1.65831232f}, 0.6f},
                                      {{3.5f, 0, 1.8f}, 1}};
    for (const Band& band : linear) {
        ball->rgd->SetVelocity(band.value);
        damping->SpeedAttenuationCtl();
        EXPECT_NEAR(ball->rgd->velocity().x, band.value.x * band.factor, 1e-5f) << band.value.sqrMagnitude();
    }
    ball->rgd->SetVelocity(Vector3::zero);
    // Angular bands compare |w| with 5 and 60.
    for (const Band& band : std::vector<Band>{{{0, 4, 0}, 0.18f},
                                              {{0, 5, 0}, 0.18f},
                                              {{0, 5.5f, 0}, 0.6f},
                                              {{0, 60, 0}, 0.6f},
                                              {{0, 61, 0}, 1}}) {
        ball->rgd->SetAngularVelocity(band.value);
        damping->RotateAttenuationCtl();
        EXPECT_NEAR(ball->rgd->angularVelocity().y, band.value.y * band.factor, 1e-4f) << band.value.y;
    }
    struct Rest {
        Vector3 velocity;  // (0.06, 0, 0.08): |v| = 0.1, |v|^2 = 0.01 exactly in floats
        float spin;
        bool rests;
    };
    for (const Rest& r : std::vector<Rest>{{{0.06f, 0, 0.08f}, 0.4f, true},
                                           {{0.06f, 0, 0.08f}, 0.41f, false},
                                           {{0.06f, 0, 0.09f}, 0, false},
                                           {{0, 0, 0}, 0, true}}) {
        ball->rgd->SetVelocity(r.velocity);
        ball->rgd->SetAngularVelocity({0, r.spin, 0});
        EXPECT_EQ(damping->CheckStopCond(), r.rests) << r.velocity.z << " " << r.spin;
    }
}

TEST_F(DampingTest, ASlowingBallIsDampedEveryTenthStepAndNotWhileItSpeedsUp) {
    // Below sqrt(15): the damping steps cut by 0.6.
    ball->rgd->SetVelocity({3, 0, 0});
    Frame(kStep);
    std::vector<int> dampedSteps;
    float last = ball->rgd->velocity().magnitude();
    for (int step = 1; step <= 40; ++step) {
        if (step == 22) {
            // Struck again: faster, so nothing accumulates in this step and the stored speed follows.
            const float stored = damping->speedTime;
            ball->rgd->SetVelocity({3.5f, 0, 0});
            Frame(kStep);
            EXPECT_EQ(damping->speedTime, stored);
            EXPECT_NEAR(damping->lastSpeed, 3.5f, 1e-5f);
            last = ball->rgd->velocity().magnitude();
            continue;
        }
        Frame(kStep);
        const float now = ball->rgd->velocity().magnitude();
        if (now < last * 0.9f) dampedSteps.push_back(step);
        last = now;
    }
    // Scheduled at every tenth slowing step (10, 20; then 21 and 23 to 31, step 22 sped up), acting
    // 0.1 s (5 steps) later.
    EXPECT_EQ(dampedSteps, (std::vector<int>{15, 25, 36}));
}

TEST_F(DampingTest, ABallMeetingTheRestConditionSleepsATenthOfASecondLaterAndABallAtRestIsLeftAlone) {
    Run(0.2);
    EXPECT_FALSE(damping->IsDue());
    EXPECT_FALSE(ball->rgd->IsSleeping());

    ball->rgd->SetVelocity({0.09f, 0, 0});
    Frame(kStep);  // the stored speed was 0: not slowing yet
    Frame(kStep);  // slowing within the rest condition: the sleep is due 0.1 s later
    EXPECT_TRUE(damping->IsDue(&BallAttenuationCtl::RgdSleep));
    Frames(4, kStep);
    EXPECT_FALSE(ball->rgd->IsSleeping());
    Frames(2, kStep);
    EXPECT_TRUE(ball->rgd->IsSleeping());
}

}  // namespace
