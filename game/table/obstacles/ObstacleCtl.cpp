/*
 * Sets up an obstacle in two steps: Awake gives its renderers the shared reflection anchor and its
 * colliders the edge physics material, and Init places it from its stage record.
 */
#include "table/obstacles/ObstacleCtl.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "ui/ResMgr.h"

void ObstacleCtl::Awake() {
    const ResMgr* res = ResMgr::Instance();
    if (!res) return;
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        renderer->probeAnchor = res->reflectionCue;
    if (!res->physicMaterial_edge) return;
    for (engine::Collider* collider : gameObject()->GetComponentsInChildren<engine::Collider>(true))
        collider->SetSharedMaterial(res->physicMaterial_edge);
}

void ObstacleCtl::Init(std::shared_ptr<::Obstacle> obstacle) {
    obstacle_ = std::move(obstacle);
    // A null record is still stored, so Obstacle() returns null and the transform stays as it was.
    if (!obstacle_) return;
    transform()->SetLocalPosition({obstacle_->X, 0, obstacle_->Z});
    transform()->SetLocalRotation(engine::Quaternion::Euler(0, obstacle_->Rotate.Y(), 0));
    transform()->SetLocalScale(obstacle_->Scale.ToVector());
}

void ObstacleCtl::OnCollisionEnter(const engine::Collision&) {
    if (animator) animator->SetTrigger("hit");
}
