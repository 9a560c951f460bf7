#pragma once
// The table of the physics benchmarks, built twice: through the engine's components, and as a
// bare Bullet world with the same bodies, materials and stepping (sub-steps, drag, sleep) but none
// of the engine's bookkeeping. With the game's rules on, the bare world ends each roll as the game's
// balls do (their damping component and the engine's sleep test), so that it steps what the game
// steps. Table: cloth top at y = 0, cushions on x = +-15 and z = +-7.5,
// fifteen racked balls and the cue ball, radius 0.5.
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace bench {

constexpr int kBallLayer = 9;
constexpr float kFixedStep = 0.02f;
constexpr int kSubSteps = 8;
constexpr float kDrag = 0.3f;
constexpr float kSleepEnergy = 0.02f;
constexpr float kSleepDelay = 0.4f;
// The strike: full power of a strong cue (about 27 units/s), slightly off centre.
const btVector3 kStrike(30, 0, 0.35f);
const btVector3 kStrikeOffset(0, 0.2f, 0.1f);

// The end of a roll as the game's balls run it (the damping component of every ball, copied here
// without the engine): while a ball slows below 15 units/s or 60 rad/s, each 0.18 s of slowing
// schedules a cut of its velocity 0.1 s later, and once it is nearly still it sleeps 0.1 s later.
class RollDamping {
  public:
    // Before the physics of a fixed step, as the component's FixedUpdate runs.
    void Step(btRigidBody& body, float dt, const std::function<void(btRigidBody&)>& sleep) {
        for (Due& entry : due_)
            entry.remaining -= dt;
        std::vector<Due> ready;
        for (auto it = due_.begin(); it != due_.end();) {
            if (it->remaining <= dt * 0.5f) {
                ready.push_back(*it);
                it = due_.erase(it);
            } else {
                ++it;
            }
        }
        for (const Due& entry : ready)
            Run(entry.what, body, sleep);
        Track(body.getLinearVelocity().length(), 15, lastSpeed_, speedTime_, What::Speed, body, dt);
        Track(body.getAngularVelocity().length(), 60, lastRotate_, rotateTime_, What::Rotate, body, dt);
    }

  private:
    enum class What { Speed, Rotate, Sleep };
    struct Due {
        float remaining;
        What what;
    };
    static bool Still(const btRigidBody& body) {
        return body.getLinearVelocity().length2() <= 0.01f && body.getAngularVelocity().length() <= 0.4f;
    }
    void Track(float value, float threshold, float& last, float& slowing, What damping, btRigidBody& body,
               float dt) {
        if (value > 0 && value < last) {
            if (value <= threshold) {
                slowing += dt;
                if (slowing > 0.18f) {
                    slowing = 0;
                    due_.push_back({0.1f, damping});
                }
            }
            if (Still(body)) due_.push_back({0.1f, What::Sleep});
        }
        last = value;
    }
    static void Run(What what, btRigidBody& body, const std::function<void(btRigidBody&)>& sleep) {
        if (what == What::Speed) {
            const btVector3 v = body.getLinearVelocity();
            const btScalar q = v.length2();
            if (q <= 0.5f) {
                body.setLinearVelocity(v * 0.18f);
            } else if (q <= 15) {
                body.setLinearVelocity(v * 0.6f);
            }
        } else if (what == What::Rotate) {
            const btVector3 w = body.getAngularVelocity();
            const btScalar a = w.length();
            if (a <= 5) {
                body.setAngularVelocity(w * 0.18f);
            } else if (a <= 60) {
                body.setAngularVelocity(w * 0.6f);
            }
        } else if (Still(body)) {
            sleep(body);
        }
    }

    float lastSpeed_ = 0, lastRotate_ = 0, speedTime_ = 0, rotateTime_ = 0;
    std::vector<Due> due_;
};
// The engine's sleep test for the game's balls: far below the damping's own rest test.
constexpr float kGameSleepEnergy = 0.001f;

struct TableBox {
    const char* name;
    btVector3 center, size;
    bool cloth;
    // Bounce and friction of a ball's contact with this box, as the engine combines them; negative:
    // the values of the engine's break table (bounce 0.95, friction 0.05 on the cloth, 0 elsewhere).
    float ballBounce = -1;
    float ballFriction = -1;
};
inline const std::vector<TableBox>& Boxes() {
    static const std::vector<TableBox> boxes = {
        {"Cloth", {0, -0.5f, 0}, {40, 1, 25}, true},    {"Right", {15.5f, 0.5f, 0}, {1, 1, 17}, false},
        {"Left", {-15.5f, 0.5f, 0}, {1, 1, 17}, false}, {"Top", {0, 0.5f, 8}, {32, 1, 1}, false},
        {"Bottom", {0, 0.5f, -8}, {32, 1, 1}, false},
    };
    return boxes;
}

// A trigger volume of a table (pockets, zones): in the world, but without contact response.
struct TriggerSpec {
    btVector3 center;
    btScalar radius;
};

inline std::vector<btVector3> RackPositions() {
    std::vector<btVector3> positions = {{-8, 0.5f, 0}};
    const float gap = 1.005f;
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i <= row; ++i)
            positions.emplace_back(4 + row * gap * 0.8660254f, 0.5f, (i - row * 0.5f) * gap);
    return positions;
}

inline std::shared_ptr<engine::PhysicMaterial> Material(float bounce, float friction) {
    auto m = std::make_shared<engine::PhysicMaterial>();
    m->bounciness = bounce;
    m->dynamicFriction = friction;
    m->bounceCombine = engine::PhysicMaterialCombine::Maximum;
    m->frictionCombine = engine::PhysicMaterialCombine::Minimum;
    return m;
}

// Builds the table in the current runtime; returns the balls, the cue ball first.
inline std::vector<engine::Rigidbody*> BuildEngineTable() {
    using namespace engine;
    auto ball = Material(0.95f, 0.05f);
    auto cushion = Material(0.8f, 0.0f);
    auto cloth = Material(0.0f, 0.2f);
    for (const TableBox& wall : Boxes()) {
        GameObject* go = GameObject::Create(wall.name);
        go->transform()->SetPosition({wall.center.x(), wall.center.y(), wall.center.z()});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({wall.size.x(), wall.size.y(), wall.size.z()});
        box->SetSharedMaterial(wall.cloth ? cloth : cushion);
    }
    std::vector<Rigidbody*> balls;
    int n = 0;
    for (const btVector3& p : RackPositions()) {
        GameObject* go = GameObject::Create("Ball" + std::to_string(n++));
        go->SetLayer(kBallLayer);
        go->transform()->SetPosition({p.x(), p.y(), p.z()});
        go->AddComponent<SphereCollider>()->SetSharedMaterial(ball);
        auto* body = go->AddComponent<Rigidbody>();
        body->SetConstraints(RigidbodyConstraints::FreezePositionY);
        body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
        body->SetDrag(kDrag);
        body->SetAngularDrag(kDrag);
        body->SetMaxAngularVelocity(100);
        body->SetSleepThreshold(kSleepEnergy);
        balls.push_back(body);
    }
    return balls;
}

// The same bodies in Bullet alone. Materials are per-object values whose products equal the
// engine's combined values (ball on ball: bounce 0.95, friction 0.05; ball on a box: the box's
// values, by default those of the engine's break table); Bullet is set up as the engine sets it up.
class BareWorld {
  public:
    BareWorld() : BareWorld(Boxes(), RackPositions(), {}) {}
    // Another table: its boxes, its trigger volumes and balls at these places (the cue ball first).
    BareWorld(const std::vector<TableBox>& boxes, const std::vector<btVector3>& ballPositions,
              const std::vector<TriggerSpec>& triggers) {
        dispatcher_ = std::make_unique<Dispatcher>(&configuration_);
        boxSphere_.m_swapped = true;
        dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
        dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
        world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), &broadphase_, &solver_,
                                                           &configuration_);
        world_->setGravity(btVector3(0, -9.81f, 0));
        world_->setForceUpdateAllAabbs(false);
        world_->setApplySpeculativeContactRestitution(true);
        btContactSolverInfo& info = world_->getSolverInfo();
        info.m_splitImpulse = 1;
        info.m_splitImpulsePenetrationThreshold = 0;
        info.m_restitutionVelocityThreshold = 2;
        const btScalar ballBounce = std::sqrt(0.95f);
        const btScalar ballFriction = std::sqrt(0.05f);
        for (const TableBox& wall : boxes) {
            auto shape = std::make_unique<btBoxShape>(wall.size * 0.5f);
            auto body = std::make_unique<btRigidBody>(0, nullptr, shape.get());
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), wall.center));
            body->setRestitution(wall.ballBounce >= 0 ? wall.ballBounce / ballBounce : ballBounce);
            body->setFriction(wall.ballFriction >= 0 ? wall.ballFriction / ballFriction
                              : wall.cloth           ? ballFriction
                                                     : 0);
            world_->addRigidBody(body.get());
            shapes_.push_back(std::move(shape));
            statics_.push_back(std::move(body));
        }
        for (const TriggerSpec& trigger : triggers) {
            auto shape = std::make_unique<btSphereShape>(trigger.radius);
            auto body = std::make_unique<btRigidBody>(0, nullptr, shape.get());
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), trigger.center));
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world_->addRigidBody(body.get());
            shapes_.push_back(std::move(shape));
            statics_.push_back(std::move(body));
        }
        for (const btVector3& p : ballPositions) {
            btVector3 inertia;
            sphere_.calculateLocalInertia(1, inertia);
            auto body = std::make_unique<btRigidBody>(1, nullptr, &sphere_, inertia);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
            body->setRestitution(ballBounce);
            body->setFriction(ballFriction);
            body->setLinearFactor(btVector3(1, 0, 1));
            body->setDamping(0, 0);
            body->setSleepingThresholds(0, 0);
            body->setFlags(0);
            body->setCcdMotionThreshold(0.25f);
            body->setCcdSweptSphereRadius(0.45f);
            world_->addRigidBody(body.get());
            balls_.push_back(std::move(body));
            quiet_.push_back(0);
        }
    }
    ~BareWorld() {
        for (auto& b : taps_)
            world_->removeRigidBody(b.get());
        for (auto& b : balls_)
            world_->removeRigidBody(b.get());
        for (auto& b : statics_)
            world_->removeRigidBody(b.get());
    }

    void Strike() { Strike(kStrike, kStrikeOffset); }
    // An impulse on the cue ball at an offset from its centre (woken if it rests).
    void Strike(const btVector3& impulse, const btVector3& offset) {
        // Every strike starts the damping's bookkeeping afresh, as the game's does.
        for (RollDamping& d : damping_)
            d = RollDamping();
        btRigidBody* cue = balls_.front().get();
        cue->activate(true);
        cue->applyImpulse(impulse, offset);
    }

    // A trigger sphere of this radius on every ball, moved with it and colliding with nothing, as
    // the game's tap targets: Bullet keeps their bounds up to date while their balls are awake.
    void AddTapTargets(btScalar radius) {
        tapShape_ = std::make_unique<btSphereShape>(radius);
        for (auto& ball : balls_) {
            auto tap = std::make_unique<btRigidBody>(0, nullptr, tapShape_.get());
            tap->setWorldTransform(ball->getWorldTransform());
            tap->setCollisionFlags(tap->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world_->addRigidBody(tap.get(), btBroadphaseProxy::SensorTrigger, 0);
            taps_.push_back(std::move(tap));
        }
    }

    // Every ball asleep where it stands, as a table is between two shots.
    void RestAll() {
        for (auto& b : balls_) {
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            b->setActivationState(ISLAND_SLEEPING);
        }
    }

    // The game's end of a roll (RollDamping) and the engine's sleep energy of its balls, instead of
    // the bare sleep rule of the engine's break benchmark.
    void UseGameRules() {
        gameRules_ = true;
        sleepEnergy_ = kGameSleepEnergy;
        damping_.assign(balls_.size(), RollDamping());
    }

    void FixedStep() {
        if (gameRules_) {
            for (size_t i = 0; i < balls_.size(); ++i) {
                btRigidBody& b = *balls_[i];
                if (!b.isActive()) continue;
                damping_[i].Step(b, kFixedStep, [this, i](btRigidBody& body) { PutToSleep(i, body); });
            }
        }
        // After the end-of-roll rule: the balls the game stepped awake are stepped awake here too,
        // and those it had asleep stay asleep.
        KeepAwake(keepAwake_);
        KeepAsleep(keepAsleep_);
        const btScalar damping = 1.0f / (1.0f + kDrag * kFixedStep);
        for (auto& b : balls_) {
            if (!b->isActive()) continue;
            b->setLinearVelocity(b->getLinearVelocity() * damping);
            b->setAngularVelocity(b->getAngularVelocity() * damping);
        }
        const btScalar sub = kFixedStep / kSubSteps;
        for (int i = 0; i < kSubSteps; ++i) {
            world_->stepSimulation(sub, 0, sub);
            MoveTapTargets();
        }
        for (size_t i = 0; i < balls_.size(); ++i) {
            btRigidBody* b = balls_[i].get();
            if (!b->isActive()) continue;
            btScalar energy =
                0.5f * b->getLinearVelocity().length2() + 0.05f * b->getAngularVelocity().length2();
            quiet_[i] = energy < sleepEnergy_ ? quiet_[i] + kFixedStep : 0;
            if (quiet_[i] >= kSleepDelay) PutToSleep(i, *b);
        }
    }

    // A shot's turn as the game stepped it: so many fixed steps, the strike before step strikeStep,
    // and in each step the balls the game had awake at its end kept awake through its sub-steps, those
    // it had asleep at its end and the end of the step before kept asleep (awake[step], if recorded).
    void ReplayTurn(int steps, int strikeStep, const btVector3& impulse, const btVector3& offset,
                    const std::vector<uint32_t>& awake) {
        const auto recorded = [&](int at) {
            return at >= 0 && at < static_cast<int>(awake.size()) ? awake[static_cast<size_t>(at)] : 0u;
        };
        for (int step = 0; step < steps; ++step) {
            if (step == strikeStep) Strike(impulse, offset);
            keepAwake_ = recorded(step);
            // Asleep at the end of this step and the one before: asleep through this step's sub-steps.
            keepAsleep_ = step < static_cast<int>(awake.size()) ? ~(recorded(step) | recorded(step - 1)) : 0u;
            FixedStep();
            keepAwake_ = keepAsleep_ = 0;
        }
    }

    // So many fixed steps, whether the balls rest or not (as the game steps its frames).
    void RunSteps(int steps) {
        for (int i = 0; i < steps; ++i)
            FixedStep();
    }

    // Fixed steps until every ball sleeps, at most maxSteps; the number of steps taken.
    int RunToRest(int maxSteps) {
        int steps = 0;
        while (steps < maxSteps && !AllAsleep()) {
            FixedStep();
            ++steps;
        }
        return steps;
    }

    bool AllAsleep() const {
        for (const auto& b : balls_)
            if (b->isActive()) return false;
        return true;
    }

    // Puts the balls at the given places, at rest.
    void Place(const std::vector<btVector3>& positions) {
        for (size_t i = 0; i < balls_.size() && i < positions.size(); ++i) {
            btRigidBody* b = balls_[i].get();
            b->setWorldTransform(btTransform(btQuaternion::getIdentity(), positions[i]));
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            world_->updateSingleAabb(b);
        }
    }

    btDiscreteDynamicsWorld& world() { return *world_; }
    const btCollisionObject* cue() const { return balls_.front().get(); }
    const btCollisionObject* cloth() const { return statics_.front().get(); }
    const btVector3& CuePosition() const { return balls_.front()->getWorldTransform().getOrigin(); }

  private:
    // The balls whose bit is set awake for the next step, as the game keeps the balls it moves or
    // turns awake until the sleep rule finds them at rest again.
    void KeepAwake(uint32_t balls) {
        for (size_t i = 0; i < balls_.size() && i < 32; ++i) {
            if (!(balls >> i & 1u) || balls_[i]->isActive()) continue;
            balls_[i]->activate(true);
            quiet_[i] = 0;
        }
    }

    void KeepAsleep(uint32_t balls) {
        for (size_t i = 0; i < balls_.size() && i < 32; ++i)
            if (balls >> i & 1u && balls_[i]->isActive()) PutToSleep(i, *balls_[i]);
    }

    void MoveTapTargets() {
        for (size_t i = 0; i < taps_.size(); ++i) {
            const bool awake = balls_[i]->isActive();
            if (awake) taps_[i]->setWorldTransform(balls_[i]->getWorldTransform());
            const int state = awake ? ACTIVE_TAG : ISLAND_SLEEPING;
            if (taps_[i]->getActivationState() != state) taps_[i]->forceActivationState(state);
        }
    }

    void PutToSleep(size_t i, btRigidBody& b) {
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.setActivationState(ISLAND_SLEEPING);
        quiet_[i] = kSleepDelay;
    }

    class Dispatcher : public btCollisionDispatcher {
      public:
        using btCollisionDispatcher::btCollisionDispatcher;
        btPersistentManifold* getNewManifold(const btCollisionObject* b0,
                                             const btCollisionObject* b1) override {
            btPersistentManifold* m = btCollisionDispatcher::getNewManifold(b0, b1);
            m->setContactBreakingThreshold(0.0002f);
            return m;
        }
    };

    btDefaultCollisionConfiguration configuration_;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
    std::unique_ptr<Dispatcher> dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    btSphereShape sphere_{0.5f};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> balls_;
    std::unique_ptr<btSphereShape> tapShape_;
    std::vector<std::unique_ptr<btRigidBody>> taps_;  // one per ball, in the same order
    std::vector<float> quiet_;
    uint32_t keepAwake_ = 0, keepAsleep_ = 0;
    bool gameRules_ = false;
    float sleepEnergy_ = kSleepEnergy;
    std::vector<RollDamping> damping_;
};

}  // namespace bench
