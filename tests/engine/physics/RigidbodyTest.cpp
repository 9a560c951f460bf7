// Motion of rigid bodies: strikes, drag, rest, force modes, constraints, sleep, kinematic moves.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Drives single balls and small groups over the table and compares their motion with short hand
// calculations. Each test makes its own bodies on the table built in SetUp, sets forces,
// velocities or constraints, and advances time with Steps, or with Frames where the time scale
// matters. Most changes need a step before they show in the motion, while sleeping, waking,
// freezing an axis and setting a position can be read back at once. Drag is switched off where an
// exact speed is expected.
class RigidbodyTest : public test::PhysicsTest {
  protected:
    void SetUp() override { BuildTable(); }
};

TEST_F(RigidbodyTest, StruckBallIsPushedOnceSlowsUnderDragAndComesToRest) {
    Rigidbody* ball = MakeBall("Cue", {0, 0.5f, 0});
    ball->SetDrag(1.0f);
    ball->AddForce({6, 0, 0}, ForceMode::Impulse);
    Steps(1);
    // One impulse, then only drag: v1 = J / m / (1 + drag dt), and every step divides by (1 + drag dt).
    const float factor = 1.0f / (1.0f + 1.0f * kStep);
    // With mass 1 and a step of 0.02 s this is 6 / 1.02, about 5.88. A force applied in more than
    // one step would give a larger value.
    EXPECT_NEAR(ball->velocity().x, 6 * factor, 1e-4f);
    float previous = ball->velocity().x;
    for (int i = 0; i < 20; ++i) {
        Steps(1);
        EXPECT_NEAR(ball->velocity().x, previous * factor, 2e-3f * previous);
        previous = ball->velocity().x;
    }
    EXPECT_FALSE(ball->IsSleeping());
    // Twelve seconds leave the ball far below any useful speed. Falling asleep is what turns the
    // last trace of velocity into an exact zero.
    Steps(600);
    EXPECT_TRUE(ball->IsSleeping());
    EXPECT_EQ(ball->velocity(), Vector3::zero);
    Vector3 rest = ball->position();
    Steps(50);
    EXPECT_TRUE(ball->position().Equals(rest));
    // The step lengths add up to 6 if the decay runs for ever; sleep cuts off the tail, so the
    // ball stops a little short.
    EXPECT_GT(rest.x, 4.0f);
    EXPECT_LT(rest.x, 6.0f);  // distance of a geometric decay: 6 / drag
}

TEST_F(RigidbodyTest, ImpulseActsInTheNextStepEvenAfterVelocitiesAreZeroed) {
    Rigidbody* ball = MakeBall("Cue", {0, 0.5f, 0});
    ball->SetDrag(0);
    ball->AddForce({5, 0, 0}, ForceMode::Impulse);
    // The impulse is held until the next step, so zeroing the velocity does not cancel it. It is
    // then added to zero, giving 5 / 1.
    ball->SetVelocity(Vector3::zero);
    ball->SetAngularVelocity(Vector3::zero);
    EXPECT_EQ(ball->velocity(), Vector3::zero);
    Steps(1);
    EXPECT_NEAR(ball->velocity().x, 5.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ForceModesScaleByMassAndStep) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for a vector of 10 on mass 2
    };
    // With a step of 0.02 s the results are 0.1, 5, 0.2 and 10: only Force and Impulse divide by
    // the mass, and only Force and Acceleration multiply by the step.
    const Case cases[] = {
        {ForceMode::Force, 10 * kStep / 2},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::Acceleration, 10 * kStep},
        {ForceMode::VelocityChange, 10.0f},
    };
    int i = 0;
    for (const Case& c : cases) {
        Rigidbody* ball =
            MakeBall("Ball" + std::to_string(i), {-10.0f + 3 * static_cast<float>(i), 0.5f, -4});
        ++i;
        ball->SetDrag(0);
        ball->SetMass(2);
        ball->AddForce({0, 0, 10}, c.mode);
        Steps(1);
        EXPECT_NEAR(ball->velocity().z, c.expected, 1e-4f) << static_cast<int>(c.mode);
        // With the speed cleared, anything left of the force would show up in the second step.
        ball->SetVelocity(Vector3::zero);
        Steps(1);
        EXPECT_NEAR(ball->velocity().z, 0.0f, 1e-6f) << "a force lasts one step";
    }
}

TEST_F(RigidbodyTest, OffCentreImpulseGivesSpinAboutTheLever) {
    Rigidbody* ball = MakeBall("Cue", {0, 0.5f, 0});
    // Both kinds of drag are off, so the step changes the speeds through the impulse alone.
    ball->SetAngularDrag(0);
    ball->SetDrag(0);
    // Struck along +x, 0.25 above the centre: torque (0, 0.25, 0) x (4, 0, 0) = (0, 0, -1).
    ball->AddForceAtPosition({4, 0, 0}, ball->position() + Vector3(0, 0.25f, 0), ForceMode::Impulse);
    Steps(1);
    Vector3 w = ball->angularVelocity();
    // A solid sphere of mass 1 and radius 0.5 has I = 0.1; the cloth barely touches a ball held at its
    // height.
    EXPECT_NEAR(w.z, -10.0f, 0.1f);
    EXPECT_NEAR(w.x, 0.0f, 1e-3f);
    EXPECT_NEAR(w.y, 0.0f, 1e-3f);
    // Striking off centre adds spin without taking anything from the linear speed: the full 4 / 1
    // arrives.
    EXPECT_NEAR(ball->velocity().x, 4.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AngularSpeedIsLimited) {
    Rigidbody* ball = MakeBall("Cue", {0, 0.5f, 0});
    ball->SetMaxAngularVelocity(7);
    ball->SetAngularDrag(0);
    // VelocityChange asks for 50 rad/s whatever the inertia, far above the limit of 7, so the
    // result is the limit itself.
    ball->AddTorque({0, 50, 0}, ForceMode::VelocityChange);
    Steps(2);
    EXPECT_NEAR(ball->angularVelocity().magnitude(), 7.0f, 1e-3f);
}

TEST_F(RigidbodyTest, FrozenHeightKeepsBallOnTheClothThroughHardHits) {
    std::vector<Rigidbody*> balls = MakeRack();
    // The slight sideways part keeps the hit from being head-on and spreads the contacts.
    balls[0]->AddForce({30, 0, 0.4f}, ForceMode::Impulse);
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        for (Rigidbody* b : balls) {
            // Compared exactly, not within a tolerance: a frozen axis must not drift even by a
            // rounding error over 150 steps of collisions.
            ASSERT_EQ(b->position().y, 0.5f) << b->gameObject()->name();
            ASSERT_EQ(b->velocity().y, 0.0f);
        }
    }
}

TEST_F(RigidbodyTest, FreeBallFallsUnderGravityUntilConstraintsAreSet) {
    Rigidbody* ball = MakeBall("Ball", {0, 3.5f, 0});
    ball->SetConstraints(RigidbodyConstraints::None);
    Steps(10);
    EXPECT_LT(ball->position().y, 3.5f);
    EXPECT_LT(ball->velocity().y, -1.0f);
    ball->SetConstraints(RigidbodyConstraints::FreezePositionY);
    // Freezing the axis clears the falling speed at once, before any step, and the ball then stays
    // at the height it had reached.
    EXPECT_EQ(ball->velocity().y, 0.0f);
    float height = ball->position().y;
    Steps(10);
    EXPECT_EQ(ball->position().y, height);
}

TEST_F(RigidbodyTest, SleepThresholdDecidesWhenABallStops) {
    Rigidbody* eager = MakeBall("Eager", {0, 0.5f, -3});
    Rigidbody* patient = MakeBall("Patient", {0, 0.5f, 3});
    // The threshold is kinetic energy per unit of mass: 0.9 * 0.9 / 2 = 0.405 is below 0.5, so
    // this ball may sleep from the start, and 30 steps (0.6 s) are enough for it.
    eager->SetSleepThreshold(0.5f);    // below 1 unit/s
    patient->SetSleepThreshold(0.0f);  // never by itself
    eager->SetVelocity({0.9f, 0, 0});
    patient->SetVelocity({0.9f, 0, 0});
    Steps(30);
    EXPECT_TRUE(eager->IsSleeping());
    EXPECT_EQ(eager->velocity(), Vector3::zero);
    EXPECT_FALSE(patient->IsSleeping());
    EXPECT_GT(patient->velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, AQuietBallFallsAsleepAfterFourTenthsOfASecond) {
    // Below its threshold from the start: asleep after 0.4 s of simulated time, not before.
    Rigidbody* ball = MakeBall("Quiet", {0, 0.5f, 0});
    ball->SetVelocity({0.05f, 0, 0});
    // The two checks at 0.36 s and 0.42 s bracket the 0.4 s limit from both sides.
    Steps(18);  // 0.36 s
    EXPECT_FALSE(ball->IsSleeping());
    Steps(3);  // 0.42 s
    EXPECT_TRUE(ball->IsSleeping());
}

TEST_F(RigidbodyTest, SleepingBallWakesWhenHitOrPushed) {
    Rigidbody* target = MakeBall("Target", {3, 0.5f, 0});
    Rigidbody* cue = MakeBall("Cue", {0, 0.5f, 0});
    target->Sleep();
    EXPECT_TRUE(target->IsSleeping());
    // Steps alone must not wake a sleeping ball that nothing touches.
    Steps(5);
    EXPECT_TRUE(target->IsSleeping());
    cue->SetVelocity({8, 0, 0});
    // The surfaces are 2 apart, so at 8 units per second the hit comes after about 0.25 s, half of
    // the time simulated here.
    Steps(25);
    EXPECT_FALSE(target->IsSleeping());
    EXPECT_GT(target->velocity().x, 5.0f);

    target->Sleep();
    // The push wakes the ball in the call itself; no step is run before the check.
    target->AddForce({1, 0, 0}, ForceMode::VelocityChange);
    EXPECT_FALSE(target->IsSleeping());
    target->Sleep();
    target->WakeUp();
    EXPECT_FALSE(target->IsSleeping());
}

TEST_F(RigidbodyTest, MovedTransformTeleportsAndKeepsVelocity) {
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    ball->SetDrag(0);
    ball->SetVelocity({2, 0, 0});
    Steps(1);
    // Setting the transform replaces the position but not the velocity, so the next step carries
    // on from the new place: -5 + 2 * 0.02 = -4.96.
    ball->transform()->SetPosition({-5, 0.5f, 2});
    Steps(1);
    EXPECT_NEAR(ball->position().x, -5 + 2 * kStep, 1e-4f);
    EXPECT_NEAR(ball->position().z, 2.0f, 1e-5f);
    EXPECT_NEAR(ball->velocity().x, 2.0f, 1e-4f);

    // In the other direction, a position set on the body can be read from the transform without a
    // step.
    ball->SetPosition({1, 0.5f, 1});
    EXPECT_EQ(ball->transform()->position(), Vector3(1, 0.5f, 1));
}

TEST_F(RigidbodyTest, KinematicBodyMovesByMovePositionAndPushesBalls) {
    auto* pusher = MakeBall("Pusher", {0, 0.5f, 0});
    pusher->SetIsKinematic(true);
    // The surfaces start 0.2 apart. The pusher covers 0.1 per step, reaches the ball after two
    // moves and pushes it for the rest.
    Rigidbody* ball = MakeBall("Ball", {1.2f, 0.5f, 0});
    Steps(1);
    for (int i = 1; i <= 10; ++i) {
        pusher->MovePosition({0.1f * static_cast<float>(i), 0.5f, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-5f);
    // With the pusher at x = 1, two radii put the ball at 2 or beyond; 1.9 leaves room for a small
    // overlap.
    EXPECT_GT(ball->position().x, 1.9f);
    EXPECT_GT(ball->velocity().x, 1.0f);
    EXPECT_FALSE(pusher->IsSleeping());
}

TEST_F(RigidbodyTest, SubStepsFollowAFixedStepChangedAtRunTime) {
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    ball->SetDrag(0);
    ball->SetVelocity({10, 0, 0});
    // Slow motion: a fifth of the speed, with the fixed step shrunk the same way.
    Time::SetTimeScale(0.2f);
    Time::SetFixedDeltaTime(0.025f * 0.2f);
    // Ten frames of 0.025 s at a fifth of the speed make 0.05 s of simulated time, or ten steps of
    // 0.005 s. The ball covers 10 * 0.05 = 0.5, while its velocity stays in unscaled units.
    Frames(10, 0.025);
    EXPECT_NEAR(ball->position().x, 10 * 0.025f * 0.2f * 10, 1e-3f);
    EXPECT_NEAR(ball->velocity().x, 10.0f, 1e-3f);
}

TEST_F(RigidbodyTest, DisabledBodyLeavesItsColliderStatic) {
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    ball->SetVelocity({3, 0, 0});
    ball->SetEnabled(false);
    EXPECT_EQ(ball->velocity(), Vector3::zero);
    // The collider stays in the world but no longer belongs to a body, so it acts as a fixed
    // obstacle.
    EXPECT_EQ(ball->GetComponent<SphereCollider>()->attachedRigidbody(), nullptr);
    Rigidbody* other = MakeBall("Other", {-3, 0.5f, 0});
    other->SetVelocity({6, 0, 0});
    // The gap of 2 is crossed in about a third of a second, so 40 steps (0.8 s) include the
    // bounce. The disabled ball must not have moved at all.
    Steps(40);
    EXPECT_EQ(ball->transform()->position(), Vector3(0, 0.5f, 0));
    EXPECT_LT(other->velocity().x, 0.0f) << "bounced off the now static ball";
    // Enabling the body again makes it take forces and move as before.
    ball->SetEnabled(true);
    ball->AddForce({2, 0, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_GT(ball->position().x, 0.0f);
}

}  // namespace
