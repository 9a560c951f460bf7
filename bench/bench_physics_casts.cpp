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
constexpr int kRuns = 15;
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
    // The casts start at the free spot nearest the centre of the table (the cue ball may have come
    // to rest against a cushion, which a cast from inside it would not see).
    engine::Vector3 origin(0, 0.5f, 0);
    for (int ring = 0; ring < 20; ++ring) {
        bool found = false;
        for (int k = 0; k < 8 * ring + 1 && !found; ++k) {
            float angle = 6.2831853f * static_cast<float>(k) / static_cast<float>(8 * ring + 1);
            engine::Vector3 spot(0.5f * ring * std::cos(angle), 0.5f, 0.5f * ring * std::sin(angle));
            if (!engine::Physics::CheckSphere(spot, 0.55f, 1 << bench::kBallLayer)) {
                origin = spot;
                found = true;
            }
        }
        if (found) break;
    }
    cue->SetPosition(origin);
    engine::Physics::SyncTransforms();

    bench::BareWorld bare;
    std::vector<btVector3> positions;
    for (engine::Rigidbody* b : balls)
        positions.emplace_back(b->position().x, b->position().y, b->position().z);
    bare.Place(positions);
    btSphereShape sphere(0.5f);
    const btVector3 from(origin.x, origin.y, origin.z);

    int hits = 0;
    int bareHits = 0;
    auto engineCasts = [&] {
        hits = 0;
        engine::RaycastHit hit;
        for (int i = 0; i < kCasts; ++i) {
            if (engine::Physics::SphereCast(origin, 0.5f, Direction(i), hit, kLength, kAimMask)) {
                ++hits;
                sink = sink + hit.distance;
            }
        }
    };
    auto bareCasts = [&] {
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
    };
    // Runs alternate, so that load from elsewhere on the machine falls on both sides alike.
    double engineSeconds = 1e300;
    double bareSeconds = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        engineSeconds = std::min(engineSeconds, bench::BestSeconds(1, engineCasts));
        bareSeconds = std::min(bareSeconds, bench::BestSeconds(1, bareCasts));
    }

    std::printf("sphere casts: %d casts, %d hits (bare Bullet: %d)\n", kCasts, hits, bareHits);
    bench::Report("3,000 sphere casts of radius 0.5, total", engineSeconds, bareSeconds);
    bench::Report("one sphere cast", engineSeconds / kCasts * 1e6, bareSeconds / kCasts * 1e6, "us");
    return 0;
}
