// The fixed step of the physics world: forces and drag, sub-steps, write-back, sleep, and the
// contact and trigger callbacks.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {
namespace {

// Manifold points closer than this count as touching.
constexpr btScalar kTouchDistance = 0.001f;

// Slot of a pair key in a table of mask + 1 entries. The product's high bits are folded in: its low
// bits depend only on the low bits of the key (the second collider), which would put every pair of
// one later collider (the cloth, a pocket) in one probe chain.
size_t PairSlot(uint64_t key, size_t mask) {
    const uint64_t h = key * 0x9e3779b97f4a7c15ull;
    // The mask stands in for a modulo only because the table size is a power of two: PairOf starts
    // at 64 entries and doubles from there.
    return static_cast<size_t>(h ^ (h >> 32)) & mask;
}

bool IsOurs(const btCollisionObject* object) {
    return object->getUserIndex() == kColliderObject || object->getUserIndex() == kBodyObject;
}

// One manifold of a compound can hold points of several child colliders, so CollectContacts must
// look up the pair point by point when either side is compound.
bool IsCompound(const btCollisionObject* object) {
    const btCollisionShape* shape = object->getCollisionShape();
    return shape && shape->isCompound();
}

}  // namespace

// The gone flag is tested before either collider is dereferenced. Comparing seq with the number
// stored in the pair also rejects a collider that was registered again after the event was built.
bool PhysicsWorld::BothRegistered(const Event& e) {
    auto registered = [](const Collider* collider, uint64_t seq) {
        return collider->IsAlive() && collider->state_ && collider->state_->seq == seq;
    };
    return !e.gone && registered(e.a, e.pair.seqA) && registered(e.b, e.pair.seqB);
}

// Forces go in once, then Bullet runs the sub-steps while contacts are gathered. Poses are written
// back before sleep is decided, and events are built from the result. Callbacks run last, when the
// world's state for this step is complete.
void PhysicsWorld::Step(float dt) {
    // Both flags are needed: stepping_ is already false while the callbacks run, and delivering_
    // covers that stretch.
    if (stepping_ || delivering_ > 0) {
        Log::Error("Physics can't be simulated from inside a physics step or callback");
        return;
    }
    if (queryBatch_ > 0) {
        Log::Error("Physics can't be simulated while a query batch is open");
        return;
    }
    // The negated comparison also turns away NaN. Returning this early leaves pending forces and
    // move targets in place for the next real step.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    stepping_ = true;
    Flush(true);
    // A setting of zero or less becomes one sub-step, which keeps the division below valid. With
    // dt 0.02 and 4 sub-steps, sub is 0.005.
    const int subSteps = std::max(1, settings_.subSteps);
    const btScalar sub = dt / static_cast<btScalar>(subSteps);

    // Must come before the loop below, so that the start velocities recorded there already contain
    // this step's forces and drag.
    ApplyForcesAndDrag(dt);
    moving_.clear();
    stepBodies_.clear();
    stepFollowers_.clear();
    for (auto& body : bodies_) {
        const bool limited = !body->kinematic;
        // Followers of all bodies share one flat array, and a body keeps its part as a begin and
        // end index. Indices stay right when the array grows, where pointers would not.
        const auto followersBegin = static_cast<uint32_t>(stepFollowers_.size());
        for (ColliderState* follower : body->followers)
            if (follower->object) stepFollowers_.push_back({follower->object.get(), follower->offset});
        stepBodies_.push_back({body->body.get(), limited ? body->owner->maxAngularVelocity() : 0, limited,
                               followersBegin, static_cast<uint32_t>(stepFollowers_.size())});
        if (body->hasMoveTarget) {
            moving_.push_back(body.get());
            // A kinematic body gets the average velocity of its move for the callbacks: 0.1 units
            // over a dt of 0.02 is reported as 5 units per second.
            body->stepStartVelocity = (body->moveTo.getOrigin() - body->moveFrom.getOrigin()) / dt;
        } else {
            body->stepStartVelocity = body->kinematic ? btVector3(0, 0, 0) : body->body->getLinearVelocity();
        }
    }

    pairs_.clear();
    // A slot of -1 marks an empty entry. The keys can stay as they are, because PairOf reads a key
    // only where the slot is occupied.
    std::fill(pairSlots_.begin(), pairSlots_.end(), -1);
    // These entries hold indices into pairs_, which has just been emptied, so none may survive
    // into this step.
    manifoldPairs_.clear();
    for (int i = 0; i < subSteps; ++i) {
        // With 4 sub-steps t runs 0.25, 0.5, 0.75, 1, so the last sub-step is simulated with the
        // body at its target.
        btScalar t = static_cast<btScalar>(i + 1) / static_cast<btScalar>(subSteps);
        for (BodyState* body : moving_) {
            btTransform pose;
            pose.setOrigin(body->moveFrom.getOrigin().lerp(body->moveTo.getOrigin(), t));
            pose.setRotation(body->moveFrom.getRotation().slerp(body->moveTo.getRotation(), t));
            body->body->setWorldTransform(pose);
        }
        // With a maximum of zero sub-steps Bullet advances by exactly the time passed, as one
        // step, and carries no remainder over to the next call.
        world_->stepSimulation(sub, 0, sub);
        for (const StepBody& body : stepBodies_) {
            btRigidBody* rb = body.rb;
            if (!rb->isActive()) continue;
            if (body.limited) {
                const btScalar limit = body.angularLimit;
                btVector3 w = rb->getAngularVelocity();
                // The solver can spin a body up past the limit applied in ApplyForcesAndDrag, so
                // it is enforced again after each sub-step. Scaling the vector keeps the axis: a
                // limit of 7 against a speed of 14 halves it.
                if (w.length2() > limit * limit) rb->setAngularVelocity(w * (limit / w.length()));
            }
            for (uint32_t f = body.followersBegin; f < body.followersEnd; ++f) {
                const StepFollower& follower = stepFollowers_[f];
                // Followers are separate collision objects that Bullet does not move with the
                // body, so their pose is rebuilt from the body's pose and the fixed offset before
                // the next sub-step tests them.
                follower.object->setWorldTransform(rb->getWorldTransform() * follower.offset);
            }
        }
        // Collecting inside the loop catches a touch that begins and ends within the step, which a
        // single look at the end would miss.
        CollectContacts(i);
    }
    // Bullet computes bounds before it integrates, and followers were placed after that, so the
    // bounds are refreshed to match the final poses before callbacks run.
    world_->updateAabbs();
    WriteBack();
    AutoSleep(dt);
    // Runs after AutoSleep because it asks which bodies are awake: a touching pair whose bodies
    // have just gone to sleep gets no stay event.
    BuildEvents();
    stepping_ = false;
    DeliverEvents();
}

void PhysicsWorld::ApplyForcesAndDrag(float dt) {
    for (auto& state : bodies_) {
        Rigidbody* owner = state->owner;
        // Untouched since the last step: nothing pending.
        Rigidbody::PendingForces pending;
        // The pending forces are taken and cleared before the kinematic test, so forces added to a
        // kinematic body are dropped and do not build up until it becomes dynamic.
        if (state->forcesAdded) {
            pending = owner->pending_;
            owner->pending_ = {};
            state->forcesAdded = false;
        }
        if (state->kinematic) continue;
        btRigidBody* rb = state->body.get();
        // Waking has to precede the activity test below, or forces on a sleeping body would be
        // cleared without having any effect.
        if (pending.any) Wake(state.get());
        if (!rb->isActive()) continue;
        btVector3 v = rb->getLinearVelocity();
        btVector3 w = rb->getAngularVelocity();
        if (pending.any) {
            // Force and impulse are divided by the mass, acceleration and velocity change are not.
            // A force of 10 on a mass of 2 for a dt of 0.02 adds 0.1 to the velocity.
            btScalar invMass = rb->getInvMass();
            btVector3 dv = (ToBt(pending.force) * dt + ToBt(pending.impulse)) * invMass +
                           ToBt(pending.acceleration) * dt + ToBt(pending.velocityChange);
            btVector3 dw =
                rb->getInvInertiaTensorWorld() * (ToBt(pending.torque) * dt + ToBt(pending.torqueImpulse)) +
                ToBt(pending.angularAcceleration) * dt + ToBt(pending.angularVelocityChange);
            // The factors scale each axis of the change only, so an axis with factor 0 takes
            // nothing from forces but keeps the velocity it already has.
            v += dv * rb->getLinearFactor();
            w += dw * rb->getAngularFactor();
        }
        // Dividing by 1 + drag * dt approaches zero without crossing it, however large the drag.
        // Drag 5 with dt 0.02 gives 1 / 1.1, about 0.91 of the velocity.
        v *= 1.0f / (1.0f + owner->drag() * dt);
        w *= 1.0f / (1.0f + owner->angularDrag() * dt);
        btScalar limit = owner->maxAngularVelocity();
        if (w.length2() > limit * limit) w *= limit / w.length();
        rb->setLinearVelocity(v);
        rb->setAngularVelocity(w);
    }
}

// Turns Bullet's manifolds into pairs_ for one sub-step. A pair is created at its first touching
// point and then gathers impulse from the later sub-steps.
void PhysicsWorld::CollectContacts(int subStep) {
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        // Bullet keeps a manifold while the bounds of two objects overlap, so one without points
        // is normal and means no contact.
        if (points == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        // The manifolds keep their places between sub-steps: a manifold between two single shapes
        // seen at this place earlier in the step belongs to the pair found then.
        if (manifoldPairs_.size() <= static_cast<size_t>(m))
            manifoldPairs_.resize(static_cast<size_t>(m) + 1);
        ManifoldPair& known = manifoldPairs_[static_cast<size_t>(m)];
        // All three pointers are compared because Bullet can reuse a manifold's memory for two
        // other objects during the step.
        const bool seen = known.manifold == manifold && known.o0 == o0 && known.o1 == o1;
        if (!seen) {
            if (!IsOurs(o0) || !IsOurs(o1)) continue;
            known = {};
        }
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Distance is negative when the shapes overlap and positive across a gap: -0.01 and
            // 0.0005 count as touching, 0.002 does not.
            if (point.getDistance() > kTouchDistance) continue;
            size_t index;
            bool swap;
            if (seen) {
                index = known.pair;
                swap = known.swap;
            } else {
                ColliderState* c0 = ColliderOf(o0, point.m_index0);
                ColliderState* c1 = ColliderOf(o1, point.m_index1);
                if (!c0 || !c1 || c0 == c1) continue;
                // The collider with the lower seq comes first, so two colliders form the same pair
                // whichever way round Bullet reports them. The swap flag records that the normal
                // has to be flipped to match.
                swap = c1->seq < c0->seq;
                index = PairOf(swap ? c1 : c0, swap ? c0 : c1, subStep);
                if (!IsCompound(o0) && !IsCompound(o1)) known = {manifold, o0, o1, index, swap};
            }
            Pair& pair = pairs_[index];
            // Bullet's normal points from its second object towards its first. After the flip it
            // points towards the pair's collider a, which is the direction impulseOnA needs.
            btVector3 normal = swap ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            // Points are stored only during the sub-step that created the pair, so they describe
            // the first touch. Later sub-steps, and points beyond the array's capacity, still add
            // their impulse below.
            if (pair.subStep == subStep && pair.count < static_cast<int>(pair.points.size())) {
                size_t n = static_cast<size_t>(pair.count++);
                pair.points[n] = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
                pair.normals[n] = normal;
                pair.separations[n] = point.getDistance();
            }
            pair.impulseOnA += normal * point.getAppliedImpulse();
        }
    }
}

// Finds or adds the pair in an open-addressed table with linear probing. Callers get an index,
// since adding to pairs_ can move its elements.
size_t PhysicsWorld::PairOf(ColliderState* a, ColliderState* b, int subStep) {
    // Room is made for one more pair before the search: 64 entries serve until pairs_ holds 32,
    // when 2 * 32 + 2 = 66 forces 128.
    if (pairKeys_.size() < 2 * pairs_.size() + 2) {
        // Grow and re-index: the table stays at most half full.
        size_t size = std::max<size_t>(64, pairKeys_.size() * 2);
        pairKeys_.assign(size, 0);
        pairSlots_.assign(size, -1);
        for (size_t i = 0; i < pairs_.size(); ++i) {
            uint64_t key = (pairs_[i].seqA << 32) ^ pairs_[i].seqB;
            size_t slot = PairSlot(key, size - 1);
            while (pairSlots_[slot] >= 0)
                slot = (slot + 1) & (size - 1);
            pairKeys_[slot] = key;
            pairSlots_[slot] = static_cast<int>(i);
        }
    }
    const size_t mask = pairKeys_.size() - 1;
    uint64_t key = (a->seq << 32) ^ b->seq;
    size_t slot = PairSlot(key, mask);
    // The probe is sure to end, because at least half the slots are empty.
    while (pairSlots_[slot] >= 0) {
        const size_t index = static_cast<size_t>(pairSlots_[slot]);
        const Pair& existing = pairs_[index];
        // The key alone is not proof, as seq numbers wider than 32 bits could fold to the same
        // value, so the collider pointers are compared too.
        if (pairKeys_[slot] == key && existing.a == a && existing.b == b) return index;
        slot = (slot + 1) & mask;
    }
    pairKeys_[slot] = key;
    pairSlots_[slot] = static_cast<int>(pairs_.size());
    Pair& pair = pairs_.emplace_back();
    pair.a = a;
    pair.b = b;
    pair.seqA = a->seq;
    pair.seqB = b->seq;
    // One trigger collider is enough to make the whole pair a trigger pair, which DeliverEvents
    // then routes to the trigger callbacks.
    pair.trigger = a->trigger || b->trigger;
    pair.subStep = subStep;
    return pairs_.size() - 1;
}

void PhysicsWorld::WriteBack() {
    // Each body written is restamped, so watches current before the writes are current after them,
    // unless a body written lies on another body's chain.
    const bool current = !nestedBodies_ && syncedWatched_ == Transform::WatchedVersion();
    for (auto& body : bodies_) {
        btRigidBody* rb = body->body.get();
        bool moved = body->kinematic ? body->hasMoveTarget : rb->isActive();
        // Cleared even for bodies that are skipped below, so a move target serves one step and
        // must be set again for the next.
        body->hasMoveTarget = false;
        if (!moved) continue;
        // A kinematic body is written with the exact target, free of the rounding that
        // interpolation leaves in Bullet's copy.
        const btTransform& pose = body->kinematic ? body->moveTo : rb->getWorldTransform();
        Transform* transform = body->owner->transform();
        transform->SetPositionAndRotation(ToEngine(pose.getOrigin()), ToEngine(pose.getRotation()));
        Restamp(body.get());
    }
    if (current) syncedWatched_ = Transform::WatchedVersion();
}

void PhysicsWorld::AutoSleep(float dt) {
    for (auto& body : bodies_) {
        btRigidBody* rb = body->body.get();
        if (body->kinematic || !rb->isActive()) continue;
        btScalar mass = body->owner->mass();
        btVector3 v = rb->getLinearVelocity();
        // The transpose of a rotation is its inverse, so this brings the spin into the body's own
        // axes, where the inertia is a plain vector of three values.
        btVector3 localW = rb->getWorldTransform().getBasis().transpose() * rb->getAngularVelocity();
        btVector3 inertia = rb->getLocalInertia();
        // Kinetic energy per unit of mass, so one threshold suits light and heavy bodies. A speed
        // of 0.1 without spin gives 0.005.
        btScalar energy = 0.5f * v.length2() + 0.5f * (localW * localW).dot(inertia) / mass;
        if (energy < body->owner->sleepThreshold()) {
            // Quiet time must be unbroken: a single step at or above the threshold starts the
            // count again. WriteBack has already run, so the transform holds the final pose when
            // the body sleeps.
            body->quietTime += dt;
            if (body->quietTime >= kSleepDelay) PutToSleep(body.get());
        } else {
            body->quietTime = 0;
        }
    }
}

// Merges this step's pairs with the resting ones of the last step, then compares the merged list
// with the previous one to find enters, stays and exits. Both walks rely on the two lists having
// the same order.
void PhysicsWorld::BuildEvents() {
    // Each collider pair is listed once, so the order by (seqA, seqB) is total.
    auto less = [](const auto& x, const auto& y) {
        return x.seqA != y.seqA ? x.seqA < y.seqA : x.seqB < y.seqB;
    };
    pairOrder_.clear();
    for (size_t i = 0; i < pairs_.size(); ++i)
        pairOrder_.push_back({pairs_[i].seqA, pairs_[i].seqB, i});
    std::sort(pairOrder_.begin(), pairOrder_.end(), less);

    // A collider without a body counts as not awake, so a pair with static scenery depends on the
    // other side alone.
    auto awake = [](const ColliderState* c) { return c->body && c->body->Awake(); };
    // The pairs in order, with the previous pairs in which nothing moves merged in: Bullet does not
    // look at those, they go on touching. Built in a kept buffer: no allocation once it has grown.
    mergedPairs_.clear();
    size_t next = 0;
    for (const Pair& previous : previousPairs_) {
        while (next < pairOrder_.size() && less(pairOrder_[next], previous))
            mergedPairs_.push_back(pairs_[pairOrder_[next++].index]);
        // The loop above has passed all smaller pairs, so if the previous pair is not smaller
        // either, they are the same pair and this step's fresh data is used.
        const bool current = next < pairOrder_.size() && !less(previous, pairOrder_[next]);
        // A previous pair that was not found again while one side is awake has really separated.
        // Leaving it out here makes it an exit below.
        if (current || awake(previous.a) || awake(previous.b)) continue;
        Pair& kept = mergedPairs_.emplace_back(previous);
        // A kept pair had no contact work this step, so its old points and impulse are wiped and
        // not reported again.
        kept.subStep = -1;
        kept.count = 0;
        kept.impulseOnA = btVector3(0, 0, 0);
    }
    for (; next < pairOrder_.size(); ++next)
        mergedPairs_.push_back(pairs_[pairOrder_[next].index]);
    // Reordering makes earlier indices into pairs_ stale. That is harmless because Step resets
    // pairSlots_ and manifoldPairs_ before contacts are collected again.
    pairs_.swap(mergedPairs_);

    events_.clear();
    auto addEvent = [&](EventKind kind, const Pair& pair) {
        Event& e = events_.emplace_back();
        e.kind = kind;
        e.pair = pair;
        e.a = pair.a->owner;
        e.b = pair.b->owner;
        if (pair.a->body) e.velocityA = pair.a->body->stepStartVelocity;
        if (pair.b->body) e.velocityB = pair.b->body->stepStartVelocity;
    };
    size_t c = 0;
    size_t p = 0;
    // If the pairs are now 1-2 and 1-3 and were 1-3 and 2-3, this yields enter for 1-2, stay for
    // 1-3 and exit for 2-3.
    while (c < pairs_.size() || p < previousPairs_.size()) {
        if (p >= previousPairs_.size() || (c < pairs_.size() && less(pairs_[c], previousPairs_[p]))) {
            addEvent(EventKind::Enter, pairs_[c++]);
        } else if (c >= pairs_.size() || less(previousPairs_[p], pairs_[c])) {
            addEvent(EventKind::Exit, previousPairs_[p++]);
        } else {
            const Pair& pair = pairs_[c];
            // A pair at rest produces no event but stays in the list, so waking up later continues
            // with stay and not with a second enter.
            if (awake(pair.a) || awake(pair.b)) addEvent(EventKind::Stay, pair);
            ++c;
            ++p;
        }
    }
    // pairs_ is refilled from empty at the next step.
    previousPairs_.swap(pairs_);
}

// Looks first at the range cached for this delivery, then at the ranges of other lookups, and only
// then builds a new one. The list is fixed at the first lookup, so a behaviour added by a callback
// hears nothing until a later delivery.
std::span<Behaviour* const> PhysicsWorld::ReceiversOf(GameObject* object, ReceiverCache& cache) {
    // The unregistered cache is shared by different objects, so what it holds may belong to
    // another one and cannot be reused.
    const bool own = &cache != &unregisteredReceivers_;
    if (own && cache.delivery == deliveries_)
        return {receivers_.data() + cache.begin, cache.end - cache.begin};
    for (const ReceiverRange& range : receiverRanges_) {
        if (range.object != object) continue;
        if (own) {
            cache.delivery = deliveries_;
            cache.begin = range.begin;
            cache.end = range.end;
        }
        return {receivers_.data() + range.begin, range.end - range.begin};
    }
    size_t begin = receivers_.size();
    // A dead or inactive object gets an empty range, which is remembered like any other for the
    // rest of the delivery.
    if (object && object->IsAlive() && object->activeInHierarchy()) {
        // Same components and hierarchy: the same behaviours, in the same order. Both versions
        // change before a component or an object is freed, so listed pointers are valid here.
        const uint64_t structure = GameObject::StructureVersion();
        const uint64_t hierarchy = Transform::HierarchyVersion();
        if (cache.structure != structure || cache.hierarchy != hierarchy ||
            &cache == &unregisteredReceivers_) {
            cache.behaviours.clear();
            for (const auto& component : object->components())
                if (Behaviour* behaviour = component->AsBehaviour()) cache.behaviours.push_back(behaviour);
            cache.structure = structure;
            cache.hierarchy = hierarchy;
        }
        for (Behaviour* behaviour : cache.behaviours)
            if (behaviour->IsAlive()) receivers_.push_back(behaviour);
    }
    receiverRanges_.push_back({object, begin, receivers_.size()});
    if (own) {
        cache.delivery = deliveries_;
        cache.begin = begin;
        cache.end = receivers_.size();
    }
    return {receivers_.data() + begin, receivers_.size() - begin};
}

void PhysicsWorld::DeliverEvents() {
    ++delivering_;
    // A new number makes the ranges in all receiver caches stale at once, without visiting them.
    ++deliveries_;
    receiverRanges_.clear();
    receivers_.clear();
    // Both tables are indexed by the value of EventKind, so their order has to follow the enum.
    static const char* const kTriggerNames[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    static const char* const kCollisionNames[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};

    // The body a registered collider moves with, if any.
    auto bodyOf = [](const Collider* collider) -> Rigidbody* {
        // Reads state_ unchecked, so it may only be called while the collider is known to be
        // registered, as BothRegistered ensures before each side is delivered.
        const BodyState* body = collider->state_->body;
        return body ? body->owner : nullptr;
    };
    // The receiver cache of the collider's own object or of its body's.
    auto cacheOf = [this](const Collider* self, const Rigidbody* rb) -> ReceiverCache& {
        if (rb) return rb->state_ ? rb->state_->receivers : unregisteredReceivers_;
        return self->state_ ? self->state_->receivers : unregisteredReceivers_;
    };

    // A receiver whose stay callback is the empty default hears no stays.
    auto hears = [](const Behaviour* receiver, EventKind kind, bool trigger) {
        if (kind != EventKind::Stay) return true;
        return trigger ? receiver->hearsTriggerStay() : receiver->hearsCollisionStay();
    };
    auto anyHears = [&](GameObject* object, ReceiverCache& cache, EventKind kind, bool trigger) {
        for (Behaviour* receiver : ReceiversOf(object, cache))
            if (receiver->IsAlive() && hears(receiver, kind, trigger)) return true;
        return false;
    };
    auto tell = [&](GameObject* object, ReceiverCache& cache, EventKind kind, bool trigger, const char* what,
                    Collider* other, const auto& call) {
        // Indexed rather than iterated: a later lookup may grow the buffer.
        std::span<Behaviour* const> found = ReceiversOf(object, cache);
        size_t begin = static_cast<size_t>(found.data() - receivers_.data());
        size_t count = found.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* receiver = receivers_[begin + i];
            // Tested again before each call, because the previous receiver may have destroyed this
            // one or the other collider.
            if (!receiver->IsAlive() || !other->IsAlive() || !hears(receiver, kind, trigger)) continue;
            Runtime::Guarded(receiver, what, [&] { call(receiver); });
        }
    };

    auto deliverTrigger = [&](EventKind kind, Collider* self, Collider* other) {
        const char* what = kTriggerNames[static_cast<int>(kind)];
        auto call = [&](Behaviour* receiver) {
            switch (kind) {
                case EventKind::Enter:
                    receiver->OnTriggerEnter(other);
                    break;
                case EventKind::Stay:
                    receiver->OnTriggerStay(other);
                    break;
                case EventKind::Exit:
                    receiver->OnTriggerExit(other);
                    break;
            }
        };
        // Fetched before the first callbacks, since they can unregister the collider and leave no
        // state to read the body from.
        Rigidbody* rb = bodyOf(self);
        tell(self->gameObject(), cacheOf(self, nullptr), kind, true, what, other, call);
        // Triggers are also reported to the body's object. The comparison avoids telling the same
        // object twice when collider and body share it.
        if (rb && rb->gameObject() != self->gameObject() && rb->IsAlive())
            tell(rb->gameObject(), cacheOf(self, rb), kind, true, what, other, call);
    };

    auto deliverCollision = [&](const Event& e, bool sideA) {
        Collider* self = sideA ? e.a : e.b;
        Collider* other = sideA ? e.b : e.a;
        Rigidbody* rb = bodyOf(self);
        // Unlike a trigger, a collision goes to one object only: the body's if there is one,
        // otherwise the collider's own.
        GameObject* target = rb ? rb->gameObject() : self->gameObject();
        ReceiverCache& cache = cacheOf(self, rb);
        // Checked first so that no contact data is filled in when nobody listens, which matters
        // most for stays.
        if (!anyHears(target, cache, e.kind, false)) return;
        // One object is refilled for each delivery, so its contents hold only for the duration of
        // the callback.
        Collision& collision = scratchCollision_;
        collision.collider = Ref<Collider>(other);
        collision.rigidbody = Ref<Rigidbody>(bodyOf(other));
        // The other side's velocity minus the receiver's own, both from before the sub-steps. With
        // A at 3 and B at -1 along an axis, A is told -4 and B is told 4.
        btVector3 relative = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        collision.relativeVelocity = ToEngine(relative);
        collision.impulse = e.kind == EventKind::Exit
                                ? Vector3::zero
                                : ToEngine(sideA ? e.pair.impulseOnA : -e.pair.impulseOnA);
        collision.contacts.clear();
        if (e.kind != EventKind::Exit) {
            for (int n = 0; n < e.pair.count; ++n) {
                ContactPoint& contact = collision.contacts.emplace_back();
                contact.point = ToEngine(e.pair.points[static_cast<size_t>(n)]);
                btVector3 normal = e.pair.normals[static_cast<size_t>(n)];
                // Stored normals point towards a, so b gets them reversed and each receiver sees
                // the normal pointing towards itself.
                contact.normal = ToEngine(sideA ? normal : -normal);
                contact.separation = e.pair.separations[static_cast<size_t>(n)];
                contact.thisCollider = Ref<Collider>(self);
                contact.otherCollider = Ref<Collider>(other);
            }
        }
        tell(target, cache, e.kind, false, kCollisionNames[static_cast<int>(e.kind)], other,
             [&](Behaviour* receiver) {
                 switch (e.kind) {
                     case EventKind::Enter:
                         receiver->OnCollisionEnter(collision);
                         break;
                     case EventKind::Stay:
                         receiver->OnCollisionStay(collision);
                         break;
                     case EventKind::Exit:
                         receiver->OnCollisionExit(collision);
                         break;
                 }
             });
    };

    // All trigger events go out before the first collision event, and within a pass they keep the
    // order in which BuildEvents listed them.
    for (int pass = 0; pass < 2; ++pass) {
        const bool triggers = pass == 0;
        for (size_t i = 0; i < events_.size(); ++i) {
            const Event& e = events_[i];
            if (e.pair.trigger != triggers) continue;
            for (int side = 0; side < 2; ++side) {
                // Checked for each side, because callbacks of the first side may remove either
                // collider. The second side then hears nothing of this event.
                if (!BothRegistered(e)) break;
                if (triggers) {
                    deliverTrigger(e.kind, side == 0 ? e.a : e.b, side == 0 ? e.b : e.a);
                } else {
                    deliverCollision(e, side == 0);
                }
            }
        }
    }
    receiverRanges_.clear();
    receivers_.clear();
    --delivering_;
}

}  // namespace engine::detail
