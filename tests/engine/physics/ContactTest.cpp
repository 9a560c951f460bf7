// Contacts between bodies and colliders, collision and trigger callbacks, the layer matrix.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;
using test::ContactLog;

namespace {

class ContactTest : public test::PhysicsTest {
  protected:
    // Runs before each test body. A test that replaces the runtime has to call BuildTable again,
    // as the fast ball test does for each of its cases.
    void SetUp() override { BuildTable(); }
};

TEST_F(ContactTest, HeadOnHitHandsTheMotionOn) {
    Rigidbody* cue = MakeBall("Cue", {-5, 0.5f, 0});
    Rigidbody* target = MakeBall("Target", {0, 0.5f, 0});
    // MakeBall gives each ball a drag of 0.3. Without drag the speeds checked below come from the
    // impact alone.
    cue->SetDrag(0);
    target->SetDrag(0);
    cue->SetVelocity({10, 0, 0});
    // The centres start 5 apart and touch at 1, so the cue ball travels 4 units at 10/s: 0.4 s, or
    // 20 steps of 0.02. The other 10 steps carry the target about 2 units, well short of the
    // cushion.
    Steps(30);
    // Equal masses, bounciness 0.95: the cue ball keeps (1 - e) / 2 of its speed, the target gets (1 + e)
    // / 2.
    EXPECT_NEAR(cue->velocity().x, 0.25f, 0.02f);
    // 10 * 1.95 / 2 = 9.75, and the cue ball's 10 * 0.05 / 2 = 0.25 brings the sum back to the
    // original 10.
    EXPECT_NEAR(target->velocity().x, 9.75f, 0.02f);
    EXPECT_NEAR(target->velocity().z, 0.0f, 1e-3f);
}

TEST_F(ContactTest, CushionBounceKeepsTheTangentialComponent) {
    Rigidbody* ball = MakeBall("Ball", {10, 0.5f, 0});
    ball->SetDrag(0);
    ball->SetVelocity({10, 0, 5});
    // The ball touches at x = 14.5, its radius short of the face at 15. Those 4.5 units take 22.5
    // steps, while z reaches 4 by the end, clear of the side cushion.
    Steps(40);
    // The cushion is frictionless: only the normal component turns, scaled by the bounciness (max 0.95).
    EXPECT_NEAR(ball->velocity().x, -9.5f, 0.1f);
    EXPECT_NEAR(ball->velocity().z, 5.0f, 0.01f);
}

// At 85/s a ball covers 1.7 units in a step of 0.02, more than its diameter and the thin wall
// together (1.1), so testing end positions alone could miss both obstacles. Eight sub-steps cut
// the move to about 0.21. The last case keeps one sub-step and relies on the swept mode.
TEST_F(ContactTest, FastBallsDoNotPassThroughCushionsOrBalls) {
    struct Case {
        const char* name;
        int subSteps;
        float speed;
        CollisionDetectionMode mode;
    };
    const Case cases[] = {
        {"30/s, default sub-steps", 8, 30, CollisionDetectionMode::Discrete},
        {"85/s, default sub-steps", 8, 85, CollisionDetectionMode::Discrete},
        {"85/s, one sub-step, swept", 1, 85, CollisionDetectionMode::ContinuousDynamic},
    };
    for (const Case& c : cases) {
        // Gives each case an empty world, so the sub-step count and the table are set up again
        // below.
        runtime = std::make_unique<Runtime>();
        Physics::SetSubSteps(c.subSteps);
        BuildTable();
        // Near face at x = 4.95, spanning z = 1 to 3. The cue and target run along z = -2, so the
        // wall does not stand in their way.
        MakeBox("Thin", {5, 0.5f, 2}, {0.1f, 1, 2});
        Rigidbody* wallBall = MakeBall("WallBall", {0, 0.5f, 2});
        Rigidbody* cue = MakeBall("Cue", {0, 0.5f, -2});
        Rigidbody* target = MakeBall("Target", {1.5f, 0.5f, -2});
        // MakeBall already selects ContinuousDynamic, so the discrete cases depend on this being
        // overwritten.
        for (Rigidbody* b : {wallBall, cue, target})
            b->SetCollisionDetectionMode(c.mode);
        wallBall->SetVelocity({c.speed, 0, 0});
        cue->SetVelocity({c.speed, 0, 0});
        float wallBallMax = -100;
        float cueMax = -100;
        for (int i = 0; i < 10; ++i) {
            Steps(1);
            // The maximum is kept because the ball may bounce back: its last position alone would
            // not show that it had been past the wall for a while.
            wallBallMax = std::max(wallBallMax, wallBall->position().x);
            cueMax = std::max(cueMax, cue->position().x);
        }
        EXPECT_LT(wallBallMax, 4.95f) << c.name;
        // The cue ball strikes from the left, so its furthest point has to stay behind the place
        // where the target ends up.
        EXPECT_LT(cueMax, target->position().x) << c.name;
        EXPECT_GT(target->position().x, 5.0f) << c.name << ": the target ball was hit";
    }
}

TEST_F(ContactTest, CollisionCallbacksReachBothSidesWithContactData) {
    Rigidbody* cue = MakeBall("Cue", {-3, 0.5f, 0});
    Rigidbody* target = MakeBall("Target", {0, 0.5f, 0});
    cue->SetDrag(0);
    auto* cueLog = cue->gameObject()->AddComponent<ContactLog>();
    auto* targetLog = target->gameObject()->AddComponent<ContactLog>();
    cue->SetVelocity({6, 0, 0});
    // The gap of 2 units closes after about 17 steps, leaving enough time for the balls to
    // separate and for the exit events to arrive.
    Steps(30);

    // These are assertions because First returns null when nothing matches, and the lines below
    // dereference its result.
    ASSERT_EQ(cueLog->Count("CollisionEnter", "Target"), 1);
    ASSERT_EQ(targetLog->Count("CollisionEnter", "Cue"), 1);
    // Both references point into the logs' vectors. They stay good here because no step runs after
    // this, while a new entry could move the storage.
    const Collision& seenByCue = cueLog->First("CollisionEnter", "Target")->collision;
    const Collision& seenByTarget = targetLog->First("CollisionEnter", "Cue")->collision;
    EXPECT_EQ(seenByCue.rigidbody.Get(), target);
    EXPECT_EQ(seenByCue.collider.Get(), target->GetComponent<Collider>());
    EXPECT_EQ(seenByCue.transform(), target->transform());
    ASSERT_GE(seenByCue.contactCount(), 1);
    // Normals point from the other collider towards the receiver.
    EXPECT_NEAR(seenByCue.GetContact(0).normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(seenByTarget.GetContact(0).normal.x, 1.0f, 1e-3f);
    // The target's centre is at x = 0 and its radius is 0.5, so it is touched at x = -0.5.
    EXPECT_NEAR(seenByCue.GetContact(0).point.x, -0.5f, 0.1f);
    EXPECT_EQ(seenByCue.GetContact(0).thisCollider.Get(), cue->GetComponent<Collider>());
    // The other body's velocity relative to the receiver's, before the hit.
    EXPECT_NEAR(seenByCue.relativeVelocity.x, -6.0f, 1e-3f);
    // Other minus receiver: the cue ball sees 0 - 6 = -6, the target sees 6 - 0 = 6.
    EXPECT_NEAR(seenByTarget.relativeVelocity.x, 6.0f, 1e-3f);
    // The impulse that changed the target's momentum from 0 to about 5.85.
    EXPECT_NEAR(seenByTarget.impulse.x, 5.85f, 0.1f);
    // Speed gained by the target is 6 * 1.95 / 2 = 5.85. The two sides report the same impulse
    // with opposite signs.
    EXPECT_NEAR(seenByCue.impulse.x, -5.85f, 0.1f);
    EXPECT_EQ(cueLog->Count("CollisionExit", "Target"), 1);
    EXPECT_EQ(targetLog->Count("CollisionExit", "Cue"), 1);
    EXPECT_EQ(cueLog->Count("CollisionEnter", "Cloth"), 1) << "the cloth under the ball is a contact too";
}

TEST_F(ContactTest, StaticSideAndDisabledBehavioursAreTold) {
    Rigidbody* ball = MakeBall("Ball", {12, 0.5f, 0});
    ball->SetVelocity({8, 0, 0});
    GameObject* cushion = GameObject::Find("Right");
    auto* cushionLog = cushion->AddComponent<ContactLog>();
    // The cushion has no Rigidbody and its log is disabled, yet the event is still expected:
    // disabling a behaviour does not silence its physics callbacks.
    cushionLog->SetEnabled(false);
    Steps(30);
    EXPECT_EQ(cushionLog->Count("CollisionEnter", "Ball"), 1);
    const Collision& c = cushionLog->First("CollisionEnter")->collision;
    EXPECT_EQ(c.rigidbody.Get(), ball);
    // The receiver is now the cushion, so the normal runs from the ball towards it, along +x.
    EXPECT_NEAR(c.GetContact(0).normal.x, 1.0f, 1e-3f);
}

TEST_F(ContactTest, RestingContactsPauseWhileAsleepAndCarryOn) {
    // At x = 14.5 with radius 0.5 the ball touches the face at x = 15 from the start, without
    // moving, so it can fall asleep in contact.
    Rigidbody* ball = MakeBall("Ball", {14.5f, 0.5f, 0});
    auto* log = ball->gameObject()->AddComponent<ContactLog>();
    Steps(40);
    ASSERT_TRUE(ball->IsSleeping());
    ASSERT_EQ(log->Count("CollisionEnter", "Right"), 1);
    int stays = log->Count("CollisionStay", "Right");
    Steps(20);
    EXPECT_EQ(log->Count("CollisionStay", "Right"), stays) << "no stay while asleep";
    // Counted without a name, so the contact with the cloth must not have ended either.
    EXPECT_EQ(log->Count("CollisionExit"), 0);
    ball->WakeUp();
    Steps(1);
    // Waking resumes the existing pair: one step adds one stay, and there is no second enter
    // because the contact never ended.
    EXPECT_EQ(log->Count("CollisionStay", "Right"), stays + 1);
    EXPECT_EQ(log->Count("CollisionEnter", "Right"), 1);
}

TEST_F(ContactTest, TriggerReportsEnterAndExitOnceEach) {
    // The zone spans x = 4 to 6, so a ball of radius 0.5 overlaps it while its centre is between
    // 3.5 and 6.5. At 5/s that takes 0.6 s, about 30 steps.
    GameObject* zone = MakeTrigger("Zone", {5, 0.5f, 0}, {2, 1, 2});
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    ball->SetDrag(0);
    auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
    ball->SetVelocity({5, 0, 0});
    Steps(80);
    for (ContactLog* log : {zoneLog, ballLog}) {
        EXPECT_EQ(log->Count("TriggerEnter"), 1);
        EXPECT_EQ(log->Count("TriggerExit"), 1);
        EXPECT_GT(log->Count("TriggerStay"), 10);
    }
    EXPECT_EQ(zoneLog->Count("TriggerEnter", "Ball"), 1);
    EXPECT_EQ(ballLog->Count("TriggerEnter", "Zone"), 1);
    // Asked of the zone only, since the ball's own log also holds its collision with the cloth.
    EXPECT_EQ(zoneLog->Count("CollisionEnter"), 0);
    EXPECT_GT(ball->position().x, 6.5f) << "a trigger does not stop the ball";
}

// The behaviours told are those of the object at each step: added ones hear the next events,
// destroyed ones are never told again.
TEST_F(ContactTest, ReceiversFollowTheObjectsComponents) {
    GameObject* zone = MakeTrigger("Zone", {0, 0.5f, 0}, {4, 1, 4});
    auto* first = zone->AddComponent<ContactLog>();
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    ball->SetDrag(0);
    // Ten steps at this speed move the ball 0.1 units, so it stays inside the zone (x = -2 to 2)
    // throughout and no exit disturbs the counts.
    ball->SetVelocity({0.5f, 0, 0});
    Steps(3);
    ASSERT_EQ(first->Count("TriggerEnter"), 1);
    auto* second = zone->AddComponent<ContactLog>();
    Steps(3);
    // The late log joins a pair already in progress, so it receives stays from its first step on.
    EXPECT_EQ(second->Count("TriggerStay"), 3);
    // The pointer in first must not be read after this, and the remaining checks use second alone.
    Destroy(first);
    Steps(3);
    EXPECT_EQ(second->Count("TriggerStay"), 6);
    auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
    Steps(1);
    EXPECT_EQ(ballLog->Count("TriggerStay", "Zone"), 1);
}

// Takes the ball out of the world in three ways: collider disabled, object deactivated, object
// destroyed. None of them reports an exit, so code that counts occupants by enter and exit has to
// handle these cases itself. Each return inside the zone starts a new pair, taking the enter count
// from 1 to 2 to 3.
TEST_F(ContactTest, LeavingTheWorldEndsContactsWithoutExit) {
    GameObject* zone = MakeTrigger("Zone", {0, 0.5f, 0}, {4, 1, 4});
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    auto* collider = ball->GetComponent<SphereCollider>();
    Steps(2);
    ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);

    collider->SetEnabled(false);
    Steps(2);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 0);
    collider->SetEnabled(true);
    Steps(2);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 2) << "enabled again inside: a fresh enter";

    ball->gameObject()->SetActive(false);
    Steps(2);
    ball->gameObject()->SetActive(true);
    Steps(2);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 3);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 0);

    DestroyImmediate(ball->gameObject());
    Steps(2);
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 0);
}

TEST_F(ContactTest, CallbackMayDisableTheOtherCollider) {
    // A pocket that turns the entering ball's collider off, as the game's pocket drop does.
    struct Pocket : Behaviour {
        // Runs while the event is still being handed out, so the pair loses one of its colliders
        // halfway through delivery.
        void OnTriggerEnter(Collider* other) override {
            other->SetEnabled(false);
            ++entered;
        }
        int entered = 0;
    };
    GameObject* zone = MakeTrigger("Zone", {3, 0.5f, 0}, {1, 1, 1});
    // Added ahead of the log, so that the log's count shows what happens to behaviours told after
    // the collider has been turned off.
    auto* pocket = zone->AddComponent<Pocket>();
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rigidbody* ball = MakeBall("Ball", {0, 0.5f, 0});
    auto* ballLog = ball->gameObject()->AddComponent<ContactLog>();
    ball->SetVelocity({5, 0, 0});
    // The zone begins at x = 2.5, so the ball overlaps it from x = 2, after a little over 20
    // steps.
    Steps(40);
    EXPECT_EQ(pocket->entered, 1);
    EXPECT_EQ(zoneLog->Count("TriggerEnter"), 1) << "the event goes on to the other behaviours of the object";
    EXPECT_EQ(zoneLog->Count("TriggerExit"), 0);
    EXPECT_EQ(ballLog->Count("TriggerEnter"), 0) << "the pair ended before the ball's side was told";
    EXPECT_FALSE(ball->GetComponent<SphereCollider>()->enabled());
}

TEST_F(ContactTest, PottedLayerFallsThroughPocketOntoCollector) {
    Physics::IgnoreLayerCollision(kPottedLayer, kClothLayer);
    // Asked with the layers in the opposite order to the call above: the matrix is symmetric.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kClothLayer, kPottedLayer));
    // Spans y = -2 to -1, directly below the cloth, whose underside is at y = -1. A ball has to
    // pass through the cloth to reach it.
    GameObject* pocket = MakeTrigger("Pocket", {0, -1.5f, 0}, {2, 1, 2});
    auto* pocketLog = pocket->AddComponent<ContactLog>();
    GameObject* collector = MakeBox("Collector", {0, -4.5f, 0}, {4, 1, 4}, 0, "Untagged");
    auto* collectorLog = collector->AddComponent<ContactLog>();
    // Given to both the collector and the potted ball, so neither side brings any bounce. The ball
    // lands once and settles, which keeps the enter count at 1.
    auto dead = Material("Dead", 0, 0.5f);
    dead->bounceCombine = PhysicMaterialCombine::Minimum;
    collector->GetComponent<Collider>()->SetSharedMaterial(dead);
    Rigidbody* potted = MakeBall("Potted", {0, 0.5f, 0});
    potted->GetComponent<Collider>()->SetSharedMaterial(dead);
    Rigidbody* inPlay = MakeBall("InPlay", {3, 0.5f, 0});
    Steps(2);

    // The drop: the potted layer, constraints released.
    potted->gameObject()->SetLayer(kPottedLayer);
    // MakeBall freezes y, so changing the layer alone would leave the ball hanging at table
    // height.
    potted->SetConstraints(RigidbodyConstraints::None);
    // Freed in the same way but left on its layer, this ball shows that the cloth still holds
    // balls up and that it is the layer that lets the other one through.
    inPlay->SetConstraints(RigidbodyConstraints::None);
    Steps(150);
    EXPECT_EQ(pocketLog->Count("TriggerEnter", "Potted"), 1);
    EXPECT_EQ(pocketLog->Count("TriggerExit", "Potted"), 1);
    EXPECT_EQ(collectorLog->Count("CollisionEnter", "Potted"), 1);
    // The collector's top is at y = -4, and the ball's radius puts its centre at -3.5.
    EXPECT_NEAR(potted->position().y, -3.5f, 0.01f) << "resting on the collector";
    EXPECT_NEAR(inPlay->position().y, 0.5f, 0.01f) << "still on the cloth";
    EXPECT_EQ(pocketLog->Count("TriggerEnter", "InPlay"), 0);
}

TEST_F(ContactTest, IgnoredLayersPassThroughEachOther) {
    Physics::IgnoreLayerCollision(kBallLayer, 11);
    Rigidbody* cue = MakeBall("Cue", {-3, 0.5f, 0});
    Rigidbody* ghost = MakeBall("Ghost", {0, 0.5f, 0}, 11);
    cue->SetDrag(0);
    cue->SetVelocity({6, 0, 0});
    // 50 steps are one second, so an undisturbed cue ball goes from x = -3 to 3.
    Steps(50);
    EXPECT_GT(cue->position().x, 2.0f);
    EXPECT_NEAR(ghost->position().x, 0.0f, 1e-6f);

    // A layer change takes effect at the next step: the ghost becomes a ball and is hit.
    ghost->gameObject()->SetLayer(kBallLayer);
    cue->SetPosition({-3, 0.5f, 0});
    cue->SetVelocity({6, 0, 0});
    Steps(50);
    EXPECT_GT(ghost->position().x, 1.0f);

    Physics::IgnoreLayerCollision(kBallLayer, kBallLayer);
    // These two run along z = 3, away from the balls left on z = 0. They share one layer, so this
    // covers a layer ignoring itself.
    Rigidbody* third = MakeBall("Third", {-6, 0.5f, 3});
    Rigidbody* fourth = MakeBall("Fourth", {-3, 0.5f, 3});
    third->SetDrag(0);
    third->SetVelocity({6, 0, 0});
    Steps(50);
    EXPECT_NEAR(fourth->position().x, -3.0f, 1e-6f);
    Physics::IgnoreLayerCollision(kBallLayer, kBallLayer, false);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kBallLayer, kBallLayer));
}

TEST_F(ContactTest, AColliderLeavingItsBodyGoesByTheLayerItWasGivenMeanwhile) {
    Physics::IgnoreLayerCollision(kBallLayer, 11);
    Rigidbody* cue = MakeBall("Cue", {-3, 0.5f, 0});
    cue->SetDrag(0);
    Rigidbody* carrier = MakeBall("Carrier", {0, 0.5f, -4});
    // A kinematic body is not pushed by contacts, so the post stays where it is placed.
    carrier->SetIsKinematic(true);
    auto* post = GameObject::Create("Post");
    post->transform()->SetParent(carrier->transform(), false);
    // The carrier stands at z = -4, so the post ends up at z = 0, in the cue ball's path, while
    // the carrier's own sphere stays out of it.
    post->transform()->SetLocalPosition({0, 0, 4});
    post->AddComponent<BoxCollider>()->SetSize({0.5f, 1, 0.5f});
    Steps(2);
    // Set while the post is one of the carrier's shapes, in effect once it stands alone.
    post->SetLayer(11);
    Steps(2);
    // Destroys the Rigidbody component, not its object, so the child post lives on as a static
    // collider. The cue ball is set moving after this and meets the post in its new state.
    DestroyImmediate(carrier);
    cue->SetVelocity({6, 0, 0});
    Steps(50);
    EXPECT_GT(cue->position().x, 2.0f) << "passed through the post";
}

TEST_F(ContactTest, ChildColliderMovesWithItsBodyAndReportsToTheBody) {
    Rigidbody* body = MakeBall("Body", {0, 0.5f, 0});
    body->SetDrag(0);
    // Replaces the constraints from MakeBall, so y has to be named again. Frozen rotation keeps
    // the arm from swinging round the body when it hits something.
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    auto* child = GameObject::Create("Arm");
    child->transform()->SetParent(body->transform(), false);
    child->transform()->SetLocalPosition({0, 0, 2});
    child->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* bodyLog = body->gameObject()->AddComponent<ContactLog>();
    auto* childLog = child->AddComponent<ContactLog>();
    EXPECT_EQ(child->GetComponent<SphereCollider>()->attachedRigidbody(), body);
    body->SetVelocity({6, 0, 0});
    // Only the arm can reach this ball: the body's sphere covers z = -0.5 to 0.5, the target z =
    // 1.5 to 2.5. They touch at x = 4 - 0.75 = 3.25, after about 27 steps.
    Rigidbody* target = MakeBall("Target", {4, 0.5f, 2});
    Steps(40);
    EXPECT_GT(target->position().x, 5.0f) << "hit by the child sphere";
    EXPECT_NEAR(child->transform()->position().z, body->position().z + 2, 0.05f);
    EXPECT_EQ(bodyLog->Count("CollisionEnter", "Target"), 1);
    // Events of a child collider go to the object holding the Rigidbody, not to the object holding
    // the collider.
    EXPECT_EQ(childLog->Count("CollisionEnter"), 0);
}

TEST_F(ContactTest, ColliderJoinsABodyAddedToItsParentAndIsStaticAgainWithoutIt) {
    auto* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({0, 0.5f, 0});
    auto* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(holder->transform(), false);
    arm->transform()->SetLocalPosition({0, 0, 2});
    arm->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* holderLog = holder->AddComponent<ContactLog>();
    auto* armLog = arm->AddComponent<ContactLog>();
    // Lets the arm exist as a static collider first, so that adding the body has to convert it.
    Steps(2);
    auto* body = holder->AddComponent<Rigidbody>();
    body->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body->SetDrag(0);
    body->SetVelocity({6, 0, 0});
    MakeBall("Target", {4, 0.5f, 2});
    Steps(40);
    EXPECT_EQ(holderLog->Count("CollisionEnter", "Target"), 1) << "the arm moves with the new body";
    EXPECT_EQ(armLog->Count("CollisionEnter"), 0);

    // Disabling the body is enough to release the arm; the component itself stays on the holder.
    body->SetEnabled(false);
    // A copy taken once the body is off, used to aim the ball and to show afterwards that the hit
    // did not move the arm.
    const Vector3 resting = arm->transform()->position();
    Rigidbody* ball = MakeBall("Ball", resting + Vector3(0, 0, -3));
    ball->SetVelocity({0, 0, 6});
    Steps(40);
    EXPECT_EQ(armLog->Count("CollisionEnter", "Ball"), 1) << "the arm is static again";
    EXPECT_EQ(arm->transform()->position(), resting);
}

}  // namespace
