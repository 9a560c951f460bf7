/*
 * Keeps a Bullet dynamics world in step with the engine's colliders and rigid bodies, one world
 * per Runtime. Registration and property changes mostly set dirty flags and take objects out of
 * Bullet; Flush later settles which body a collider belongs to, copies moved transforms and
 * layers, rebuilds shapes and bodies, and adds what is outside the world in registration order.
 * Transform changes are noticed by comparing version stamps over parent chains. The callbacks near
 * the top give Bullet its pair filter and material values, and find their way back to engine state
 * through user indices and user pointers.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {
namespace {

// Tag in btCollisionShape::getUserIndex() of shapes built for colliders.
constexpr int kColliderShape = 0x436f6c;
// Manifolds keep points only while the surfaces are within this distance. Points found before
// the surfaces meet make the solver spend part of a bounce on closing the gap, so the window is
// kept far below what a ball moves in one sub-step.
constexpr btScalar kContactBreakingThreshold = 0.0002f;

// The base class gives a new manifold a breaking threshold of its own, so the engine's value has
// to be written after the base call.
class Dispatcher : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override {
        btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(b0, b1);
        manifold->setContactBreakingThreshold(kContactBreakingThreshold);
        return manifold;
    }
};

// What the pair filter needs to know about one object. An object with neither of the engine's tags
// keeps the defaults: ours is false and body is null.
struct Side {
    bool ours = false;
    const BodyState* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
};

// A collider's own object reports the body it is attached to, null for a free-standing one, but is
// not dynamic even when it follows a dynamic body. A body's object reports itself and is dynamic
// unless kinematic.
Side SideOf(const btCollisionObject* object) {
    Side side;
    if (object->getUserIndex() == kColliderObject) {
        auto* collider = static_cast<const ColliderState*>(object->getUserPointer());
        side.ours = true;
        side.body = collider->body;
        side.trigger = collider->trigger;
        side.dynamic = false;
    } else if (object->getUserIndex() == kBodyObject) {
        auto* body = static_cast<const BodyState*>(object->getUserPointer());
        side.ours = true;
        side.body = body;
        side.dynamic = !body->kinematic;
    }
    return side;
}

// Broadphase pairs: the layer matrix (group and mask bits), then the rules for which pairs can
// produce contacts or callbacks at all.
class PairFilter : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        // Both directions must agree. An object on layer 3 has group 8, so the other's mask needs
        // bit 8 and its own mask needs the other's group bit. A body without shapes joins with
        // group and mask 0 and is rejected here.
        if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
            (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0)
            return false;
        Side a = SideOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
        Side b = SideOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
        // Objects without the engine's tags are filtered by their bits alone.
        if (!a.ours || !b.ours) return true;
        // A trigger attached to a body must not report that same body's solid colliders.
        if (a.body && a.body == b.body) return false;
        // With no body on either side both are free-standing colliders, so the pair is dropped
        // even when one is a trigger.
        if (!a.body && !b.body) return false;
        // Trigger pairs pass before the dynamic test, so a kinematic body can still set off a
        // trigger.
        if (a.trigger || b.trigger) return true;
        // Two solids need a dynamic side: kinematic against kinematic, or kinematic against
        // free-standing, could not push anything.
        return a.dynamic || b.dynamic;
    }
};

const PhysicMaterial& MaterialOf(const ColliderState* collider) {
    // The material is dereferenced unchecked, so it must be set before a collider can take part in
    // contacts.
    return *collider->material;
}

// A body that uses its only shape directly is answered by the first lookup. A compound body gives
// null for child -1 and falls back on the front of its solids, which is the earliest registered
// one because InsertBySeq keeps that list sorted.
ColliderState* PrimaryCollider(const btCollisionObject* object) {
    if (ColliderState* collider = ColliderOf(object, -1)) return collider;
    if (BodyState* body = BodyOf(object)) return body->solids.empty() ? nullptr : body->solids.front();
    return nullptr;
}

// Reads dynamicFriction from both sides. Negative values count as zero before combining, and the
// result is held at zero or more, but there is no upper limit.
btScalar CombinedFriction(const PhysicMaterial& ma, const PhysicMaterial& mb) {
    return std::max(0.0f, PhysicMaterial::Combine(std::max(0.0f, ma.dynamicFriction), ma.frictionCombine,
                                                  std::max(0.0f, mb.dynamicFriction), mb.frictionCombine));
}

// Both inputs and the result are held to 0..1, because a restitution above 1 would send a body
// away faster than it arrived.
btScalar CombinedBounce(const PhysicMaterial& ma, const PhysicMaterial& mb) {
    return std::clamp(PhysicMaterial::Combine(std::clamp(ma.bounciness, 0.0f, 1.0f), ma.bounceCombine,
                                              std::clamp(mb.bounciness, 0.0f, 1.0f), mb.bounceCombine),
                      0.0f, 1.0f);
}

// Bullet asks for a new contact point's restitution right after its friction, for the same
// objects: the friction callback works it out from the same look-ups and leaves it here.
struct NextRestitution {
    const btCollisionObject* a = nullptr;
    const btCollisionObject* b = nullptr;
    btScalar value = 0;
};
// One slot per thread, so a value left by one thread cannot be picked up by a callback running on
// another.
thread_local NextRestitution nextRestitution;

// Object-level combination of the materials of the objects' first colliders; for bodies made of
// several colliders, OnContactAdded replaces it per point with the child that touched.
btScalar ObjectFriction(const btCollisionObject* a, const btCollisionObject* b) {
    // Cleared first, so that an early return cannot leave the value of an older pair behind.
    nextRestitution.a = nullptr;
    if (!a || !b) return 0;
    ColliderState* ca = PrimaryCollider(a);
    ColliderState* cb = PrimaryCollider(b);
    if (!ca || !cb) {
        // With no collider to ask, friction and restitution are the plain products of the objects'
        // own values, as in Bullet's default combination, with friction limited to -10..10.
        nextRestitution = {a, b, a->getRestitution() * b->getRestitution()};
        return std::clamp(a->getFriction() * b->getFriction(), btScalar(-10), btScalar(10));
    }
    const PhysicMaterial& ma = MaterialOf(ca);
    const PhysicMaterial& mb = MaterialOf(cb);
    nextRestitution = {a, b, CombinedBounce(ma, mb)};
    return CombinedFriction(ma, mb);
}

btScalar ObjectRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    if (!a || !b) return 0;
    // The stored value is used once and then dropped, so a later call for the same objects sees
    // material changes. The same two objects in swapped order do not match and are worked out
    // again below.
    if (nextRestitution.a == a && nextRestitution.b == b) {
        nextRestitution.a = nullptr;
        return nextRestitution.value;
    }
    ColliderState* ca = PrimaryCollider(a);
    ColliderState* cb = PrimaryCollider(b);
    if (ca && cb) return CombinedBounce(MaterialOf(ca), MaterialOf(cb));
    return a->getRestitution() * b->getRestitution();
}

// While a compound is tested, the wrapper holds the child's shape, whose tag names the exact
// collider that touched. An untagged shape falls back on the object's first collider.
ColliderState* ColliderOfWrapper(const btCollisionObjectWrapper* wrapper) {
    if (ColliderState* collider = ColliderOfShape(wrapper->getCollisionShape())) return collider;
    return PrimaryCollider(wrapper->getCollisionObject());
}

// Bullet calls this for a new point when either object carries CF_CUSTOM_MATERIAL_CALLBACK, which
// ApplyBodySettings sets on bodies with more than one child shape. By then the object-level values
// are already in the point, so they are overwritten here.
bool OnContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                    const btCollisionObjectWrapper* wrapper1, int, int) {
    ColliderState* a = ColliderOfWrapper(wrapper0);
    ColliderState* b = ColliderOfWrapper(wrapper1);
    if (!a || !b) return false;
    const PhysicMaterial& ma = MaterialOf(a);
    const PhysicMaterial& mb = MaterialOf(b);
    point.m_combinedFriction = CombinedFriction(ma, mb);
    point.m_combinedRestitution = CombinedBounce(ma, mb);
    return true;
}

// Owns the worlds, keyed by the Runtime's address. The map is created on first use, and an entry
// must be erased when its Runtime goes, or another one at the same address would find the old
// world.
std::unordered_map<Runtime*, std::unique_ptr<PhysicsWorld>>& Worlds() {
    static std::unordered_map<Runtime*, std::unique_ptr<PhysicsWorld>> worlds;
    return worlds;
}

// Layer 5 gives 32. The shift is done unsigned because layer 31 lands on the sign bit of an int.
// Only the low five bits of the layer count.
int GroupOf(int layer) {
    return static_cast<int>(1u << static_cast<unsigned>(layer & 31));
}

// Keeps a list ordered by registration number whatever the order of attachment, so front() is the
// earliest registered item and child shapes enter a compound in a repeatable order.
template <typename T>
void InsertBySeq(std::vector<T*>& list, T* item) {
    auto at = std::upper_bound(list.begin(), list.end(), item,
                               [](const T* x, const T* y) { return x->seq < y->seq; });
    list.insert(at, item);
}

}  // namespace

// Mixes the address and version of the transforms from `transform` upwards, leaving out `stop`.
// Addresses make a new parent change the stamp, versions make a movement change it. When both
// arguments are the same transform the loop does not run and the result is the constant start
// value, so a collider on its body's own object keeps one offset stamp for good.
uint64_t ChainStamp(const Transform* transform, const Transform* stop) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const Transform* t = transform; t && t != stop; t = t->parent()) {
        hash = (hash ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 0x100000001b3ull;
        hash = (hash ^ t->version()) * 0x100000001b3ull;
    }
    return hash;
}

// The tag is tested before the user pointer is read, since a shape not built for a collider may
// hold something else there, or nothing.
ColliderState* ColliderOfShape(const btCollisionShape* shape) {
    if (!shape || shape->getUserIndex() != kColliderShape) return nullptr;
    return static_cast<ColliderState*>(shape->getUserPointer());
}

// For a compound the child index picks the collider, and -1 or an index past the end gives null.
// For any other shape the index is ignored, because the body then uses its single collider's shape
// directly.
ColliderState* ColliderOf(const btCollisionObject* object, int childIndex) {
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape && shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        return ColliderOfShape(compound->getChildShape(childIndex));
    }
    if (object->getUserIndex() != kColliderObject && object->getUserIndex() != kBodyObject) return nullptr;
    return ColliderOfShape(shape);
}

BodyState* BodyOf(const btCollisionObject* object) {
    if (object->getUserIndex() != kBodyObject) return nullptr;
    return static_cast<BodyState*>(object->getUserPointer());
}

// Kinematic bodies count as awake whatever activation state Bullet holds, which also keeps the
// triggers attached to them active in BuildObject.
bool BodyState::Awake() const {
    return kinematic || body->isActive();
}

// ---- lifetime ----

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(&runtime) {
    // These three are global to the process, not to a world. Setting them again for a second
    // Runtime does no harm, because the functions hold no world and reach their data through the
    // objects passed in.
    gContactAddedCallback = &OnContactAdded;
    gCalculateCombinedFrictionCallback = &ObjectFriction;
    gCalculateCombinedRestitutionCallback = &ObjectRestitution;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
    // Bullet picks an algorithm by the ordered pair of shape types. The swapped flag tells this
    // one that the box comes first.
    boxSphere_->m_swapped = true;
    pairFilter_ = std::make_unique<PairFilter>();
    // CreateBulletWorld reads the configuration, the two create functions and the pair filter, so
    // they have to exist before this call.
    CreateBulletWorld();
    queryObject_.setCollisionShape(&queryShape_);
}

// Objects leave Bullet while the world still exists, and the owners' state_ is cleared so that a
// component outliving the world finds null when it unregisters instead of a dangling pointer.
PhysicsWorld::~PhysicsWorld() {
    for (auto& collider : colliders_) {
        RemoveFromWorld(collider.get());
        collider->owner->state_ = nullptr;
    }
    for (auto& body : bodies_) {
        RemoveFromWorld(body.get());
        body->owner->state_ = nullptr;
    }
    DestroyBulletWorld();
}

PhysicsWorld& PhysicsWorld::Current() {
    return For(Runtime::Current());
}

PhysicsWorld& PhysicsWorld::For(Runtime& runtime) {
    auto& worlds = Worlds();
    if (auto it = worlds.find(&runtime); it != worlds.end()) return *it->second;
    auto owned = std::make_unique<PhysicsWorld>(runtime);
    // The map holds the world through a unique_ptr, so this reference, which the hook captures,
    // stays valid when the map grows and rehashes.
    PhysicsWorld& world = *owned;
    worlds.emplace(&runtime, std::move(owned));
    runtime.AddHook(FramePhase::Physics, [&world] {
        // The setting is read at each physics phase, so switching autoSimulation off or on takes
        // effect without touching the hook.
        if (world.settings_.autoSimulation) world.Step(world.runtime_->time().fixedDeltaTime);
    });
    Runtime* key = &runtime;
    // Erasing the entry destroys the world, which unlinks the components that are still
    // registered.
    runtime.AddDestroyListener([key] { Worlds().erase(key); });
    return world;
}

void PhysicsWorld::CreateBulletWorld() {
    // A dispatcher kept by ResetSimulationState already has the sphere and box functions
    // registered, so the block is skipped for it.
    if (!dispatcher_) {
        dispatcher_ = std::make_unique<Dispatcher>(configuration_.get());
        // Spheres against boxes (balls against cloth and cushions) by their exact closest points
        // rather than the general convex algorithm.
        for (btCollisionAlgorithmCreateFunc* create : {sphereBox_.get(), boxSphere_.get()}) {
            int first = create == sphereBox_.get() ? SPHERE_SHAPE_PROXYTYPE : BOX_SHAPE_PROXYTYPE;
            int second = create == sphereBox_.get() ? BOX_SHAPE_PROXYTYPE : SPHERE_SHAPE_PROXYTYPE;
            dispatcher_->registerCollisionCreateFunc(first, second, create);
            dispatcher_->registerClosestPointsCreateFunc(first, second, create);
        }
    }
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(ToBt(settings_.gravity));
    // Bullet now refreshes the bounds of active objects only. Code that moves a sleeping or static
    // object must call updateSingleAabb itself, as Teleport and SyncCollider do, or the broadphase
    // keeps the old place.
    world_->setForceUpdateAllAabbs(false);
    world_->setApplySpeculativeContactRestitution(true);
    btContactSolverInfo& info = world_->getSolverInfo();
    // Every overlap is resolved by position correction alone, so pushing bodies apart adds no energy.
    info.m_splitImpulse = 1;
    info.m_splitImpulsePenetrationThreshold = 0;
    info.m_restitutionVelocityThreshold = settings_.bounceThreshold;
    // The new world is empty, so the next Flush has to add the objects even if none of them
    // changed.
    buildPending_ = true;
}

// The world holds plain pointers to the solver, broadphase and dispatcher, so it is destroyed
// first. Objects have to be out of it beforehand, since inWorld flags are not touched here.
void PhysicsWorld::DestroyBulletWorld(bool keepDispatcher) {
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    if (!keepDispatcher) dispatcher_.reset();
}

void PhysicsWorld::ResetSimulationState() {
    for (auto& collider : colliders_)
        RemoveFromWorld(collider.get());
    for (auto& body : bodies_)
        RemoveFromWorld(body.get());
    // With every object gone and no manifold left, the dispatcher is as a new one: it is kept, as
    // filling a new one's dispatch tables is most of a new world's cost.
    DestroyBulletWorld(dispatcher_->getNumManifolds() == 0);
    CreateBulletWorld();
    // The btRigidBody objects outlive the old world, so quiet time and accumulated forces would
    // carry over. Velocities are left as they are.
    for (auto& body : bodies_) {
        body->quietTime = 0;
        body->body->clearForces();
    }
    Flush(true);
}

// ---- settings ----

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    settings_.gravity = gravity;
    // Bullet passes this on to awake bodies that do not opt out of world gravity. The loop below
    // sets it body by body, which reaches sleeping ones too; a body waiting for a rebuild is
    // skipped, as BuildBody applies the settings anyway.
    world_->setGravity(ToBt(gravity));
    for (auto& body : bodies_)
        if (!body->shapeDirty) ApplyBodySettings(body.get());
}

void PhysicsWorld::SetLayerCollision(int layer1, int layer2, bool collide) {
    // Both layers must lie in 0..31. The matrix is kept symmetric: for layers 2 and 5, mask 2
    // gains or loses bit 32 and mask 5 gains or loses bit 4. That is why testing one side is
    // enough to see whether anything changes.
    uint32_t bit1 = 1u << layer1;
    uint32_t bit2 = 1u << layer2;
    auto& masks = settings_.collisionMask;
    bool before = (masks[static_cast<size_t>(layer1)] & bit2) != 0;
    if (before == collide) return;
    if (collide) {
        masks[static_cast<size_t>(layer1)] |= bit2;
        masks[static_cast<size_t>(layer2)] |= bit1;
    } else {
        masks[static_cast<size_t>(layer1)] &= ~bit2;
        masks[static_cast<size_t>(layer2)] &= ~bit1;
    }
    // Existing broadphase pairs do not see new filters: everything joins the world again.
    for (auto& collider : colliders_)
        RemoveFromWorld(collider.get());
    for (auto& body : bodies_)
        RemoveFromWorld(body.get());
}

void PhysicsWorld::SetBounceThreshold(float value) {
    // Also kept in the settings, so that a world created later starts with the same threshold.
    settings_.bounceThreshold = value;
    world_->getSolverInfo().m_restitutionVelocityThreshold = value;
}

// ---- registration ----

void PhysicsWorld::Register(Collider* collider) {
    auto state = std::make_unique<ColliderState>();
    state->world = this;
    state->owner = collider;
    state->gameObject = collider->gameObject();
    // Colliders and bodies draw from one counter, so their numbers give a single registration
    // order, and appending keeps both lists sorted for the merge in Flush.
    state->seq = nextSeq_++;
    state->layer = collider->gameObject()->layer();
    state->trigger = collider->isTrigger();
    collider->state_ = state.get();
    collider->MaterialChanged();
    colliders_.push_back(std::move(state));
    // Which body the collider belongs to is left to the next Flush. Until then it has no body and
    // no Bullet object.
    attachDirty_ = true;
    buildPending_ = true;
}

void PhysicsWorld::Unregister(Collider* collider) {
    ColliderState* state = collider->state_;
    if (!state) return;
    Detach(state);
    RemoveFromWorld(state);
    ForgetPairsOf(state->seq);
    // The event list may be in use by a delivery loop further up the call stack, so entries are
    // marked rather than erased.
    if (delivering_ > 0) {
        for (Event& e : events_)
            if (e.pair.seqA == state->seq || e.pair.seqB == state->seq) e.gone = true;
    }
    collider->state_ = nullptr;
    // Destroys the state, so the detaching and marking above must come first.
    std::erase_if(colliders_, [state](const auto& c) { return c.get() == state; });
    watchesStale_ = true;
    // Once both lists are empty the next Flush with something registered starts from a new Bullet
    // world.
    if (colliders_.empty() && bodies_.empty()) freshWorldNeeded_ = true;
}

void PhysicsWorld::ShapeChanged(Collider* collider) {
    if (ColliderState* state = collider->state_) {
        // Only marks the shape, so several changes before the next Flush cost one rebuild.
        state->shapeDirty = true;
        buildPending_ = true;
    }
}

void PhysicsWorld::TriggerChanged(Collider* collider) {
    if (ColliderState* state = collider->state_) {
        // The body stays the same, so Flush would see nothing to do. This flag forces a detach and
        // attach, which moves the collider between the body's solids and followers.
        state->reattach = true;
        attachDirty_ = true;
    }
}

void PhysicsWorld::Register(Rigidbody* rigidbody) {
    auto state = std::make_unique<BodyState>();
    state->world = this;
    state->owner = rigidbody;
    state->gameObject = rigidbody->gameObject();
    state->seq = nextSeq_++;
    state->layer = rigidbody->gameObject()->layer();
    state->kinematic = rigidbody->isKinematic();
    // An empty compound stands in as the shape until BuildBody runs, so the Bullet body has a
    // shape from the start.
    state->compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody->mass(), nullptr, state->compound.get());
    state->body = std::make_unique<btRigidBody>(info);
    state->body->setUserIndex(kBodyObject);
    state->body->setUserPointer(state.get());
    Transform* transform = rigidbody->transform();
    btTransform pose = ToBt(transform->position(), transform->rotation());
    state->body->setWorldTransform(pose);
    // The interpolation pose is set as well, so the first step does not take the distance from the
    // origin for movement.
    state->body->setInterpolationWorldTransform(pose);
    state->stamp = ChainStamp(transform);
    rigidbody->state_ = state.get();
    bodies_.push_back(std::move(state));
    bodyObjectsStale_ = true;
    // Colliders registered earlier on this object or below it may now belong to this body.
    attachDirty_ = true;
    buildPending_ = true;
}

void PhysicsWorld::Unregister(Rigidbody* rigidbody) {
    BodyState* state = rigidbody->state_;
    if (!state) return;
    // Detach erases from the body's own lists, so the loop runs over a copy.
    std::vector<ColliderState*> attached = state->solids;
    attached.insert(attached.end(), state->followers.begin(), state->followers.end());
    for (ColliderState* collider : attached)
        Detach(collider);
    RemoveFromWorld(state);
    rigidbody->state_ = nullptr;
    rigidbody->pending_ = {};
    std::erase_if(bodies_, [state](const auto& b) { return b.get() == state; });
    bodyObjectsStale_ = true;
    // The detached colliders may belong to a body higher up, or to none, and become free-standing.
    // The cleared state_ keeps FindBody from returning this body again.
    attachDirty_ = true;
    watchesStale_ = true;
    if (colliders_.empty() && bodies_.empty()) freshWorldNeeded_ = true;
}

void PhysicsWorld::BodyChanged(Rigidbody* rigidbody, bool rebuild) {
    BodyState* state = rigidbody->state_;
    if (!state) return;
    // A rebuild is needed when the kind of body changes, since solid shapes are built differently
    // for dynamic bodies. Followers leave the world too, because BuildObject refreshes their pose
    // and activation only when they are about to join again.
    if (rebuild) {
        RemoveFromWorld(state);
        state->shapeDirty = true;
        buildPending_ = true;
        for (ColliderState* collider : state->solids)
            collider->shapeDirty = true;
        for (ColliderState* follower : state->followers)
            RemoveFromWorld(follower);
        return;
    }
    // A dirty body gets its settings from BuildBody at the next Flush, so applying them now would
    // be wasted work.
    if (!state->shapeDirty) ApplyBodySettings(state);
}

// ---- attachment ----

BodyState* PhysicsWorld::FindBody(const Collider* collider) {
    // Sorted list of the objects that hold a registered body, rebuilt after a body came or went.
    // It spares the walk below from scanning the components of the other ancestors.
    if (bodyObjectsStale_) {
        bodyObjects_.clear();
        for (const auto& body : bodies_)
            bodyObjects_.push_back(body->gameObject);
        std::sort(bodyObjects_.begin(), bodyObjects_.end(), std::less<>());
        bodyObjectsStale_ = false;
    }
    // Only an object holding a registered body has a component to look at.
    for (const Transform* t = collider->transform(); t; t = t->parent()) {
        const GameObject* object = t->gameObject();
        if (!std::binary_search(bodyObjects_.begin(), bodyObjects_.end(), object, std::less<>())) continue;
        for (const auto& component : object->components())
            if (auto* rigidbody = ComponentCast<Rigidbody>(component.get()); rigidbody && rigidbody->state_)
                return rigidbody->state_;
    }
    return nullptr;
}

void PhysicsWorld::Detach(ColliderState* collider) {
    RemoveFromWorld(collider);
    buildPending_ = true;
    BodyState* body = collider->body;
    if (!body) return;
    // Uses the trigger flag stored at attachment, not the owner's present one: after a trigger
    // change the collider still sits in the list of its old kind. Attach reads the new value
    // afterwards.
    if (collider->trigger) {
        std::erase(body->followers, collider);
    } else {
        std::erase(body->solids, collider);
        RemoveFromWorld(body);
        body->shapeDirty = true;
        // The body must not point at a shape that may go away before it is rebuilt.
        body->body->setCollisionShape(body->compound.get());
    }
    collider->body = nullptr;
    // The object was taken out of the world at the top of the function, so it can be destroyed
    // here. BuildObject makes a new one if the collider needs it.
    collider->object.reset();
}

void PhysicsWorld::Attach(ColliderState* collider, BodyState* body) {
    collider->trigger = collider->owner->isTrigger();
    collider->body = body;
    collider->object.reset();
    collider->inWorld = false;
    buildPending_ = true;
    // A solid collider on a dynamic body gets another shape variant than a trigger, a kinematic or
    // a free-standing one. The shape is rebuilt only when the needed variant differs from the one
    // it has.
    bool forDynamic = body && !collider->trigger && !body->owner->isKinematic();
    if (forDynamic != collider->shapeForDynamicBody) collider->shapeDirty = true;
    if (!body) {
        // Zero marks a collider that has not been synced since it was attached; SyncCollider reads
        // it that way.
        collider->stamp = 0;
        return;
    }
    ComputeOffset(collider);
    if (collider->trigger) {
        InsertBySeq(body->followers, collider);
    } else {
        InsertBySeq(body->solids, collider);
        // A new solid changes the body's shape and inertia, so the body leaves the world until
        // BuildBody has run. A follower has an object of its own and leaves the body alone.
        RemoveFromWorld(body);
        body->shapeDirty = true;
    }
}

// World pose of the shape's centre. A Bullet transform carries no scale, so scale enters through
// the transformed centre here and through the shape's own dimensions in BuildShape.
btTransform PhysicsWorld::ColliderFrame(const ColliderState* collider) const {
    const Transform* transform = collider->owner->transform();
    return ToBt(transform->TransformPoint(collider->owner->ShapeCenter()), transform->rotation());
}

void PhysicsWorld::ComputeOffset(ColliderState* collider) {
    BodyState* body = collider->body;
    const Transform* bodyTransform = body->owner->transform();
    const Transform* transform = collider->owner->transform();
    // On the body's own object the offset is just the scaled centre: centre (0, 1, 0) at scale 2
    // gives (0, 2, 0). This avoids the rounding of the inverse multiplication below.
    if (transform == bodyTransform) {
        Vector3 center = collider->owner->ShapeCenter();
        center.Scale(transform->lossyScale());
        collider->offset = btTransform(btQuaternion::getIdentity(), ToBt(center));
    } else {
        // World pose of the shape seen from the body. With an unrotated body at x = 1 and a shape
        // centre at x = 3 the offset is x = 2.
        btTransform bodyPose = ToBt(bodyTransform->position(), bodyTransform->rotation());
        collider->offset = bodyPose.inverse() * ColliderFrame(collider);
    }
    // The stamp stops short of the body's transform, so moving the body as a whole leaves the
    // offset valid.
    collider->offsetStamp = ChainStamp(transform, bodyTransform);
}

void PhysicsWorld::ForgetPairsOf(uint64_t seq) {
    std::erase_if(previousPairs_, [seq](const Pair& p) { return p.seqA == seq || p.seqB == seq; });
}

// ---- Bullet membership ----

void PhysicsWorld::RemoveFromWorld(ColliderState* collider) {
    // Removal is meant to be temporary: buildPending_ makes the next Flush put the object back as
    // long as its state is still registered.
    if (!collider->inWorld) return;
    buildPending_ = true;
    world_->removeCollisionObject(collider->object.get());
    collider->inWorld = false;
}

void PhysicsWorld::RemoveFromWorld(BodyState* body) {
    if (!body->inWorld) return;
    buildPending_ = true;
    world_->removeRigidBody(body->body.get());
    body->inWorld = false;
}

void PhysicsWorld::AddToWorld(ColliderState* collider) {
    int layer = collider->layer;
    world_->addCollisionObject(collider->object.get(), GroupOf(layer),
                               static_cast<int>(settings_.collisionMask[static_cast<size_t>(layer)]));
    collider->inWorld = true;
}

void PhysicsWorld::AddToWorld(BodyState* body) {
    int layer = body->layer;
    // A body using a collider's shape directly has a shape other than its compound; otherwise the
    // compound needs at least one child. Without a shape it gets group and mask 0, so it meets
    // nothing but still moves.
    bool hasShape =
        body->body->getCollisionShape() != body->compound.get() || body->compound->getNumChildShapes() > 0;
    int group = hasShape ? GroupOf(layer) : 0;
    int mask = hasShape ? static_cast<int>(settings_.collisionMask[static_cast<size_t>(layer)]) : 0;
    world_->addRigidBody(body->body.get(), group, mask);
    body->inWorld = true;
}

// ---- building ----

void PhysicsWorld::BuildShape(ColliderState* collider) {
    Collider* owner = collider->owner;
    Vector3 scale = owner->transform()->lossyScale();
    bool forDynamic = collider->body && !collider->trigger && !collider->body->owner->isKinematic();
    std::unique_ptr<btCollisionShape> shape;
    try {
        // A failure is logged and leaves a null shape. The collider then stays out of the world,
        // or is left out of its body's compound, and dirty is cleared below so the build is not
        // retried at every Flush.
        shape = owner->BuildShape(scale, forDynamic);
    } catch (const std::exception& e) {
        Log::Errorf("The shape of {} could not be built: {}", owner->gameObject()->name(), e.what());
    }
    if (shape) {
        shape->setUserPointer(collider);
        shape->setUserIndex(kColliderShape);
    }
    // The object is pointed at the new shape before the assignment below frees the old one.
    if (collider->object) collider->object->setCollisionShape(shape.get());
    collider->shape = std::move(shape);
    // Remembered so that a later sync can tell a change of scale, which needs a new shape, from a
    // mere movement.
    collider->shapeScale = scale;
    collider->shapeForDynamicBody = forDynamic;
    collider->shapeDirty = false;
    // The body still refers to the replaced shape and the centre may have moved, so it must be
    // rebuilt before it is used again. Flush runs BuildBody right after this loop for that reason.
    if (collider->body && !collider->trigger) {
        ComputeOffset(collider);
        collider->body->shapeDirty = true;
    }
}

void PhysicsWorld::BuildObject(ColliderState* collider) {
    if (!collider->object) {
        // A massless rigid body rather than a bare collision object: parts of Bullet's solver
        // expect every contact partner to be one.
        collider->object = std::make_unique<btRigidBody>(0, nullptr, collider->shape.get());
        collider->object->setUserIndex(kColliderObject);
        collider->object->setUserPointer(collider);
    }
    btCollisionObject* object = collider->object.get();
    object->setCollisionShape(collider->shape.get());
    // Flagged static even when it moves with a body (only triggers do): it has no part in the solver
    // or the islands either way, and Bullet works out a velocity for every awake kinematic object
    // at every sub-step.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // An attached collider is placed from the body's simulated pose and shares its waking state; a
    // free-standing one is placed from its transform.
    if (collider->body) {
        object->setWorldTransform(collider->body->body->getWorldTransform() * collider->offset);
        object->forceActivationState(collider->body->Awake() ? ACTIVE_TAG : ISLAND_SLEEPING);
    } else {
        object->setWorldTransform(ColliderFrame(collider));
        // Static objects must be asleep, or Bullet wakes every body resting on them.
        object->forceActivationState(ISLAND_SLEEPING);
    }
    // Equal poses keep Bullet from reading a velocity out of the difference.
    object->setInterpolationWorldTransform(object->getWorldTransform());
}

void PhysicsWorld::BuildBody(BodyState* body) {
    RemoveFromWorld(body);
    btCollisionShape* shape = nullptr;
    int withShapes = 0;
    for (ColliderState* collider : body->solids)
        if (collider->shape) ++withShapes;
    // A single solid centred on the body's own object needs no compound, because its offset is the
    // identity. All conditions are needed: a direct shape sits exactly at the body's origin.
    if (withShapes == 1 && body->solids.size() == 1 &&
        body->solids[0]->owner->transform() == body->owner->transform() &&
        body->solids[0]->owner->ShapeCenter().Equals(Vector3::zero)) {
        shape = body->solids[0]->shape.get();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, withShapes);
        for (ColliderState* collider : body->solids)
            if (collider->shape) compound->addChildShape(collider->offset, collider->shape.get());
        shape = compound.get();
        // Switch to the new compound before the assignment below destroys the old one, which the
        // body may still be using.
        body->body->setCollisionShape(shape);
        body->compound = std::move(compound);
    }
    body->body->setCollisionShape(shape);
    body->kinematic = body->owner->isKinematic();
    body->shapeDirty = false;
    ApplyBodySettings(body);
}

void PhysicsWorld::ApplyBodySettings(BodyState* body) {
    const Rigidbody* owner = body->owner;
    btRigidBody* rb = body->body.get();
    bool kinematic = body->kinematic;
    btCollisionShape* shape = rb->getCollisionShape();
    bool hasShape = shape != body->compound.get() || body->compound->getNumChildShapes() > 0;
    // Kinematic bodies get zero mass so that contacts cannot push them, start without velocity,
    // and are kept from falling asleep.
    if (kinematic) {
        rb->setMassProps(0, btVector3(0, 0, 0));
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        btScalar mass = owner->mass();
        btVector3 inertia(0, 0, 0);
        if (hasShape) {
            shape->calculateLocalInertia(mass, inertia);
        } else {
            // A body without a shape still needs some inertia, as Bullet takes zero to mean that
            // an axis cannot be turned. A mass of 5 gives 0.5 on each axis.
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        }
        rb->setMassProps(mass, inertia);
        // A body that was kinematic would otherwise stay marked as never sleeping. The forced
        // setter is needed, because the ordinary one does not replace that state.
        if (rb->getActivationState() == DISABLE_DEACTIVATION) rb->forceActivationState(ACTIVE_TAG);
    }
    // After the mass: a zero mass makes Bullet flag the body static.
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Materials come from the objects' first colliders; a body of several colliders asks per point.
    if (shape == body->compound.get() && body->compound->getNumChildShapes() > 1)
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb->setCollisionFlags(flags);
    // The world-space inertia is derived from the local inertia and the rotation, so it has to
    // follow the new mass.
    rb->updateInertiaTensor();

    RigidbodyConstraints c = owner->constraints();
    rb->setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                  HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                  HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    rb->setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                   HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                   HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    // The factors affect later changes only, so speed already present on a frozen axis is removed
    // here. With FreezePositionY, (3, -2, 0) becomes (3, 0, 0).
    btVector3 v = rb->getLinearVelocity() * rb->getLinearFactor();
    btVector3 w = rb->getAngularVelocity() * rb->getAngularFactor();
    rb->setLinearVelocity(v);
    rb->setAngularVelocity(w);

    // Drag and sleep are the engine's own (see Rigidbody.h); Bullet must not add its own.
    rb->setDamping(0, 0);
    rb->setSleepingThresholds(0, 0);
    bool gravity = owner->useGravity() && !kinematic;
    // Without this flag, adding the body to the world or changing the world's gravity would
    // overwrite the zero set below.
    rb->setFlags(gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    // Comes after the mass, because Bullet stores gravity as a force already multiplied by it.
    rb->setGravity(gravity ? ToBt(settings_.gravity) : btVector3(0, 0, 0));

    if (!kinematic && hasShape && owner->collisionDetectionMode() != CollisionDetectionMode::Discrete) {
        // Swept with a sphere inside the shape, when it moves more than half that radius.
        btVector3 min, max;
        shape->getAabb(btTransform::getIdentity(), min, max);
        btVector3 half = (max - min) * 0.5f;
        // Half of the smallest extent. A box with half extents 0.5, 0.2 and 1 gives radius 0.2, so
        // it is swept once it moves more than 0.1 in a sub-step, with a sphere of radius 0.18.
        btScalar radius = half[half.minAxis()];
        rb->setCcdMotionThreshold(0.5f * radius);
        rb->setCcdSweptSphereRadius(0.9f * radius);
    } else {
        // A threshold of zero turns the sweep off.
        rb->setCcdMotionThreshold(0);
    }
}

// ---- flush ----

void PhysicsWorld::Teleport(BodyState* body, const btTransform& pose) {
    btRigidBody* rb = body->body.get();
    rb->setWorldTransform(pose);
    // Both poses jump together, so the move is not taken for velocity. The world-space inertia
    // then follows the new rotation.
    rb->setInterpolationWorldTransform(pose);
    rb->updateInertiaTensor();
    // A move target set before the jump no longer applies.
    body->hasMoveTarget = false;
    if (body->inWorld) world_->updateSingleAabb(rb);
    if (!body->kinematic) Wake(body);
    // Followers have Bullet objects of their own, which do not move with the body unless they are
    // placed here.
    for (ColliderState* follower : body->followers) {
        if (!follower->object) continue;
        follower->object->setWorldTransform(pose * follower->offset);
        if (follower->inWorld) world_->updateSingleAabb(follower->object.get());
    }
}

void PhysicsWorld::Wake(BodyState* body) {
    if (body->kinematic) return;
    body->body->activate(true);
    // The body has to be quiet for the full delay again before it can fall asleep.
    body->quietTime = 0;
    for (ColliderState* follower : body->followers)
        if (follower->object) follower->object->forceActivationState(ACTIVE_TAG);
}

void PhysicsWorld::PutToSleep(BodyState* body) {
    if (body->kinematic) return;
    btRigidBody* rb = body->body.get();
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setActivationState(ISLAND_SLEEPING);
    // Bullet wakes a sleeping body every step while it touches an awake one; with its quiet time
    // kept, a body at rest falls asleep again at once, until the whole touching group sleeps.
    body->quietTime = kSleepDelay;
    for (ColliderState* follower : body->followers)
        if (follower->object) follower->object->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::SyncBody(BodyState* body, bool syncTransforms, bool layers) {
    Rigidbody* owner = body->owner;
    if (layers) {
        int layer = body->gameObject->layer();
        if (layer != body->layer) {
            body->layer = layer;
            // Bullet takes group and mask when an object is added, so a new layer takes effect by
            // leaving and joining again.
            RemoveFromWorld(body);
        }
        for (ColliderState* follower : body->followers) {
            int followerLayer = follower->gameObject->layer();
            if (followerLayer != follower->layer) {
                follower->layer = followerLayer;
                RemoveFromWorld(follower);
            }
        }
    }
    if (!syncTransforms) return;
    Transform* transform = owner->transform();
    bool moved = false;
    // The cheap version sum comes first; the full stamp is worked out only when that sum changed
    // or the watch is new.
    if (ChainMayHaveMoved(body->watch)) {
        uint64_t stamp = ChainStamp(transform);
        moved = stamp != body->stamp;
        if (moved) {
            body->stamp = stamp;
            Teleport(body, ToBt(transform->position(), transform->rotation()));
        }
    }
    // True when the collider's place in the body changed.
    auto checkAttached = [&](ColliderState* collider) {
        const Transform* t = collider->owner->transform();
        bool changed = false;
        if (ChainMayHaveMoved(collider->watch) && ChainStamp(t, transform) != collider->offsetStamp) {
            // The chain changed and the nearest body is now another one. The collider is left
            // alone here, and the second pass of Flush attaches it to the right body.
            if (FindBody(collider->owner) != body) {
                attachDirty_ = true;
                return false;
            }
            ComputeOffset(collider);
            changed = true;
        }
        // The body's scale also scales its colliders, so `moved` counts as well as a change in the
        // collider's own chain.
        if ((moved || changed) && !t->lossyScale().Equals(collider->shapeScale)) {
            collider->shapeDirty = true;
            buildPending_ = true;
            changed = true;
        }
        return changed;
    };
    for (ColliderState* collider : body->solids) {
        if (checkAttached(collider)) {
            // Solids are baked into the body's shape, so a changed offset or scale means
            // rebuilding the body. A follower only needs its own object moved.
            RemoveFromWorld(body);
            body->shapeDirty = true;
            buildPending_ = true;
        }
    }
    for (ColliderState* follower : body->followers) {
        if (checkAttached(follower) && follower->object) {
            follower->object->setWorldTransform(body->body->getWorldTransform() * follower->offset);
            if (follower->inWorld) world_->updateSingleAabb(follower->object.get());
        }
    }
}

void PhysicsWorld::SyncCollider(ColliderState* collider, bool syncTransforms, bool layers) {
    if (layers) {
        int layer = collider->gameObject->layer();
        if (layer != collider->layer) {
            collider->layer = layer;
            RemoveFromWorld(collider);
        }
    }
    if (!syncTransforms || !ChainMayHaveMoved(collider->watch)) return;
    const Transform* transform = collider->owner->transform();
    uint64_t stamp = ChainStamp(transform);
    if (stamp == collider->stamp) return;
    // A collider just attached to no body has had its body looked up in this same Flush, so the
    // search is skipped the first time.
    bool first = collider->stamp == 0;
    collider->stamp = stamp;
    if (!first && FindBody(collider->owner)) {
        // A body now sits above this collider, for instance after a change of parent. Its pose
        // will come from that body, so the rest is left to the next pass.
        attachDirty_ = true;
        return;
    }
    if (!transform->lossyScale().Equals(collider->shapeScale)) {
        collider->shapeDirty = true;
        buildPending_ = true;
    }
    if (collider->object) {
        collider->object->setWorldTransform(ColliderFrame(collider));
        if (collider->inWorld) world_->updateSingleAabb(collider->object.get());
    }
}

void PhysicsWorld::BeginQueryBatch() {
    // Only the outermost batch flushes. While the count is above zero Flush returns at once, so
    // nested queries all see the same state.
    if (queryBatch_ == 0) Flush(settings_.autoSyncTransforms);
    ++queryBatch_;
}

void PhysicsWorld::Flush(bool syncTransforms) {
    if (queryBatch_ > 0) return;
    if (colliders_.empty() && bodies_.empty()) return;
    if (freshWorldNeeded_) {
        // The world emptied since it was last used: start afresh, so that a rebuilt scene
        // behaves exactly like a new one.
        freshWorldNeeded_ = false;
        DestroyBulletWorld();
        CreateBulletWorld();
        previousPairs_.clear();
    }
    // Layers are compared after some object's layer changed, and after colliders changed bodies (a
    // body's solids go by its layer, not their own); items take theirs when registered.
    const uint64_t layerVersion = GameObject::LayerVersion();
    bool layers = layerVersion != syncedLayers_;
    syncedLayers_ = layerVersion;
    // Syncing can discover that a collider belongs to another body and set attachDirty_ again. The
    // second pass attaches it and syncs it in its new place; normally the first pass ends the
    // loop.
    for (int pass = 0; pass < 2; ++pass) {
        if (attachDirty_) {
            attachDirty_ = false;
            watchesStale_ = true;
            layers = true;
            for (auto& collider : colliders_) {
                BodyState* want = FindBody(collider->owner);
                if (want != collider->body || collider->reattach) {
                    // Detach has to run before Attach overwrites the body and trigger flag that
                    // say which list the collider is in.
                    Detach(collider.get());
                    Attach(collider.get(), want);
                    collider->reattach = false;
                }
            }
        }
        if (syncTransforms) RefreshWatches();
        // No layer to compare and no watched transform changed since every watch was found current.
        if (!layers && (!syncTransforms || syncedWatched_ == Transform::WatchedVersion())) break;
        for (auto& body : bodies_)
            SyncBody(body.get(), syncTransforms, layers);
        for (auto& collider : colliders_)
            if (!collider->body) SyncCollider(collider.get(), syncTransforms, layers);
        if (!attachDirty_) {
            if (syncTransforms) syncedWatched_ = Transform::WatchedVersion();
            break;
        }
    }
    if (!buildPending_) return;

    for (auto& collider : colliders_) {
        if (!collider->shapeDirty) continue;
        RemoveFromWorld(collider.get());
        // The body leaves Bullet before one of its shapes is freed. The order matters here: shapes
        // first, then the bodies that use them, then joining the world.
        if (collider->body && !collider->trigger) RemoveFromWorld(collider->body);
        BuildShape(collider.get());
    }
    for (auto& body : bodies_)
        if (body->shapeDirty) BuildBody(body.get());

    // Join the world in registration order, so that Bullet's internal order depends only on the
    // order in which components were enabled.
    size_t b = 0;
    size_t c = 0;
    while (b < bodies_.size() || c < colliders_.size()) {
        // Merges two lists sorted by registration number: bodies 1 and 4 with colliders 2 and 3
        // join as 1, 2, 3, 4.
        bool takeBody =
            c >= colliders_.size() || (b < bodies_.size() && bodies_[b]->seq < colliders_[c]->seq);
        if (takeBody) {
            BodyState* body = bodies_[b++].get();
            if (!body->inWorld) AddToWorld(body);
        } else {
            ColliderState* collider = colliders_[c++].get();
            if (collider->inWorld || !collider->HasOwnObject() || !collider->shape) continue;
            BuildObject(collider);
            AddToWorld(collider);
        }
    }
    // Cleared last, because RemoveFromWorld sets it again during the steps above.
    buildPending_ = false;
}

// ---- transform watches ----

void PhysicsWorld::ListChain(ChainWatch& watch, const Transform* transform, const Transform* stop) {
    // The chain becomes the range begin to end of the shared list, without `stop`. For a collider
    // on its body's own object the range is empty.
    watch.begin = static_cast<uint32_t>(watched_.size());
    for (const Transform* t = transform; t && t != stop; t = t->parent()) {
        t->Watch();
        watched_.push_back(t);
    }
    watch.end = static_cast<uint32_t>(watched_.size());
    watch.valid = false;
}

void PhysicsWorld::RefreshWatches() {
    // A transform gone or moved in the hierarchy changes the version, so the listed pointers
    // are only read while it stands.
    const uint64_t hierarchy = Transform::HierarchyVersion();
    if (!watchesStale_ && watchedHierarchy_ == hierarchy) return;
    // A listed transform gone or given another parent counts as a watched change: with none since
    // every watch was found current, the hierarchy changed elsewhere and the chains stand.
    if (!watchesStale_ && syncedWatched_ == Transform::WatchedVersion()) {
        watchedHierarchy_ = hierarchy;
        return;
    }
    watchesStale_ = false;
    watchedHierarchy_ = hierarchy;
    // The new watches are all invalid, so the version of the last full sync no longer stands for
    // them.
    syncedWatched_ = 0;
    watched_.clear();
    bodyTransforms_.clear();
    for (auto& body : bodies_) {
        const Transform* transform = body->owner->transform();
        bodyTransforms_.push_back(transform);
        ListChain(body->watch, transform, nullptr);
        for (ColliderState* collider : body->solids)
            ListChain(collider->watch, collider->owner->transform(), transform);
        for (ColliderState* collider : body->followers)
            ListChain(collider->watch, collider->owner->transform(), transform);
    }
    for (auto& collider : colliders_)
        if (!collider->body) ListChain(collider->watch, collider->owner->transform(), nullptr);
    // Only a body's own watch starts at its transform; any other chain holding it is nested.
    std::sort(bodyTransforms_.begin(), bodyTransforms_.end(), std::less<>());
    nestedBodies_ = false;
    for (auto& body : bodies_)
        for (uint32_t i = body->watch.begin + 1; i < body->watch.end; ++i)
            nestedBodies_ =
                nestedBodies_ || std::binary_search(bodyTransforms_.begin(), bodyTransforms_.end(),
                                                    watched_[i], std::less<>());
}

// A quick first test that reads versions without following parent pointers. Callers confirm a
// changed sum with ChainStamp. An empty range gives 0.
uint64_t PhysicsWorld::VersionsOf(const ChainWatch& watch) const {
    uint64_t versions = 0;
    for (uint32_t i = watch.begin; i < watch.end; ++i)
        versions += watched_[i]->version();
    return versions;
}

bool PhysicsWorld::ChainMayHaveMoved(ChainWatch& watch) {
    // Asking uses up the answer: the new sum is stored, so a second call without further movement
    // returns false. A caller that gets true has to act on it.
    const uint64_t versions = VersionsOf(watch);
    if (watch.valid && versions == watch.versions) return false;
    watch.versions = versions;
    watch.valid = true;
    return true;
}

void PhysicsWorld::Restamp(BodyState* body) {
    // Accepts the transform's present state as already known, so the next sync does not teleport
    // the body to where it is.
    body->stamp = ChainStamp(body->owner->transform());
    // The listed pointers may be read only while the list matches the hierarchy. Otherwise the
    // watch is marked invalid, and the next check falls back on the full stamp.
    if (!watchesStale_ && watchedHierarchy_ == Transform::HierarchyVersion()) {
        body->watch.versions = VersionsOf(body->watch);
        body->watch.valid = true;
    } else {
        body->watch.valid = false;
    }
}

Bounds PhysicsWorld::BoundsOf(const ColliderState* collider) const {
    // Without a shape the result is a box of zero size at the transform's position.
    if (!collider->shape) return Bounds(collider->owner->transform()->position(), Vector3::zero);
    btTransform pose;
    // A solid is measured at its body's simulated pose, anything else at its own object's pose,
    // and a collider whose object is not built yet at the pose its transform gives.
    if (collider->body && !collider->trigger) {
        pose = collider->body->body->getWorldTransform() * collider->offset;
    } else if (collider->object) {
        pose = collider->object->getWorldTransform();
    } else {
        pose = ColliderFrame(collider);
    }
    btVector3 min, max;
    collider->shape->getAabb(pose, min, max);
    Bounds bounds;
    bounds.SetMinMax(ToEngine(min), ToEngine(max));
    return bounds;
}

}  // namespace engine::detail
