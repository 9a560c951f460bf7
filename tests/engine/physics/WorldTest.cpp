// The world of a runtime: its settings, manual stepping, materials, copies of physics components.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The fixture adds nothing to its base. MakeBall, BuildTable, Steps and `runtime`, used below,
// come from test::PhysicsTest.
class WorldTest : public test::PhysicsTest {};

// The static Physics calls act on the runtime that exists at the time. The test changes gravity,
// sub-steps, an ignored layer pair and the sleep threshold, then replaces the runtime and expects
// the defaults back.
TEST_F(WorldTest, SettingsBelongToTheRuntime) {
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    EXPECT_EQ(Physics::subSteps(), 8);
    Physics::SetGravity({0, -1, 0});
    Physics::SetSubSteps(3);
    Physics::IgnoreLayerCollision(3, 4);
    Physics::SetSleepThreshold(0.5f);
    Rigidbody* ball = MakeBall("Ball", {0, 5, 0});
    EXPECT_FLOAT_EQ(ball->sleepThreshold(), 0.5f);
    // The balls come with FreezePositionY, as the copy test below shows. Without lifting it,
    // gravity could not move this one.
    ball->SetConstraints(RigidbodyConstraints::None);
    Steps(1);
    // One step of gravity gives v = g x dt, here -1 x kStep. The default of -9.81 would fall far
    // outside the tolerance.
    EXPECT_NEAR(ball->velocity().y, -1 * kStep, 1e-4f);

    // The new runtime is constructed before the assignment destroys the old one. `ball` belonged
    // to the old runtime and must not be used after this line.
    runtime = std::make_unique<Runtime>();
    EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
    EXPECT_EQ(Physics::subSteps(), 8);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 4));
    EXPECT_FLOAT_EQ(Physics::sleepThreshold(), 0.005f);
}

TEST_F(WorldTest, RuntimeGoesWithLiveBodiesAndTriggers) {
    BuildTable();
    MakeTrigger("Zone", {0, 0.5f, 0}, {2, 1, 2});
    // The balls start at x = -2, -0.8, 0.4 and 1.6, so the zone around the origin is already
    // occupied, and their speed keeps contacts changing until the teardown.
    for (int i = 0; i < 4; ++i)
        MakeBall("Ball" + std::to_string(i), {static_cast<float>(i) * 1.2f - 2, 0.5f, 0})
            ->SetVelocity({3, 0, 1});
    // A trigger collider without a Rigidbody of its own, carried by a moving ball: teardown must
    // also cope with a collider below another object's body.
    auto* child = GameObject::Create("Child");
    child->transform()->SetParent(GameObject::Find("Ball0")->transform());
    child->AddComponent<SphereCollider>()->SetIsTrigger(true);
    Steps(5);
    // Counted before the teardown, so the comparison at the end covers both the destruction and
    // the second world.
    int errors = Log::Count(LogLevel::Error) + Log::Count(LogLevel::Exception);
    // Unlike a plain assignment, reset() destroys the old runtime before the next one is built, so
    // for a moment none exists.
    runtime.reset();
    runtime = std::make_unique<Runtime>();
    BuildTable();
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    ball->SetVelocity({1, 0, 0});
    Steps(5);
    EXPECT_GT(ball->position().x, 0.05f);
    EXPECT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Exception), errors);
}

TEST_F(WorldTest, ManualSimulationWhenAutomaticIsOff) {
    BuildTable();
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    // Without drag the distance is simply speed x time, which makes the positions below exact: 1 x
    // 0.5 = 0.5.
    ball->SetDrag(0);
    ball->SetVelocity({1, 0, 0});
    Physics::SetAutoSimulation(false);
    // Frames still run here, but with automatic simulation off they must not move the body, so x
    // stays at exactly 0.
    Steps(10);
    EXPECT_EQ(ball->position().x, 0.0f);
    Physics::Simulate(0.5f);
    EXPECT_NEAR(ball->position().x, 0.5f, 1e-4f);
    // The transform is checked straight after Simulate, with no frame between: a manual step has
    // to write the pose back itself.
    EXPECT_NEAR(ball->transform()->position().x, 0.5f, 1e-4f);

    // Stepping from inside a callback is refused.
    struct Nested : Behaviour {
        void OnTriggerEnter(Collider*) override { Physics::Simulate(0.1f); }
    };
    MakeTrigger("Zone", {1.5f, 0.5f, 0}, {1, 1, 1})->AddComponent<Nested>();
    int errors = Log::Count(LogLevel::Error);
    for (int i = 0; i < 10; ++i)
        Physics::Simulate(0.1f);
    // The ball enters the zone once, so the nested call is refused once. Ten steps of 0.1 s carry
    // it from 0.5 to 1.5; had the nested call also stepped, it would stand near 1.6.
    EXPECT_EQ(Log::Count(LogLevel::Error), errors + 1);
    EXPECT_NEAR(ball->position().x, 1.5f, 1e-3f);
}

TEST_F(WorldTest, CallbackExceptionsAreLoggedAndOthersStillRun) {
    struct Throwing : Behaviour {
        void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
    };
    BuildTable();
    Rigidbody* cue = MakeBall("Cue", {-2, 0.5f, 0});
    // Throwing is added ahead of the log on the same object. If its exception ended the dispatch,
    // the log would miss the hit on Target.
    cue->gameObject()->AddComponent<Throwing>();
    auto* log = cue->gameObject()->AddComponent<test::ContactLog>();
    MakeBall("Target", {0, 0.5f, 0});
    cue->SetVelocity({5, 0, 0});
    int exceptions = Log::Count(LogLevel::Exception);
    Steps(30);
    // Each collision the cue enters throws, whatever it hits, so the exception count is only
    // required to grow. The hit on Target is counted exactly.
    EXPECT_GT(Log::Count(LogLevel::Exception), exceptions);
    EXPECT_EQ(log->Count("CollisionEnter", "Target"), 1);
}

TEST(PhysicMaterialTest, CombineRules) {
    using C = PhysicMaterialCombine;
    struct Case {
        C a, b;
        float expected;  // for the values 0.2 and 0.6
    };
    // When the two sides differ, the stronger rule applies to both values, in the order Average,
    // Minimum, Multiply, Maximum. Average gives (0.2 + 0.6) / 2 = 0.4, Multiply gives 0.2 x 0.6 =
    // 0.12, and Minimum against Multiply is therefore 0.12, not 0.2.
    const Case cases[] = {
        {C::Average, C::Average, 0.4f},   {C::Minimum, C::Average, 0.2f}, {C::Average, C::Multiply, 0.12f},
        {C::Minimum, C::Multiply, 0.12f}, {C::Maximum, C::Minimum, 0.6f}, {C::Multiply, C::Maximum, 0.6f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(PhysicMaterial::Combine(0.2f, c.a, 0.6f, c.b), c.expected)
            << static_cast<int>(c.a) << " " << static_cast<int>(c.b);
}

TEST_F(WorldTest, MaterialsDecideTheBounce) {
    BuildTable();
    // Against the cushion (0.8, maximum): the maximum rule of either side wins over multiply.
    auto soft = Material("Soft", 0.5f, 0);
    soft->bounceCombine = PhysicMaterialCombine::Multiply;
    // The two balls run in separate lanes, z = -3 and z = 3, so each meets the cushion without
    // touching the other.
    Rigidbody* lively = MakeBall("Lively", {12, 0.5f, -3});
    Rigidbody* soft1 = MakeBall("Soft", {12, 0.5f, 3});
    soft1->GetComponent<Collider>()->SetSharedMaterial(soft);
    for (Rigidbody* b : {lively, soft1}) {
        b->SetDrag(0);
        b->SetVelocity({6, 0, 0});
    }
    Steps(40);
    // The larger bounciness counts: 0.95 against 0.8 gives 0.95 for the lively ball, and 0.5
    // against 0.8 gives 0.8 for the soft one.
    EXPECT_NEAR(lively->velocity().x, -6 * 0.95f, 0.1f);
    EXPECT_NEAR(soft1->velocity().x, -6 * 0.8f, 0.1f);
    // Two multiply sides: 0.5 x 0.5.
    cushionMaterial->bounceCombine = PhysicMaterialCombine::Multiply;
    // The shared cushion material is edited in place, with nothing assigned again: the next bounce
    // has to read the current values.
    cushionMaterial->bounciness = 0.5f;
    soft1->SetVelocity({6, 0, 0});
    Steps(60);
    EXPECT_NEAR(soft1->velocity().x, -6 * 0.25f, 0.1f);

    // A collider's own material is a copy: changing it leaves the shared one alone.
    auto* collider = lively->GetComponent<Collider>();
    std::shared_ptr<PhysicMaterial> own = collider->material();
    EXPECT_NE(own, ballMaterial);
    EXPECT_EQ(own->name, "Ball (Instance)");
    // The cushion is at 0.5 and Multiply by now, and Multiply would give 0. The expected 0.5 comes
    // from the maximum of 0 and 0.5, so the copy must have kept the ball's Maximum rule. The
    // shared 0.95 would send the ball back at 5.7 instead of 3.
    own->bounciness = 0;
    EXPECT_FLOAT_EQ(ballMaterial->bounciness, 0.95f);
    EXPECT_EQ(collider->material(), own);
    lively->SetVelocity({6, 0, 0});
    // The long run gives the ball time to return to the cushion from wherever its first rebound
    // carried it.
    Steps(150);
    EXPECT_NEAR(lively->velocity().x, -6 * 0.5f, 0.1f) << "its own copy decides its bounce";
}

TEST_F(WorldTest, CopiesKeepSettingsAndJoinTheWorld) {
    BuildTable();
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    ball->SetMass(3);
    ball->SetVelocity({5, 0, 0});
    GameObject* copy = Instantiate(ball->gameObject());
    // Moved away at once, because the copy starts in the same place as its source and the two
    // would overlap in the first step.
    copy->transform()->SetPosition({0, 0.5f, 4});
    auto* body = copy->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->mass(), 3.0f);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezePositionY);
    // Mass and constraints are settings and are copied. Velocity is state: the copy starts at rest
    // although its source moves at 5.
    EXPECT_EQ(body->velocity(), Vector3::zero);
    EXPECT_EQ(copy->GetComponent<SphereCollider>()->sharedMaterial(), ballMaterial);
    // VelocityChange ignores mass, so the body of mass 3 still gains the full 3 units per second.
    // Its movement shows that the copy is simulated.
    body->AddForce({0, 0, 3}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_GT(copy->transform()->position().z, 4.4f);
}

}  // namespace
