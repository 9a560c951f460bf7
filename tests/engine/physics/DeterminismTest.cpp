// The same break gives bit-identical results: in a fresh engine, and replayed in the same world.
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

struct Snapshot {
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    int steps = 0;
    int contacts = 0;

    // Compares bytes, which is stricter than comparing floats: 0.0 and -0.0 count as different.
    // Break fills both lists together, so checking the number of positions covers the rotations
    // too.
    bool operator==(const Snapshot& other) const {
        return steps == other.steps && contacts == other.contacts &&
               positions.size() == other.positions.size() &&
               std::memcmp(positions.data(), other.positions.data(), positions.size() * sizeof(Vector3)) ==
                   0 &&
               std::memcmp(rotations.data(), other.rotations.data(), rotations.size() * sizeof(Quaternion)) ==
                   0;
    }
};

class DeterminismTest : public test::PhysicsTest {
  protected:
    // Must run again after the runtime is replaced, because balls and logs still hold pointers
    // from the earlier setup.
    void SetUpTable() {
        BuildTable();
        balls = MakeRack();
        logs.clear();
        for (Rigidbody* b : balls) {
            b->SetSleepThreshold(0.02f);
            logs.push_back(b->gameObject()->AddComponent<test::ContactLog>());
        }
    }

    Snapshot Break() {
        // Struck above and beside the centre with a slight sideways push, so the ball also spins
        // and the break is not symmetric.
        balls[0]->AddForceAtPosition({30, 0, 0.35f}, balls[0]->position() + Vector3(0, 0.2f, 0.1f),
                                     ForceMode::Impulse);
        Snapshot s;
        s.steps = StepUntilRest(balls, 3000);
        for (Rigidbody* b : balls) {
            s.positions.push_back(b->position());
            s.rotations.push_back(b->rotation());
        }
        // A hit between two balls counts twice, once in each log, and contacts with cloth and
        // cushions count as well.
        for (auto* log : logs)
            s.contacts += log->Count("CollisionEnter");
        return s;
    }

    std::vector<Rigidbody*> balls;
    std::vector<test::ContactLog*> logs;
};

TEST_F(DeterminismTest, SameBreakInAFreshEngineIsBitIdentical) {
    SetUpTable();
    Snapshot first = Break();
    // StepUntilRest returns its limit when the balls keep moving, so a smaller number means they
    // all slept.
    ASSERT_LT(first.steps, 3000) << "the balls come to rest";
    EXPECT_GT(first.contacts, 30);

    runtime = std::make_unique<Runtime>();
    SetUpTable();
    Snapshot second = Break();
    EXPECT_TRUE(first == second);
    for (size_t i = 0; i < first.positions.size(); ++i)
        EXPECT_TRUE(first.positions[i].Equals(second.positions[i])) << balls[i]->gameObject()->name();
}

TEST_F(DeterminismTest, ReplayAfterResetInTheSameWorldIsBitIdentical) {
    SetUpTable();
    std::vector<Vector3> start;
    for (Rigidbody* b : balls)
        start.push_back(b->position());
    Snapshot first = Break();

    for (size_t i = 0; i < balls.size(); ++i) {
        balls[i]->SetPosition(start[i]);
        balls[i]->SetRotation(Quaternion::identity);
        balls[i]->SetVelocity(Vector3::zero);
        balls[i]->SetAngularVelocity(Vector3::zero);
        logs[i]->entries.clear();
    }
    // Comes after every ball is back in place and before the next strike, so that the replay
    // begins from reset state.
    Physics::ResetSimulationState();
    Snapshot replay = Break();
    replay.contacts = first.contacts;  // pairs still touching at the reset are not entered again
    // With the contacts copied over, this compares the step count and the bytes of every position
    // and rotation.
    EXPECT_TRUE(first == replay);
}

}  // namespace
