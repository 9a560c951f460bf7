#pragma once
// Engine-internal: the Bullet world of one Runtime, and the state behind colliders and bodies.
// Only the physics sources include this header.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
class Runtime;
class Transform;
}  // namespace engine

namespace engine::detail {

struct BodyState;

// Simulated seconds a body stays below its sleep threshold before it falls asleep.
inline constexpr float kSleepDelay = 0.4f;

// Tags in btCollisionObject::getUserIndex() of the engine's Bullet objects.
inline constexpr int kColliderObject = 1;
inline constexpr int kBodyObject = 2;

class PhysicsWorld;

// The transforms of a chain (an item's transform up to the root, or up to the body it moves with),
// as a range of PhysicsWorld's watch list, and the sum of their versions when last looked at.
// Versions only grow, so an equal sum over the same chain means that nothing on it changed and
// its stamp still holds.
struct ChainWatch {
    uint32_t begin = 0, end = 0;
    uint64_t versions = 0;
    bool valid = false;  // false: not looked at since the chain was listed
};

// The behaviours among an object's components as last listed, and the versions of the components
// and of the hierarchy then: listed again only when either changed.
struct ReceiverCache {
    std::vector<Behaviour*> behaviours;
    uint64_t structure = 0, hierarchy = 0;
    // The object's range of the world's receivers in the delivery of that number.
    uint64_t delivery = 0;
    size_t begin = 0, end = 0;
};

struct ColliderState {
    PhysicsWorld* world = nullptr;
    Collider* owner = nullptr;
    GameObject* gameObject = nullptr;          // owner's object, read for its layer
    const PhysicMaterial* material = nullptr;  // owner's material (or the default), read by contacts
    uint64_t seq = 0;                          // registration order in the world
    std::unique_ptr<btCollisionShape> shape;   // null: nothing to collide with
    Vector3 shapeScale;                        // lossy scale the shape was built for
    bool shapeForDynamicBody = false;          // built convex for a moving body
    bool shapeDirty = true;
    bool reattach = false;                            // trigger flag changed: rebuild its place
    bool trigger = false;                             // trigger flag in use
    BodyState* body = nullptr;                        // attached body, if any
    btTransform offset = btTransform::getIdentity();  // collider frame in the body's frame
    uint64_t offsetStamp = 0;
    std::unique_ptr<btRigidBody> object;  // own object (massless): static collider or trigger on a body
    bool inWorld = false;
    uint64_t stamp = 0;       // transform chain at the last sync
    int layer = 0;            // layer of the Bullet filter
    ChainWatch watch;         // static: the chain to the root; on a body: the chain up to the body
    ReceiverCache receivers;  // of gameObject

    bool HasOwnObject() const { return body == nullptr || trigger; }
};

struct BodyState {
    PhysicsWorld* world = nullptr;
    Rigidbody* owner = nullptr;
    GameObject* gameObject = nullptr;
    uint64_t seq = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderState*> solids;     // colliders forming the shape, in registration order
    std::vector<ColliderState*> followers;  // trigger colliders moving with the body
    bool inWorld = false;
    bool shapeDirty = true;
    bool kinematic = false;  // mode the Bullet body is set up for
    uint64_t stamp = 0;
    int layer = 0;
    ChainWatch watch;         // the chain to the root
    ReceiverCache receivers;  // of gameObject
    btVector3 stepStartVelocity{0, 0, 0};
    float quietTime = 0;
    bool forcesAdded = false;  // the owner's pending forces were added to since the last step
    bool hasMoveTarget = false;
    btTransform moveFrom = btTransform::getIdentity();
    btTransform moveTo = btTransform::getIdentity();

    bool Awake() const;
};

struct WorldSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    bool autoSimulation = true;
    bool autoSyncTransforms = true;
    float bounceThreshold = 2.0f;
    float sleepThreshold = 0.005f;
    float maxAngularSpeed = 7.0f;
    int subSteps = 8;
    std::array<uint32_t, 32> collisionMask;  // bit j of entry i: layers i and j collide

    WorldSettings() { collisionMask.fill(0xffffffffu); }
};

// Which colliders a query may report.
struct QueryFilter {
    uint32_t layerMask = 0;
    bool hitTriggers = true;
    std::span<ColliderState* const> excluded;

    bool Accepts(const ColliderState* collider) const;
    bool AcceptsObject(const btCollisionObject* object) const;
};

struct RawHit {
    ColliderState* collider = nullptr;
    float fraction = 0;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    int triangleIndex = -1;
};

class PhysicsWorld {
  public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current runtime, made on first use.
    static PhysicsWorld& Current();
    static PhysicsWorld& For(Runtime& runtime);

    WorldSettings& settings() { return settings_; }
    void SetGravity(const Vector3& gravity);
    void SetLayerCollision(int layer1, int layer2, bool collide);
    void SetBounceThreshold(float value);

    // Components.
    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void ShapeChanged(Collider* collider);
    void TriggerChanged(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    // Mass, drag, constraints and similar settings changed; `rebuild` when the body must be
    // set up again (kinematic flag).
    void BodyChanged(Rigidbody* body, bool rebuild);
    void Teleport(BodyState* body, const btTransform& transform);
    // The body's transform was just brought into Bullet: its stamp (and watch) as of now.
    void Restamp(BodyState* body);
    void Wake(BodyState* body);
    void PutToSleep(BodyState* body);
    Bounds BoundsOf(const ColliderState* collider) const;

    // Brings Bullet up to date with the components (and, when asked, with moved transforms); does
    // nothing while a query batch is open.
    void Flush(bool syncTransforms);
    // A query batch brings Bullet up to date once, when it opens (batches may nest).
    void BeginQueryBatch();
    void EndQueryBatch() { --queryBatch_; }
    // One fixed step of the given length, callbacks included.
    void Step(float dt);
    void ResetSimulationState();
    bool InCallbacks() const { return delivering_ > 0 || stepping_; }

    // Queries; hits are in world space, nearest first where sorted.
    bool RayTest(const Vector3& origin, const Vector3& direction, float maxDistance,
                 const QueryFilter& filter, bool all, std::vector<RawHit>& hits, float& length);
    bool SphereSweep(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                     QueryFilter filter, bool all, std::vector<RawHit>& hits, float& length);
    void Overlaps(const Vector3& center, float radius, const QueryFilter& filter, float tolerance,
                  std::vector<ColliderState*>& out);
    QueryFilter MakeFilter(int layerMask, QueryTriggerInteraction interaction) const;
    RaycastHit ToHit(const RawHit& hit, float length) const;

    btDiscreteDynamicsWorld& bullet() { return *world_; }

  private:
    // A pair of colliders touching during one fixed step; `a` joined the world first. The contact
    // points are those of the earliest sub-step in which they touched.
    struct Pair {
        ColliderState* a = nullptr;
        ColliderState* b = nullptr;
        uint64_t seqA = 0, seqB = 0;
        bool trigger = false;
        int subStep = -1;  // -1: carried over untouched from the previous step
        int count = 0;
        std::array<btVector3, 4> points;
        std::array<btVector3, 4> normals;  // towards a
        std::array<float, 4> separations{};
        btVector3 impulseOnA{0, 0, 0};
    };
    enum class EventKind { Enter, Stay, Exit };
    // Components can leave the world while callbacks run: a collider leaving marks the events it
    // is in as gone (before it can be freed), and the others are checked before each delivery.
    struct Event {
        EventKind kind;
        Pair pair;
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool gone = false;
        btVector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    };

    void CreateBulletWorld();
    void DestroyBulletWorld(bool keepDispatcher = false);
    void RemoveFromWorld(ColliderState* collider);
    void RemoveFromWorld(BodyState* body);
    void AddToWorld(ColliderState* collider);
    void AddToWorld(BodyState* body);
    // The registered body the collider moves with: its own object's or its nearest parent's.
    BodyState* FindBody(const Collider* collider);
    void Attach(ColliderState* collider, BodyState* body);
    void Detach(ColliderState* collider);
    // `layers`: an object's layer may have changed since the last flush.
    void SyncBody(BodyState* body, bool syncTransforms, bool layers);
    void SyncCollider(ColliderState* collider, bool syncTransforms, bool layers);
    void BuildShape(ColliderState* collider);
    void BuildObject(ColliderState* collider);
    void BuildBody(BodyState* body);
    void ApplyBodySettings(BodyState* body);
    btTransform ColliderFrame(const ColliderState* collider) const;
    void ComputeOffset(ColliderState* collider);
    void ForgetPairsOf(uint64_t seq);
    // Lists the chains of every item again when the hierarchy or the attachments changed.
    void RefreshWatches();
    void ListChain(ChainWatch& watch, const Transform* transform, const Transform* stop);
    // True when something on the chain may have changed since the last call (and remembers now).
    bool ChainMayHaveMoved(ChainWatch& watch);
    uint64_t VersionsOf(const ChainWatch& watch) const;

    // Both colliders of the event are still the ones registered when it was made.
    static bool BothRegistered(const Event& e);
    void ApplyForcesAndDrag(float dt);
    void CollectContacts(int subStep);
    void WriteBack();
    void AutoSleep(float dt);
    void BuildEvents();
    void DeliverEvents();
    // Index in pairs_ of the pair, added when new.
    size_t PairOf(ColliderState* a, ColliderState* b, int subStep);
    // The live behaviours of the object (listed through the cache of its collider or body), the same
    // list for every look-up in one delivery.
    std::span<Behaviour* const> ReceiversOf(GameObject* object, ReceiverCache& cache);

    Runtime* runtime_;
    WorldSettings settings_;
    uint64_t nextSeq_ = 1;
    bool attachDirty_ = false;
    // Something may need building or joining the Bullet world (a shape to build, an item out of it).
    bool buildPending_ = true;
    int queryBatch_ = 0;
    bool freshWorldNeeded_ = false;
    bool stepping_ = false;
    int delivering_ = 0;
    uint64_t deliveries_ = 0;  // numbers the deliveries

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<ColliderState>> colliders_;  // in registration order
    std::vector<std::unique_ptr<BodyState>> bodies_;         // in registration order
    // The objects of bodies_, sorted by address: where FindBody looks at components.
    std::vector<const GameObject*> bodyObjects_;
    bool bodyObjectsStale_ = true;

    // The transform chains of all items, listed once per change of the hierarchy or of the items.
    std::vector<const Transform*> watched_;
    uint64_t watchedHierarchy_ = 0;  // Transform::HierarchyVersion() they were listed at
    bool watchesStale_ = true;
    // Transform::WatchedVersion() when every watch was last found current (0: not since they were
    // listed): while it holds, no item has anything to sync.
    uint64_t syncedWatched_ = 0;
    // Some body lies on another body's chain (a body under a body): writing it back moves that chain.
    bool nestedBodies_ = true;
    std::vector<const Transform*> bodyTransforms_;  // scratch of RefreshWatches
    uint64_t syncedLayers_ = 0;                     // GameObject::LayerVersion() at the last flush

    std::vector<BodyState*> moving_;  // kinematic bodies moving to a target in this step
    // The bodies as the sub-steps of one step see them (no settings change while Bullet runs).
    struct StepBody {
        btRigidBody* rb;
        btScalar angularLimit;
        bool limited;  // dynamic: its spin is limited
        // The triggers that move with it: stepFollowers_[followersBegin, followersEnd).
        uint32_t followersBegin;
        uint32_t followersEnd;
    };
    struct StepFollower {
        btCollisionObject* object;
        btTransform offset;
    };
    std::vector<StepBody> stepBodies_;
    std::vector<StepFollower> stepFollowers_;
    std::vector<Pair> pairs_;
    // Open-addressing index of pairs_ by collider pair, rebuilt every fixed step.
    std::vector<uint64_t> pairKeys_;
    std::vector<int> pairSlots_;
    std::vector<Pair> previousPairs_;
    std::vector<Pair> mergedPairs_;  // scratch of BuildEvents
    // BuildEvents sorts these rather than the pairs themselves (about 200 bytes each).
    struct PairOrder {
        uint64_t seqA, seqB;
        size_t index;
    };
    std::vector<PairOrder> pairOrder_;
    // By place in the dispatcher's list: the pair of a manifold between two single shapes, within
    // one step (null manifold: none known).
    struct ManifoldPair {
        const btPersistentManifold* manifold = nullptr;
        const btCollisionObject* o0 = nullptr;
        const btCollisionObject* o1 = nullptr;
        size_t pair = 0;
        bool swap = false;
    };
    std::vector<ManifoldPair> manifoldPairs_;
    std::vector<Event> events_;
    // Behaviours of the objects told in this step, cached per object while callbacks run.
    struct ReceiverRange {
        GameObject* object;
        size_t begin, end;
    };
    std::vector<ReceiverRange> receiverRanges_;
    std::vector<Behaviour*> receivers_;
    ReceiverCache unregisteredReceivers_;  // for a body that left the world during callbacks
    Collision scratchCollision_;

    btSphereShape queryShape_{0.5f};
    btCollisionObject queryObject_;
    std::vector<ColliderState*> startOverlaps_;
};

// Changes whenever a local value of the transform or of one of its parents (up to `stop`) changes.
uint64_t ChainStamp(const Transform* transform, const Transform* stop = nullptr);
// The collider state behind a Bullet shape or object (a compound's child by index), or null.
ColliderState* ColliderOfShape(const btCollisionShape* shape);
ColliderState* ColliderOf(const btCollisionObject* object, int childIndex);
BodyState* BodyOf(const btCollisionObject* object);

}  // namespace engine::detail
