// Balls: a sphere of radius 0.5 on a rigid body that stays on the cloth (its height is frozen until
// a pocket drop releases it), continuous collision detection, the damping component and the
// ball's controller, and a larger tap target "BallClick" seen only by casts and the touch picking,
// which aims at the ball when tapped (TargetClick).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/res/Templates.h"
#include "engine/text/Format.h"
#include "table/ReflectionAnchors.h"
#include "table/TableLayers.h"
#include "table/balls/BallAttenuationCtl.h"
#include "table/balls/BallFollowCtl.h"
#include "table/balls/BuffBallCtl.h"
#include "table/balls/MainBallCtl.h"
#include "table/balls/TargetBallCtl.h"
#include "table/templates/TableLook.h"
#include "table/templates/TableTemplates.h"
#include "table/touch/TargetClick.h"

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

constexpr int kBallCount = 17;
constexpr int kTrailCount = 3;
// Drag per second on both velocities; the damping component ends each roll.
constexpr float kBallDrag = 0.3f;
constexpr float kMaxSpin = 100.0f;
// Far below the game's own rest test, so that the engine never stops a ball early.
constexpr float kEngineSleepEnergy = 0.001f;
constexpr float kTapRadius = 1.0f;

GameObject* BuildBall(int number) {
    using namespace TableLook;
    GameObject* root = GameObject::Create("Ball_" + std::to_string(number));
    const bool cue = number == 0;
    root->SetTag(std::string(cue ? TableTags::MainBall : TableTags::Ball));
    root->SetLayer(cue ? TableLayers::Prepare : TableLayers::Ball);
    root->AddComponent<engine::MeshFilter>()->SetSharedMesh(
        engine::Mesh::SharedPrimitive(PrimitiveType::Sphere));
    auto* renderer = root->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(BallMaterial(number));

    auto* sphere = root->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(TablePhysics::BallRadius);
    sphere->SetSharedMaterial(BallPhysics());
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(1);
    body->SetDrag(kBallDrag);
    body->SetAngularDrag(kBallDrag);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY);
    body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
    body->SetMaxAngularVelocity(kMaxSpin);
    body->SetSleepThreshold(kEngineSleepEnergy);

    root->AddComponent<BallAttenuationCtl>();
    root->AddComponent<BuffBallCtl>();
    if (cue) {
        root->AddComponent<MainBallCtl>();
    } else {
        root->AddComponent<TargetBallCtl>();
    }
    if (number == 16) root->AddComponent<AddReflectionGoldBall>()->meshList.emplace_back(renderer);

    GameObject* click = Point("BallClick", root->transform(), Vector3::zero);
    click->SetLayer(TableLayers::BallClick);
    auto* tap = click->AddComponent<engine::SphereCollider>();
    tap->SetRadius(kTapRadius);
    tap->SetIsTrigger(true);
    click->AddComponent<TargetClick>();
    return root;
}

// A soft shadow just above the cloth.
GameObject* BuildFollowMarker() {
    GameObject* root = GameObject::Create("BallFollowCtl");
    TableLook::Part("Shadow", root->transform(), PrimitiveType::Cylinder, Vector3::zero,
                    {0.95f, 0.005f, 0.95f},
                    TableLook::Flat("BallShadow", TableLook::Hex(0x000000, 0.35f), 0));
    root->AddComponent<BallFollowCtl>();
    return root;
}

// A cyan ring around the ball, seen from above.
GameObject* BuildHighlight() {
    GameObject* root = GameObject::Create("myBall");
    TableLook::Part("Ring", root->transform(), PrimitiveType::Cylinder, {0, -0.45f, 0}, {1.4f, 0.01f, 1.4f},
                    TableLook::Flat("BallHighlight", TableLook::Hex(0x5AFFF9, 0.6f), 0));
    return root;
}

GameObject* BuildTrail(int id) {
    static constexpr uint32_t kColors[kTrailCount] = {0x5AFFF9, 0xF7B32B, 0xFF5C8A};
    GameObject* root = GameObject::Create(engine::text::Format("trailer{0:00}", id));
    auto* trail = root->AddComponent<engine::TrailRenderer>();
    trail->time = 0.35f;
    trail->startWidth = 0.8f;
    trail->endWidth = 0.0f;
    trail->minVertexDistance = 0.2f;
    trail->startColor = TableLook::Hex(kColors[(id - 1) % kTrailCount], 0.8f);
    trail->endColor = TableLook::Hex(kColors[(id - 1) % kTrailCount], 0.0f);
    trail->SetSharedMaterial(TableLook::Flat("Trail", engine::Color::white, 0));
    return root;
}

}  // namespace

void RegisterBallTemplates() {
    for (int number = 0; number < kBallCount; ++number)
        engine::Templates::Register("Prefabs/Ball/Ball_" + std::to_string(number),
                                    [number] { return BuildBall(number); });
    engine::Templates::Register(BallCtlBase::kFollowTemplate, BuildFollowMarker);
    engine::Templates::Register(TargetBallCtl::kEffectTemplate, BuildHighlight);
    for (int id = 1; id <= kTrailCount; ++id)
        engine::Templates::Register(MainBallCtl::kTrailFolder + engine::text::Format("{0:00}", id),
                                    [id] { return BuildTrail(id); });
}
