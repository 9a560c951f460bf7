// 3,000 sphere casts of radius 0.5 from the cue ball across a table of 16 balls at rest after a
// break (the AI's worst case for one decision), through Physics::SphereCast with the game's aiming
// mask, against Bullet's own convex sweep of the same sphere in a bare world of the same bodies.
#include <chrono>
#include <cmath>
#include <cstdio>

#include "BenchTiming.h"
#include "PhysicsBenchTable.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

constexpr int kCasts = 3000;
constexpr int kRuns = 9;
constexpr float kLength = 100;
// Every layer but 8, 11, 17, 23 and 24.
constexpr int kAimMask = static_cast<int>(0xFE7DF6FFu);

volatile float sink = 0;

// Closest hit, leaving out the cue ball and the cloth it rests on.
struct BareClosest : btCollisionWorld::ClosestConvexResultCallback {
    BareClosest(const btVector3& from, const btVector3& to, const btCollisionObject* a,
                const btCollisionObject* b)
        : ClosestConvexResultCallback(from, to), skipA(a), skipB(b) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != skipA && object != skipB && ClosestConvexResultCallback::needsCollision(proxy);
    }
    const btCollisionObject* skipA;
    const btCollisionObject* skipB;
};

engine::Vector3 Direction(int i) {
    float angle = 6.2831853f * static_cast<float>(i) / kCasts;
    return {std::cos(angle), 0, std::sin(angle)};
}

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    engine::Runtime runtime;
    std::vector<engine::Rigidbody*> balls = bench::BuildEngineTable();
    engine::Rigidbody* cue = balls.front();
    const btVector3& s = bench::kStrike;
    cue->AddForce({s.x(), s.y(), s.z()}, engine::ForceMode::Impulse);
    for (int step = 0; step < 50 * 120; ++step) {
        bool resting = true;
        for (engine::Rigidbody* b : balls)
            resting = resting && b->IsSleeping();
        if (resting) break;
        runtime.Step(bench::kFixedStep);
    }
    const engine::Vector3 origin = cue->position();

    int hits = 0;
    double engineSeconds = bench::BestSeconds(kRuns, [&] {
        hits = 0;
        engine::RaycastHit hit;
        for (int i = 0; i < kCasts; ++i) {
            if (engine::Physics::SphereCast(origin, 0.5f, Direction(i), hit, kLength, kAimMask)) {
                ++hits;
                sink = sink + hit.distance;
            }
        }
    });

    bench::BareWorld bare;
    std::vector<btVector3> positions;
    for (engine::Rigidbody* b : balls)
        positions.emplace_back(b->position().x, b->position().y, b->position().z);
    bare.Place(positions);
    btSphereShape sphere(0.5f);
    btVector3 from(origin.x, origin.y, origin.z);
    int bareHits = 0;
    double bareSeconds = bench::BestSeconds(kRuns, [&] {
        bareHits = 0;
        for (int i = 0; i < kCasts; ++i) {
            engine::Vector3 d = Direction(i);
            btVector3 to = from + btVector3(d.x, d.y, d.z) * kLength;
            BareClosest callback(from, to, bare.cue(), bare.cloth());
            bare.world().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                         btTransform(btQuaternion::getIdentity(), to), callback);
            if (callback.hasHit()) {
                ++bareHits;
                sink = sink + callback.m_closestHitFraction;
            }
        }
    });

    std::printf("sphere casts: %d casts, %d hits (bare Bullet: %d)\n", kCasts, hits, bareHits);
    bench::Report("3,000 sphere casts of radius 0.5, total", engineSeconds, bareSeconds);
    bench::Report("one sphere cast", engineSeconds / kCasts * 1e6, bareSeconds / kCasts * 1e6, "us");
    return 0;
}
