/*
 * Logs which ball lies ahead when this ball touches another one. Start fetches the body whose
 * velocity gives the heading, and each accepted contact sweeps a ball-sized sphere along it
 * through the ball layer.
 */
#include "table/balls/FixDirection.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "table/TableLayers.h"

void FixDirection::Start() {
    rgd = GetComponent<engine::Rigidbody>();
}

void FixDirection::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject();
    if (!other || !(other->CompareTag(TableTags::MainBall) || other->CompareTag(TableTags::Ball))) return;
    // Contact with the ball that the last cast found is not cast for again.
    if (lastHit == other) return;
    if (other == gameObject()) {
        engine::Log::Info("碰撞是自己");
        return;
    }
    if (!rgd) return;
    const auto hits =
        engine::Physics::SphereCastAll(transform()->position(), TablePhysics::BallRadius,
                                       rgd->velocity().normalized(), 1000, 1 << TableLayers::Ball);
    for (const engine::RaycastHit& hit : hits) {
        engine::GameObject* found = hit.gameObject();
        // The sweep starts at this ball's own centre, so its own collider may be among the hits.
        if (found == gameObject()) {
            engine::Log::Info("找到了自己");
            continue;
        }
        lastHit = found;
        engine::Log::Info(gameObject()->name() + " 球形碰撞射线照到到了 " + (found ? found->name() : ""));
        return;
    }
}
