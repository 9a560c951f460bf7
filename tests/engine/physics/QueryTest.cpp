// Ray casts, sphere casts and overlap tests; layer masks and names.
#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

namespace {

// Checks ray casts, sphere casts and overlap queries against distances, points and normals worked
// out by hand. SetUp rebuilds the scene before each fixture test: balls at x = 0 and x = 5, a
// trigger at x = 10 and the cushion Right with its face at x = 15, so a cast along +x from the cue
// ball meets them in that order. Some tests move transforms between queries to pin down when
// colliders catch up: at once, at SyncTransforms, or when the outermost batch closes. The turned
// box is compared with a distance function computed here, and the layer-name test uses no scene.
class QueryTest : public test::PhysicsTest {
  protected:
    void SetUp() override {
        BuildTable();
        // The cue ball goes on layer 13 while the target keeps MakeBall's default layer, so a mask
        // of kBallLayer alone selects the target and leaves the cue ball out.
        cue = MakeBall("Cue", {0, 0.5f, 0}, 13);
        target = MakeBall("Target", {5, 0.5f, 0});
        MakeTrigger("Pocket", {10, 0.5f, 0}, {1, 1, 1});
    }
    // Keeps the order of the hits, so comparing the result with a list checks the sorting as well
    // as the set of objects. Each hit must have a collider, because it is dereferenced here.
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> names;
        for (const RaycastHit& h : hits)
            names.push_back(h.collider->gameObject()->name());
        return names;
    }
    Rigidbody* cue = nullptr;
    Rigidbody* target = nullptr;
};

TEST_F(QueryTest, SphereCastSkipsWhatItStartsInAndFindsWhatLiesAhead) {
    RaycastHit hit;
    // From the cue ball's centre: the cue ball and the cloth it rests on overlap the start.
    ASSERT_TRUE(Physics::SphereCast(cue->position(), 0.5f, {1, 0, 0}, hit, 100));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Target");
    // The sphere travels until the centres are one diameter apart: 5 - 0.5 - 0.5 = 4. The contact
    // point lies half a unit further on, at x = 4.5.
    EXPECT_FLOAT_EQ(hit.distance, 4.0f);
    EXPECT_FLOAT_EQ(hit.point.x, 4.5f);
    EXPECT_FLOAT_EQ(hit.normal.x, -1.0f);
    EXPECT_EQ(hit.rigidbody.Get(), target);
    // The hit's transform is that of the struck body, which here sits on the same object as the
    // collider.
    EXPECT_EQ(hit.transform(), target->transform());
    // The ghost-ball rule: the sphere's centre at the contact is the hit point plus the normal times the
    // radius.
    EXPECT_EQ(hit.point + hit.normal * 0.5f, cue->position() + Vector3(1, 0, 0) * hit.distance);

    // Past the target ball (not in the mask): the trigger, then the cushion.
    int notBalls = Physics::AllLayers & ~(1 << kBallLayer);
    // The cue ball is on layer 13 and so still in this mask; it stays out of the result only
    // because it overlaps the start. The trigger's near face is at x = 10 - 0.5 = 9.5, which the
    // sphere's centre approaches to 9.
    ASSERT_TRUE(Physics::SphereCast(cue->position(), 0.5f, {1, 0, 0}, hit, 100, notBalls));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Pocket");
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    // Ignoring triggers for this one call lets the cast run on to the cushion, whose face at x =
    // 15 stops the centre at 14.5.
    ASSERT_TRUE(Physics::SphereCast(cue->position(), 0.5f, {1, 0, 0}, hit, 100, notBalls,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Right");
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
    // The global setting decides for calls that name no trigger rule. The next cast therefore
    // skips the trigger, while the one after it asks for Collide and overrides the setting.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::SphereCast(Ray(cue->position(), {1, 0, 0}), 0.5f, hit, 100, notBalls));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Right");
    ASSERT_TRUE(Physics::SphereCast(cue->position(), 0.5f, {1, 0, 0}, hit, 100, notBalls,
                                    QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Pocket");

    // The range limits the travel of the sphere's centre, so 3.9 falls just short of the contact
    // at 4.
    EXPECT_FALSE(Physics::SphereCast(cue->position(), 0.5f, {1, 0, 0}, hit, 3.9f));
    // A zero direction cannot be normalised; the query reports no hit instead of failing.
    EXPECT_FALSE(Physics::SphereCast(cue->position(), 0.5f, Vector3::zero, hit, 100));
}

TEST_F(QueryTest, SphereCastAllListsEveryHitNearestFirst) {
    // Off the line by 0.6, this ball is touched where the centres are 1 apart: x = 7 - sqrt(1 -
    // 0.36) = 6.2. That is after the target at 4 and before the trigger at 9.
    MakeBall("Behind", {7, 0.5f, 0.6f});
    MakeBall("Aside", {3, 0.5f, -0.9f});
    std::vector<RaycastHit> hits = Physics::SphereCastAll(cue->position(), 0.5f, {1, 0, 0}, 100);
    // The cue ball and the cloth overlap the start and are missing here too, so the list form
    // follows the same rule as the single cast.
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Aside", "Target", "Behind", "Pocket", "Right"}));
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    // Grazing the ball aside: centres 1 apart where |z| = 0.9 leaves x = 3 - sqrt(1 - 0.81).
    EXPECT_NEAR(hits[0].distance, 3 - std::sqrt(0.19f), 1e-5f);

    // The size of the vector is the capacity. With five hits and room for two, the nearest two are
    // kept and the return value is the number written, not the number found.
    std::vector<RaycastHit> some(2);
    EXPECT_EQ(Physics::SphereCastNonAlloc(cue->position(), 0.5f, {1, 0, 0}, some, 100), 2);
    EXPECT_EQ(Names(some), (std::vector<std::string>{"Aside", "Target"}));
}

TEST_F(QueryTest, RaycastFindsTheNearestColliderNotContainingItsOrigin) {
    RaycastHit hit;
    // The direction has length 2, yet the distance comes back as 4.5 world units, so the query
    // normalises it first.
    ASSERT_TRUE(Physics::Raycast(cue->position(), {2, 0, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Target");
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-5f);
    // The ray leaves from inside the cue ball, which is skipped, and reaches the cloth's top at y
    // = 0 after 0.5.
    ASSERT_TRUE(Physics::Raycast(cue->position(), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Cloth");
    EXPECT_NEAR(hit.distance, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast({0, -0.5f, 0}, {0, -1, 0}, hit)) << "inside the cloth, nothing below";

    // The target's surface is 4.5 away: a range of 4.4 stops short of it and 4.6 reaches it.
    EXPECT_FALSE(Physics::Raycast(cue->position(), {1, 0, 0}, 4.4f));
    EXPECT_TRUE(Physics::Raycast(Ray(cue->position(), {1, 0, 0}), 4.6f));
    // Nothing on this ray is on layer 3, so the mask alone turns a certain hit into a miss.
    EXPECT_FALSE(Physics::Raycast(cue->position(), {1, 0, 0}, 100, 1 << 3));
    EXPECT_FALSE(Physics::Raycast(cue->position(), Vector3::zero));
    // The segment starts outside the cue ball, which can therefore be hit here, unlike in the rays
    // cast from its centre. It ends at x = 2, before the target.
    EXPECT_TRUE(Physics::Linecast({-2, 0.5f, 0}, {2, 0.5f, 0}, hit));
    EXPECT_EQ(hit.rigidbody.Get(), cue);

    target->gameObject()->SetLayer(2);  // "Ignore Raycast" is left out of the default mask
    ASSERT_TRUE(Physics::Raycast(cue->position(), {1, 0, 0}, hit));
    // With the target filtered out, the next thing on the ray is the trigger, which default
    // queries do report.
    EXPECT_EQ(hit.collider->gameObject()->name(), "Pocket");
}

TEST_F(QueryTest, RaycastAllIsSortedAndRespectsTheTriggerRule) {
    // Starting at x = -10, outside every ball, the ray lists the cue ball as well.
    std::vector<RaycastHit> hits = Physics::RaycastAll({-10, 0.5f, 0}, {1, 0, 0}, 100);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Cue", "Target", "Pocket", "Right"}));
    hits = Physics::RaycastAll(Ray({-10, 0.5f, 0}, {1, 0, 0}), 100, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Cue", "Target", "Right"}));
    // Room for three of the four hits: the cushion, being the furthest, is the one dropped.
    std::vector<RaycastHit> some(3);
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({-10, 0.5f, 0}, {1, 0, 0}), some, 100), 3);
    EXPECT_EQ(Names(some)[2], "Pocket");
}

TEST_F(QueryTest, OverlapSphereAndCheckSphere) {
    // Both balls have their nearest surface 2.0 from this centre (2.5 - 0.5 and 4.5 - 2.5), so
    // radius 2.1 reaches both and 1.9 reaches neither. The sphere also dips below the cloth's top
    // at y = 0, but ends well before the trigger at 9.5.
    std::vector<Collider*> found = Physics::OverlapSphere({2.5f, 0.5f, 0}, 2.1f);
    std::vector<std::string> names;
    for (Collider* c : found)
        names.push_back(c->gameObject()->name());
    // In the order the colliders joined the world.
    EXPECT_EQ(names, (std::vector<std::string>{"Cloth", "Cue", "Target"}));
    // Only the target counts, since the cue ball is on layer 13.
    EXPECT_EQ(Physics::OverlapSphere({2.5f, 0.5f, 0}, 2.1f, 1 << kBallLayer).size(), 1u);
    EXPECT_TRUE(Physics::CheckSphere({2.5f, 0.5f, 0}, 2.1f, 1 << kBallLayer));
    EXPECT_FALSE(Physics::CheckSphere({2.5f, 0.5f, 0}, 1.9f, 1 << kBallLayer));
    // The trigger counts as an overlap by default and drops out when the call ignores triggers.
    EXPECT_TRUE(Physics::CheckSphere({10, 0.5f, 0}, 0.1f, 1 << kPocketLayer));
    EXPECT_FALSE(
        Physics::CheckSphere({10, 0.5f, 0}, 0.1f, 1 << kPocketLayer, QueryTriggerInteraction::Ignore));
    // Three colliders overlap, but one slot is filled and 1 is returned.
    std::vector<Collider*> one(1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({2.5f, 0.5f, 0}, 2.1f, one), 1);
    // A negative radius finds nothing, even without a mask to narrow the search.
    EXPECT_FALSE(Physics::CheckSphere({2.5f, 0.5f, 0}, -1.0f));
}

TEST_F(QueryTest, QueriesSeeTransformsMovedThisFrame) {
    // No step runs between the move and the ray, so the query itself has to bring the collider to
    // the new place: 2 - 0.5 = 1.5.
    target->transform()->SetPosition({2, 0.5f, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cue->position(), {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);

    // With auto sync off the ray still meets the target at its old place, x = 2, until
    // SyncTransforms carries the move to x = 3 over and the distance becomes 2.5.
    Physics::SetAutoSyncTransforms(false);
    target->transform()->SetPosition({3, 0.5f, 0});
    ASSERT_TRUE(Physics::Raycast(cue->position(), {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(cue->position(), {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
}

// Queries with no step between them: each change up a collider's chain of parents is seen.
TEST_F(QueryTest, QueriesSeeCollidersMovedThroughTheirParents) {
    auto* rig = GameObject::Create("Rig");
    auto* arm = GameObject::Create("Arm");
    // With false the child keeps its local values; with true, used for the post below, it keeps
    // its world place. Rig and arm are still at the origin, so the post's local position is (3,
    // 0.5, 4) as well.
    arm->transform()->SetParent(rig->transform(), false);
    GameObject* post = MakeBox("Post", {3, 0.5f, 4}, {1, 1, 1});
    post->transform()->SetParent(arm->transform(), true);
    auto* other = GameObject::Create("Other");
    other->transform()->SetPosition({-6, 0, 0});
    Rigidbody* body = MakeBall("Body", {-10, 0.5f, 4});
    auto* knob = GameObject::Create("Knob");
    knob->transform()->SetParent(body->transform(), false);
    // The knob has a collider but no body of its own. It starts at world z = 4 - 2 = 2, clear of
    // the ball that carries it.
    knob->transform()->SetLocalPosition({0, 0, -2});
    knob->AddComponent<SphereCollider>()->SetRadius(0.25f);

    struct Case {
        const char* what;
        std::function<void()> change;
        float x, z;  // where a ray from y = 10 straight down lands
        // Measured from y = 10, so it equals 10 minus the height of what was hit: 9 for the
        // unscaled post, 10 for bare cloth, 9.25 for the knob, whose top is at 0.5 + 0.25.
        float distance;
    };
    // The cases build on each other and must run in this order. An empty change queries again at
    // another spot, to show that the collider has left its old place.
    const Case cases[] = {
        {"as built", [] {}, 3, 4, 9},
        {"grandparent moved",
         [&] {
             rig->transform()->SetPosition({2, 0, 0});
         },
         5, 4, 9},
        {"the old place is empty", [] {}, 3, 4, 10},
        {"parent scaled",
         [&] {
             // Scaling the arm by 2 in y raises the post's centre to 1 and makes it 2 high, so its
             // top is at 2 and the ray travels 8. Reparenting in the next case drops that scale
             // again, and the local x of 3 under a parent at -6 gives -3.
             arm->transform()->SetLocalScale({1, 2, 1});
         },
         5, 4, 8},
        {"moved to another parent", [&] { post->transform()->SetParent(other->transform(), false); }, -3, 4,
         9},
        {"child of a body moved",
         [&] {
             // The body itself does not move here; only the child's offset does, putting the knob
             // at z = 4 - 3 = 1.
             knob->transform()->SetLocalPosition({0, 0, -3});
         },
         -10, 1, 9.25f},
        {"body moved",
         [&] {
             body->transform()->SetPosition({-12, 0.5f, 4});
         },
         -12, 1, 9.25f},
    };
    for (const Case& c : cases) {
        c.change();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({c.x, 10, c.z}, {0, -1, 0}, hit)) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
    }
    // The layer change has to reach the query without a step: the ray now passes through the post
    // and lands on the cloth.
    post->SetLayer(5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-3, 10, 4}, {0, -1, 0}, hit, Mathf::Infinity, ~(1 << 5)));
    EXPECT_NEAR(hit.distance, 10, 1e-4f) << "a layer changed";
}

// Between the steps of a rolling ball (which write its transform back), whatever else moved is seen:
// a static collider through its parent, a child of the ball, a body carried by the ball.
TEST_F(QueryTest, QueriesSeeWhatMovedBesidesARollingBall) {
    auto* rig = GameObject::Create("Rig");
    GameObject* post = MakeBox("Post", {3, 0.5f, 4}, {1, 1, 1});
    post->transform()->SetParent(rig->transform(), true);
    // Rotation is frozen so that the children keep their offsets from the ball instead of swinging
    // around it as it rolls.
    cue->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    cue->transform()->SetPosition({-10, 0.5f, -4});
    auto* knob = GameObject::Create("Knob");
    knob->transform()->SetParent(cue->transform(), false);
    knob->transform()->SetLocalPosition({0, 0, -1});
    knob->AddComponent<SphereCollider>()->SetRadius(0.25f);
    cue->SetVelocity({2, 0, 0});

    auto distanceDownTo = [](const Vector3& p) {
        RaycastHit hit;
        // A miss gives -1, which no expected distance can match, so it fails the check instead of
        // passing unnoticed.
        return Physics::Raycast({p.x, 10, p.z}, {0, -1, 0}, hit) ? hit.distance : -1.0f;
    };
    // Each change right after a step, with nothing else changed since.
    for (int step = 0; step < 4; ++step) {
        Steps(1);
        // The hierarchy changes elsewhere.
        GameObject::Create("Elsewhere")->transform()->SetParent(GameObject::Create("Holder")->transform());
        Steps(1);
        // The post keeps its offset of 3 from the rig, so it stands at x = 3 + step + 1, which is
        // where the ray is dropped.
        rig->transform()->SetPosition({step + 1.0f, 0, 0});
        EXPECT_NEAR(distanceDownTo({4.0f + step, 0, 4}), 9, 1e-4f) << "post, step " << step;
        Steps(1);
        // The offset differs in every pass, so a collider left at the previous offset would be
        // missed. The ray is aimed from the transform, which already includes the ball's motion.
        knob->transform()->SetLocalPosition({0, 0, -1.5f - 0.5f * step});
        EXPECT_NEAR(distanceDownTo(knob->transform()->position()), 9.25f, 1e-4f) << "knob, step " << step;
    }
    auto* rider = GameObject::Create("Rider");
    rider->transform()->SetParent(cue->transform(), false);
    rider->transform()->SetLocalPosition({0, 0, 3});
    rider->AddComponent<SphereCollider>()->SetRadius(0.25f);
    // A kinematic body of its own, moved only because its parent's transform is written back by
    // the step. Its collider must follow without anyone setting the rider's position.
    rider->AddComponent<Rigidbody>()->SetIsKinematic(true);
    for (int step = 0; step < 4; ++step) {
        Steps(1);
        EXPECT_NEAR(distanceDownTo(rider->transform()->position()), 9.25f, 1e-4f) << "rider, step " << step;
    }
    // Guards the loops above: with a ball that never moved, the rider checks would prove nothing.
    EXPECT_GT(cue->position().x, -9.9f) << "the ball rolled";
}

TEST_F(QueryTest, AQueryBatchSeesTheWorldAsItStoodWhenItOpened) {
    // Moved before the batch opens, so the batch must include it: the first ray reads 1.5.
    target->transform()->SetPosition({2, 0.5f, 0});
    RaycastHit hit;
    {
        const PhysicsQueryBatch batch;
        ASSERT_TRUE(Physics::Raycast(cue->position(), {1, 0, 0}, hit));
        EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
        target->transform()->SetPosition({3, 0.5f, 0});
        {
            // Opening a nested batch does not refresh the world, and closing it does not end the
            // outer one: the rays inside and after it both still read 1.5 although the target is
            // at x = 3.
            const PhysicsQueryBatch inner;
            ASSERT_TRUE(Physics::Raycast(cue->position(), {1, 0, 0}, hit));
            EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
        }
        ASSERT_TRUE(Physics::Raycast(cue->position(), {1, 0, 0}, hit));
        EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
        // No step while it is open: the ball stays where it is.
        cue->SetVelocity({5, 0, 0});
        Physics::Simulate(0.02f);
        EXPECT_EQ(cue->position().x, 0);
    }
    // Once the outer batch has closed, the move made while it was open shows up: 3 - 0.5 = 2.5.
    ASSERT_TRUE(Physics::Raycast(cue->position(), {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-5f);
}

TEST_F(QueryTest, OtherShapesAreHitWhereTheyAre) {
    auto* capsuleObject = GameObject::Create("Capsule");
    capsuleObject->transform()->SetPosition({0, 0.5f, 4});
    auto* capsule = capsuleObject->AddComponent<CapsuleCollider>();
    // Direction 0 lays the capsule along x. The height of 3 includes both round ends, so it spans
    // x = -1.5 to 1.5, as the bounds confirm below.
    capsule->SetDirection(0);
    capsule->SetHeight(3);
    capsule->SetRadius(0.5f);
    auto* rampObject = GameObject::Create("Ramp");
    rampObject->transform()->SetPosition({0, 0.5f, -4});
    auto* ramp = rampObject->AddComponent<MeshCollider>();
    // The four corners form the plane y = z through the object's centre, and both triangles share
    // the diagonal from corner 0 to corner 2.
    ramp->SetMesh({{-1, -1, -1}, {1, -1, -1}, {1, 1, 1}, {-1, 1, 1}}, {0, 2, 1, 0, 3, 2});
    auto* hullObject = GameObject::Create("Hull");
    hullObject->transform()->SetPosition({-5, 0.5f, 0});
    hullObject->transform()->SetLocalScale({2, 2, 2});
    auto* hull = hullObject->AddComponent<MeshCollider>();
    hull->SetConvex(true);
    // A convex mesh needs only its points; the triangle list is left empty.
    hull->SetMesh({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0, 0.5f, -0.5f}, {0, 0, 0.5f}}, {});

    RaycastHit hit;
    // At x = 1 the ray meets the end of the straight part, where the side is still at z = 4.5,
    // hence 6 - 4.5 = 1.5.
    ASSERT_TRUE(Physics::Raycast({1, 0.5f, 6}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider.Get(), capsule);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 5, -4}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), ramp);
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    // The ray comes down on the shared diagonal, so either triangle is a correct answer and no
    // exact index is asked for.
    EXPECT_GE(hit.triangleIndex, 0);
    ASSERT_TRUE(Physics::Raycast({-10, 0.5f, -0.3f}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), hull);
    // The face through (-1, -1, -1), (0, 1, -1) and (0, 0, 1) times the scale, where y = 0 and z = -0.3.
    EXPECT_NEAR(hit.point.x, -5.325f, 0.02f) << "the hull is scaled with its object";
    Bounds b = capsule->bounds();
    EXPECT_NEAR(b.size().x, 3.0f, 1e-3f);
    EXPECT_NEAR(b.center.z, 4.0f, 1e-4f);
}

TEST_F(QueryTest, SphereCastSkipsOtherShapesThatOverlapItsStart) {
    // Each shape is laid across the start of a cast towards the top cushion, with the cast's sphere
    // overlapping it: the cast passes through it and meets the cushion.
    const Vector3 start(-8, 0.5f, 2);
    const std::pair<const char*, std::function<void(GameObject*)>> shapes[] = {
        {"capsule",
         [](GameObject* go) {
             auto* capsule = go->AddComponent<CapsuleCollider>();
             capsule->SetDirection(0);
             capsule->SetHeight(3);
             capsule->SetRadius(0.5f);
         }},
        {"convex hull",
         [](GameObject* go) {
             auto* hull = go->AddComponent<MeshCollider>();
             hull->SetConvex(true);
             hull->SetMesh({{-1, -0.5f, -0.5f}, {1, -0.5f, -0.5f}, {0, 0.5f, -0.5f}, {0, 0, 0.5f}}, {});
         }},
        {"triangle mesh",
         [](GameObject* go) {
             go->AddComponent<MeshCollider>()->SetMesh({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
                                                       {0, 2, 1, 0, 3, 2});
         }},
    };
    for (const auto& [name, build] : shapes) {
        GameObject* go = GameObject::Create(name);
        // Set 0.2 ahead of the start, less than the sphere's radius of 0.5, so each shape overlaps
        // the sphere and also lies in the direction of travel.
        go->transform()->SetPosition(start + Vector3(0, 0, 0.2f));
        build(go);
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast(start, 0.5f, {0, 0, 1}, hit, 100)) << name;
        EXPECT_EQ(hit.collider->gameObject()->name(), "Top") << name;
        // The cushion's face is at z = 7.5, so the centre travels from 2 to 7.
        EXPECT_NEAR(hit.distance, 5.0f, 1e-3f) << name;
        std::vector<RaycastHit> all = Physics::SphereCastAll(start, 0.5f, {0, 0, 1}, 100);
        EXPECT_EQ(Names(all), std::vector<std::string>{"Top"}) << name;
        // Removed at once, so that the next shape is the only one lying across the start.
        DestroyImmediate(go);
    }
}

// Distance from p to a box of half-extents h turned by `rotation` about `center`.
float BoxDistance(const Vector3& p, const Vector3& center, const Quaternion& rotation, const Vector3& h) {
    // Turning the point back into the box's own axes lets each axis be compared with its
    // half-extent.
    Vector3 local = Quaternion::Inverse(rotation) * (p - center);
    Vector3 outside(std::max(std::abs(local.x) - h.x, 0.0f), std::max(std::abs(local.y) - h.y, 0.0f),
                    std::max(std::abs(local.z) - h.z, 0.0f));
    // Zero outside the box; inside, minus the depth below the nearest face. With half-extents of
    // 1, a point at local (3, 0, 0) gives 2 + 0 and the centre gives 0 - 1.
    float inside =
        std::min(std::max({std::abs(local.x) - h.x, std::abs(local.y) - h.y, std::abs(local.z) - h.z}), 0.0f);
    return outside.magnitude() + inside;
}

TEST_F(QueryTest, SphereCastsMeetATurnedBoxWhereItsSurfaceIs) {
    const Vector3 center(-6, 1.5f, -3);
    const Quaternion rotation = Quaternion::Euler(20, 35, -10);
    const Vector3 half(1.5f, 1, 0.75f);
    GameObject* block = MakeBox("Block", center, half * 2, 3);
    block->transform()->SetRotation(rotation);
    // Box edges are rounded by the 0.04 collision margin; the faces keep the box's size.
    const float margin = 0.04f;
    // Shrinking the box by the margin and subtracting the margin from the distance rounds the
    // edges but leaves the faces in place: 1.46 + 0.04 = 1.5 along x.
    const Vector3 core = half - Vector3::one * margin;
    auto surfaceDistance = [&](const Vector3& p) { return BoxDistance(p, center, rotation, core) - margin; };
    const float radius = 0.4f;
    int hits = 0;
    for (int i = 0; i < 80; ++i) {
        // Casts from a ring around the block, aimed near (not always at) it.
        float a = 0.37f * static_cast<float>(i);
        // The ring's radius of 5 exceeds the block's half-diagonal of about 1.95 plus the sphere's
        // 0.4, so no cast starts in contact and gets the block skipped.
        Vector3 origin = center + Vector3(std::cos(a) * 5, 1.2f * std::sin(1.7f * a), std::sin(a) * 5);
        Vector3 aim =
            center + Vector3(std::sin(2.3f * a), 0.8f * std::cos(1.1f * a), 0.9f * std::sin(0.7f * a)) * 1.6f;
        Vector3 direction = (aim - origin).normalized();
        // The first distance at which the swept sphere touches the surface, by marching and halving.
        float expected = -1;
        for (float t = 0.01f; t <= 12; t += 0.01f) {
            if (surfaceDistance(origin + direction * t) <= radius) {
                // The surface is first touched between these two samples. Halving keeps lo clear
                // and hi touching, so hi closes in on the contact from the touching side.
                float lo = t - 0.01f, hi = t;
                for (int k = 0; k < 30; ++k) {
                    float mid = (lo + hi) / 2;
                    (surfaceDistance(origin + direction * mid) <= radius ? hi : lo) = mid;
                }
                expected = hi;
                break;
            }
        }
        RaycastHit hit;
        // Only layer 3, the block's, is searched; otherwise the cloth or a cushion could be
        // reported where the block is missed.
        bool found = Physics::SphereCast(origin, radius, direction, hit, 12, 1 << 3);
        // Hit and miss must both agree with the marched result, where -1 stands for no contact
        // within 12.
        ASSERT_EQ(found, expected >= 0) << i;
        if (!found) continue;
        ++hits;
        EXPECT_NEAR(hit.distance, expected, 2e-4f) << i;
        EXPECT_NEAR(surfaceDistance(hit.point), 0.0f, 2e-4f) << i;
        EXPECT_NEAR(hit.normal.magnitude(), 1.0f, 1e-4f);
        // The contact rule again, now with slanted normals: from the hit point, one radius along
        // the normal leads back to the sphere's centre.
        EXPECT_EQ(hit.point + hit.normal * radius, origin + direction * hit.distance);
    }
    // More than half of the 80 casts must hit, or the comparisons above would have been skipped
    // too often to mean much.
    EXPECT_GT(hits, 40);
}

TEST(LayerMaskTest, NamesAndMasks) {
    // Layer names are global, not part of a scene, so the test clears them itself with Reset.
    LayerNames::Set(9, "Ball");
    LayerNames::Set(10, "TableEdge");
    EXPECT_EQ(LayerMask::NameToLayer("Ball"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    EXPECT_EQ(LayerMask::LayerToName(10), "TableEdge");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask("Ball", "TableEdge"), (1 << 9) | (1 << 10));
    // An unknown name adds no bit. Its index of -1 must not be used as a shift count.
    EXPECT_EQ(LayerMask::GetMask({"Ball", "Nothing"}), 1 << 9);
    EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"Ignore Raycast"}), 1 << 2);
    LayerMask mask = LayerMask::GetMask("Ball");
    EXPECT_EQ(static_cast<int>(mask), 1 << 9);
    // Layers run from 0 to 31, one for each bit of the mask, so 32 is out of range; the call must
    // be harmless.
    LayerNames::Set(32, "Out");
    LayerNames::Reset();
    // Reset forgets the names set above but keeps the built-in ones, such as UI on layer 5.
    EXPECT_EQ(LayerMask::NameToLayer("Ball"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
}

}  // namespace
