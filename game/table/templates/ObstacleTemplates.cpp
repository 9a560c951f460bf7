// The obstacles "Prefabs/Obstacle/Obstacle_<type>":
//   1 a bottle lying on the cloth (solid),
//   2 a cigarette lying flat: a split pad that doubles an object ball's speed,
//   3 a triangle of three posts around a portal pad (a stage with two of them links them),
//   4 a wooden cube (solid),
//   5 the ring target of the ring stages: three flat concentric zones "Ring_0" (centre) to "Ring_2",
//     each with a sprite whose bounds give the zone's radius; balls roll over it.
// Solid parts are tagged "Edge" on the obstacle layer; pad volumes are triggers on their own layer.
// Parts drawn in the template materials wood, metal and taini take the table's skin.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Sprite.h"
#include "engine/res/Templates.h"
#include "table/TableLayers.h"
#include "table/obstacles/ObstacleCtl.h"
#include "table/obstacles/ObstacleSkin.h"
#include "table/obstacles/PortalCtl.h"
#include "table/obstacles/SplitCtl.h"
#include "table/templates/TableLook.h"
#include "table/templates/TableTemplates.h"

using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

namespace {

// The skin component and the three materials assigned to it. Builders pass these same pointers on
// to the parts they draw, so a part and the skin hold one material object; an equal-looking new
// Flat material would be a different object.
struct Skinned {
    ObstacleSkin* skin;
    std::shared_ptr<engine::Material> wood, metal, taini;
};

// The root of every obstacle, with the three skinnable template materials.
Skinned Root(GameObject* root, ObstacleNewType type) {
    using namespace TableLook;
    root->AddComponent<ObstacleCtl>();
    root->AddComponent<ObstacleNewCtl>()->type = type;
    Skinned s{root->AddComponent<ObstacleSkin>(), Flat("ObstacleWood", Hex(Wood), 0.45f),
              Flat("ObstacleMetal", Hex(Brass), 0.8f), Flat("ObstacleTaini", Hex(Cloth), 0.05f)};
    s.skin->wood = s.wood;
    s.skin->metal = s.metal;
    s.skin->taini = s.taini;
    return s;
}

// Adds the box to go itself, with center and size in go's local space, so go's scale multiplies
// them. Parts drawn by TableLook::Part have no collider; what a ball bounces off comes from these
// boxes.
void Solid(GameObject* go, const Vector3& center, const Vector3& size) {
    go->SetLayer(TableLayers::Obstacle);
    go->SetTag(std::string(TableTags::Edge));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    box->SetSharedMaterial(TableLook::CushionPhysics());
}

// A cylinder lying along the object's x axis.
GameObject* Lying(const std::string& name, Transform* parent, const Vector3& at, float length, float diameter,
                  std::shared_ptr<engine::Material> material) {
    // The primitive is 2 high along y and 1 across, so a length of 2.4 needs a y scale of 1.2.
    GameObject* go = TableLook::Part(name, parent, PrimitiveType::Cylinder, at,
                                     {diameter, length / 2, diameter}, std::move(material));
    go->transform()->SetLocalEulerAngles({0, 0, 90});
    return go;
}

GameObject* BuildBottle() {
    GameObject* root = GameObject::Create("Obstacle_1");
    Skinned s = Root(root, ObstacleNewType::Normal);
    // The body and neck boxes meet at x = 0.9: the body covers -0.3 +- 1.2, that is -1.5 to 0.9,
    // and the neck 1.3 +- 0.4, that is 0.9 to 1.7.
    Solid(root, {-0.3f, 0, 0}, {2.4f, 1.0f, 1.1f});
    GameObject* neck = TableLook::Point("Neck", root->transform(), {1.3f, 0, 0});
    Solid(neck, Vector3::zero, {0.8f, 0.6f, 0.5f});
    Lying("Body", root->transform(), {-0.3f, 0.05f, 0}, 2.4f, 1.1f, s.metal);
    Lying("Label", root->transform(), {-0.4f, 0.05f, 0}, 1.0f, 1.12f, s.taini);
    Lying("NeckGlass", root->transform(), {1.2f, 0.05f, 0}, 0.8f, 0.5f, s.metal);
    Lying("Cork", root->transform(), {1.65f, 0.05f, 0}, 0.15f, 0.45f, s.wood);
    return root;
}

// The drawn pieces join end to end: the ember from -1.55 to -1.45, the paper on to 0.95, the
// filter on to 1.55. None has a collider, so a ball rolls through the picture and meets just the
// trigger volume.
GameObject* BuildCigarette() {
    using namespace TableLook;
    GameObject* root = GameObject::Create("Obstacle_2");
    Skinned s = Root(root, ObstacleNewType::Split);
    Lying("Paper", root->transform(), {-0.25f, -0.44f, 0}, 2.4f, 0.45f, Flat("Paper", Hex(0xF2EFE6), 0.1f));
    Lying("Filter", root->transform(), {1.25f, -0.44f, 0}, 0.6f, 0.46f, s.wood);
    Lying("Ember", root->transform(), {-1.5f, -0.44f, 0}, 0.1f, 0.44f, Flat("Ember", Hex(0xFF6A00), 0.6f));
    GameObject* glow = Part("Boost", root->transform(), PrimitiveType::Cube, {0, -0.47f, 0},
                            {3.2f, 0.02f, 0.9f}, Flat("SplitGlow", Hex(0xF7B32B, 0.6f), 0));
    glow->SetActive(false);
    root->AddComponent<SplitAnimCtl>()->StartAnim = glow;

    // A child of its own, because a layer belongs to a whole object and the trigger needs its own.
    GameObject* pad = Point("Pad", root->transform(), Vector3::zero);
    pad->SetLayer(TableLayers::ObstacleZone);
    auto* volume = pad->AddComponent<engine::BoxCollider>();
    volume->SetSize({3.0f, 1.0f, 0.8f});
    volume->SetIsTrigger(true);
    pad->AddComponent<SplitCtl>();
    return root;
}

GameObject* BuildTriangle() {
    using namespace TableLook;
    GameObject* root = GameObject::Create("Obstacle_3");
    Skinned s = Root(root, ObstacleNewType::Portal);
    constexpr float kPostRadius = 1.7f;
    for (int i = 0; i < 3; ++i) {
        // 90, 210 and 330 degrees put the posts at about (0, 1.7), (-1.47, -0.85) and (1.47,
        // -0.85) in x and z. Their centres are about 2.94 apart, so a ball 1 wide fits between
        // them.
        const float angle = engine::Mathf::Deg2Rad * (90.0f + 120.0f * static_cast<float>(i));
        const Vector3 at(kPostRadius * std::cos(angle), 0, kPostRadius * std::sin(angle));
        GameObject* post = Part("Post" + std::to_string(i), root->transform(), PrimitiveType::Cylinder, at,
                                {0.4f, 0.5f, 0.4f}, s.wood);
        // In the post's scaled space: 1 x 2 x 1 times the scale (0.4, 0.5, 0.4) gives a box 0.4
        // wide and 1 high.
        Solid(post, Vector3::zero, {1.0f, 2.0f, 1.0f});
        // Also scaled by the post: 1.1 becomes 0.44 across and the height 1.02 becomes 0.51, just
        // above the post's top at 0.5.
        Part("Cap", post->transform(), PrimitiveType::Cylinder, {0, 1.02f, 0}, {1.1f, 0.05f, 1.1f}, s.metal);
    }
    // The thin discs are stacked by height so that their tops do not coincide: ring at -0.495, pad
    // at -0.49, animation discs at -0.48. The wider ring, 2.5 against 2.2, shows as a rim of 0.15
    // around the pad.
    Part("Pad", root->transform(), PrimitiveType::Cylinder, {0, -0.49f, 0}, {2.2f, 0.01f, 2.2f}, s.taini);
    Part("PadRing", root->transform(), PrimitiveType::Cylinder, {0, -0.495f, 0}, {2.5f, 0.01f, 2.5f},
         Flat("PortalRing", Hex(0x5AFFF9), 0.3f));
    auto* anim = root->AddComponent<PortalAnimCtl>();
    anim->StartAnim = Part("StartAnim", root->transform(), PrimitiveType::Cylinder, {0, -0.48f, 0},
                           {2.6f, 0.01f, 2.6f}, Flat("PortalIn", Hex(0x5AFFF9, 0.55f), 0));
    anim->EndAnim = Part("EndAnim", root->transform(), PrimitiveType::Cylinder, {0, -0.48f, 0},
                         {2.6f, 0.01f, 2.6f}, Flat("PortalOut", Hex(0xC77DFF, 0.55f), 0));
    anim->StartAnim->SetActive(false);
    anim->EndAnim->SetActive(false);

    GameObject* portal = Point("Portal", root->transform(), Vector3::zero);
    portal->SetLayer(TableLayers::ObstacleZone);
    auto* volume = portal->AddComponent<engine::SphereCollider>();
    // A ball of radius 0.5 touches this trigger once its centre is within 1.3 of the middle,
    // inside the circle of posts at 1.7.
    volume->SetRadius(0.8f);
    volume->SetIsTrigger(true);
    portal->AddComponent<PortalCtl>();
    return root;
}

GameObject* BuildCube() {
    using namespace TableLook;
    GameObject* root = GameObject::Create("Obstacle_4");
    Skinned s = Root(root, ObstacleNewType::Normal);
    Solid(root, Vector3::zero, {1.6f, 1.0f, 1.6f});
    Part("Crate", root->transform(), PrimitiveType::Cube, {0, 0.05f, 0}, {1.6f, 1.1f, 1.6f}, s.wood);
    Part("Top", root->transform(), PrimitiveType::Cube, {0, 0.61f, 0}, {1.3f, 0.02f, 1.3f}, s.taini);
    for (float x : {-0.75f, 0.75f})
        for (float z : {-0.75f, 0.75f})
            Part("Corner", root->transform(), PrimitiveType::Cube, {x, 0.05f, z}, {0.18f, 1.14f, 0.18f},
                 s.metal);
    return root;
}

// Does not go through Root: the ring gets no ObstacleSkin, and its type keeps the component's
// initial value. No collider is added either, so nothing here deflects a ball.
GameObject* BuildRing() {
    using namespace TableLook;
    GameObject* root = GameObject::Create("Obstacle_5");
    root->AddComponent<ObstacleCtl>();
    root->AddComponent<ObstacleNewCtl>();
    static constexpr float kRadii[3] = {0.8f, 1.6f, 2.4f};
    static constexpr uint32_t kColors[3] = {0xF7B32B, 0xF77F00, 0x5AFFF9};
    // One sprite serves the three zones. At 100 pixels and 100 pixels per unit it is 1 unit wide,
    // so the scale below sets the bounds: radius 0.8 gives a width of 1.6, radius 2.4 gives 4.8.
    auto zoneSprite = std::make_shared<engine::Sprite>();
    zoneSprite->name = "RingZone";
    zoneSprite->width = 100;
    zoneSprite->height = 100;
    zoneSprite->pixelsPerUnit = 100;
    for (int i = 0; i < 3; ++i) {
        // Inner zones a little higher, so that each stays visible above the next.
        const float y = -0.49f + 0.002f * static_cast<float>(2 - i);
        GameObject* zone = Point("Ring_" + std::to_string(i), root->transform(), {0, y, 0});
        zone->transform()->SetLocalScale({2 * kRadii[i], 2 * kRadii[i], 1});
        zone->transform()->SetLocalEulerAngles({90, 0, 0});
        auto* sprite = zone->AddComponent<engine::SpriteRenderer>();
        sprite->sprite = zoneSprite;
        sprite->color = Hex(kColors[i], 0.5f);
        // The disc below draws the zone; the sprite only sizes it.
        sprite->SetEnabled(false);
        GameObject* disc =
            Part("Disc", zone->transform(), PrimitiveType::Cylinder, Vector3::zero, {1, 0.005f, 1},
                 Flat("RingZone" + std::to_string(i), Hex(kColors[i], 0.55f), 0));
        // Undoes the zone's turn, so the cylinder stands upright. Its thickness then runs along
        // the zone's z axis, whose scale is 1, while its width in both directions takes the zone's
        // diameter.
        disc->transform()->SetLocalEulerAngles({-90, 0, 0});
    }
    return root;
}

}  // namespace

// Makes the ring builder callable from other files, since BuildRing itself sits in the unnamed
// namespace.
GameObject* BuildRingObstacle() {
    return BuildRing();
}

void RegisterObstacleTemplates() {
    engine::Templates::Register("Prefabs/Obstacle/Obstacle_1", BuildBottle);
    engine::Templates::Register("Prefabs/Obstacle/Obstacle_2", BuildCigarette);
    engine::Templates::Register("Prefabs/Obstacle/Obstacle_3", BuildTriangle);
    engine::Templates::Register("Prefabs/Obstacle/Obstacle_4", BuildCube);
    engine::Templates::Register("Prefabs/Obstacle/Obstacle_5", BuildRing);
}
