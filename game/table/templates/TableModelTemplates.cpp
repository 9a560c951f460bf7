// The table controllers "Prefabs/Table/TableCtr<n>", the table models "Prefabs/Table/table<n>" and
// the rooms "Prefabs/Field/Field_<n>".
//
// Geometry (the table object's space; ball centres at y = 0, the cloth's top at y = -0.5): the play
// area is -15 <= x <= 15, -7.5 <= z <= 7.5; the cushion faces stand at x = +-14.94 and z = +-7.43,
// opened by the four corner pockets and the two middle pockets on the long (z) sides. A rail frame
// behind the pockets stops balls a closed pocket lets through. Potted balls fall through the cloth
// onto the collector, a walled floor under the table.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/res/Templates.h"
#include "table/BagCtl.h"
#include "table/EdgeCtl.h"
#include "table/ReflectionAnchors.h"
#include "table/SlowBallCtl.h"
#include "table/TableCtl.h"
#include "table/TableLayers.h"
#include "table/TableSkin.h"
#include "table/TubeDestoryCtl.h"
#include "table/balls/TargetBallCtl.h"
#include "table/templates/TableLook.h"
#include "table/templates/TableTemplates.h"
#include "table/touch/TableBottom.h"
#include "table/touch/TouchDrag.h"

using engine::GameObject;
using engine::PrimitiveType;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr int kTableCount = 5;
// Also the length of the colour tables in BuildField; raising it without adding colours there
// leaves zeros, which are black.
constexpr int kFieldCount = 3;
// Positions of the faces, not of the centres: Cushions() adds half the thickness.
constexpr float kCushionX = 14.94f;
constexpr float kCushionZ = 7.43f;
// Cushions are 1 thick and 1 high; the long ones stop 1 short of the middle and 1.34 short of the
// corners, the short ones 1.33 short of the corners, which leaves pocket mouths about two balls wide.
constexpr float kLongCushionInner = 1.0f;
constexpr float kLongCushionOuter = 13.6f;
constexpr float kShortCushionHalf = 6.1f;
constexpr float kCornerPocketRadius = 0.8f;
constexpr float kMiddlePocketRadius = 0.8f;
constexpr float kSlowZoneRadius = 2.5f;
// A ball of radius 0.5 with its centre inside clears the cushions: 14.4 + 0.5 is 14.9 against
// 14.94, and 6.8 + 0.5 is 7.3 against 7.43.
constexpr float kFreeBallHalfX = 14.4f;
constexpr float kFreeBallHalfZ = 6.8f;
constexpr float kMouthMarkerRadius = 0.9f;

// One cushion, read for both the controller's colliders and the model's drawn parts, so that the
// two line up. The names need exactly four characters before the underscore, because the model
// skips them with name + 4.
struct CushionSpec {
    const char* name;
    EdgeType type;
    Vector3 center;
    Vector3 size;
};

// Built on the first call and kept for the program's life, so the returned reference stays valid.
// The long cushions run from 1 to 13.6, which gives centre 7.3 and length 12.6. Half the thickness
// is added to the face position: 7.43 + 0.5 puts the centre at 7.93.
const std::vector<CushionSpec>& Cushions() {
    const float longCenter = (kLongCushionInner + kLongCushionOuter) / 2;
    const float longSize = kLongCushionOuter - kLongCushionInner;
    const float z = kCushionZ + 0.5f;
    const float x = kCushionX + 0.5f;
    static const std::vector<CushionSpec> cushions = {
        {"Edge_LeftTop", EdgeType::LeftTop, {-longCenter, 0, z}, {longSize, 1, 1}},
        {"Edge_RightTop", EdgeType::RightTop, {longCenter, 0, z}, {longSize, 1, 1}},
        {"Edge_Left", EdgeType::Left, {-x, 0, 0}, {1, 1, 2 * kShortCushionHalf}},
        {"Edge_Right", EdgeType::Right, {x, 0, 0}, {1, 1, 2 * kShortCushionHalf}},
        {"Edge_LeftBottom", EdgeType::LeftBottom, {-longCenter, 0, -z}, {longSize, 1, 1}},
        {"Edge_RightBottom", EdgeType::RightBottom, {longCenter, 0, -z}, {longSize, 1, 1}},
    };
    return cushions;
}

struct BoxSpec {
    const char* name;
    Vector3 center;
    Vector3 size;
};

// The inner faces stand at x = +-16 and z = +-8.5. The long rails reach x = +-17 and the short
// ones z = +-9.5, so they overlap at the corners and leave no gap there.
const std::vector<BoxSpec>& Rails() {
    static const std::vector<BoxSpec> rails = {
        {"Rail_Top", {0, 0, 9.0f}, {34, 1, 1}},
        {"Rail_Bottom", {0, 0, -9.0f}, {34, 1, 1}},
        {"Rail_Left", {-16.5f, 0, 0}, {1, 1, 19}},
        {"Rail_Right", {16.5f, 0, 0}, {1, 1, 19}},
    };
    return rails;
}

// The three points are in the table's space; BuildTableController turns the last two into offsets
// from center. aimPoint lies nearer the middle of the table than center, and intoPos lies below
// the height of a rolling ball's centre.
struct PocketSpec {
    const char* name;
    BagType type;
    Vector3 center;
    Vector3 intoPos;
    Vector3 aimPoint;
    float radius;
};

// In BagType order: left top, top, right top, left bottom, bottom, right bottom.
const std::vector<PocketSpec>& Pockets() {
    // The prefix is cut off by pointer arithmetic: name + 4 gives LeftTop and name + 3 gives
    // _LeftTop. A prefix of another length would change the object names built from it.
    static const std::vector<PocketSpec> pockets = {
        {"Bag_LeftTop",
         BagType::LeftTop,
         {-15.0f, 0, 7.45f},
         {-15.2f, -0.3f, 7.7f},
         {-14.6f, 0, 7.05f},
         kCornerPocketRadius},
        {"Bag_Top", BagType::Top, {0, 0, 8.0f}, {0, -0.3f, 8.05f}, {0, 0, 7.6f}, kMiddlePocketRadius},
        {"Bag_RightTop",
         BagType::RightTop,
         {15.0f, 0, 7.45f},
         {15.2f, -0.3f, 7.7f},
         {14.6f, 0, 7.05f},
         kCornerPocketRadius},
        {"Bag_LeftBottom",
         BagType::LeftBottom,
         {-15.0f, 0, -7.45f},
         {-15.2f, -0.3f, -7.7f},
         {-14.6f, 0, -7.05f},
         kCornerPocketRadius},
        {"Bag_Bottom",
         BagType::Bottom,
         {0, 0, -8.0f},
         {0, -0.3f, -8.05f},
         {0, 0, -7.6f},
         kMiddlePocketRadius},
        {"Bag_RightBottom",
         BagType::RightBottom,
         {15.0f, 0, -7.45f},
         {15.2f, -0.3f, -7.7f},
         {14.6f, 0, -7.05f},
         kCornerPocketRadius},
    };
    return pockets;
}

GameObject* Box(const std::string& name, Transform* parent, const Vector3& center, const Vector3& size,
                int layer, std::string_view tag, std::shared_ptr<engine::PhysicMaterial> material) {
    GameObject* go = TableLook::Point(name, parent, center);
    go->SetLayer(layer);
    go->SetTag(std::string(tag));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetSharedMaterial(std::move(material));
    return go;
}

GameObject* Sphere(const std::string& name, Transform* parent, const Vector3& center, float radius,
                   int layer) {
    GameObject* go = TableLook::Point(name, parent, center);
    go->SetLayer(layer);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(true);
    return go;
}

// A sprite lying flat on the table plane, seen from the camera above.
engine::SpriteRenderer* FlatSprite(const std::string& name, Transform* parent, float y) {
    GameObject* go = TableLook::Point(name, parent, {0, y, 0});
    go->transform()->SetLocalEulerAngles({90, 0, 0});
    return go->AddComponent<engine::SpriteRenderer>();
}

// Sets a name and a size but no picture. 1080 by 1920 at 40 pixels per unit covers 27 by 48 units.
std::shared_ptr<engine::Sprite> NamedSprite(const std::string& name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->width = 1080;
    sprite->height = 1920;
    sprite->pixelsPerUnit = 40;
    return sprite;
}

// Builds the physics and control side of a table: colliders, triggers and the components that
// TableCtl refers to. The id goes into the name alone, so the controllers are otherwise built
// alike. The drawn cushions, rails and pockets come from BuildTableModel.
GameObject* BuildTableController(int id) {
    using namespace TableLook;
    GameObject* root = GameObject::Create("TableCtr" + std::to_string(id));
    Transform* t = root->transform();
    auto* ctl = root->AddComponent<TableCtl>();

    // 1 high and centred at y = -1, so its top lies at -0.5, where a ball of radius 0.5 touches it
    // with its centre at 0.
    GameObject* cloth = Box("TableBottom", t, {0, -1, 0}, {34, 1, 20}, TableLayers::Cloth,
                            TableTags::TableBottom, ClothPhysics());
    ctl->tableBottom = cloth->AddComponent<TableBottom>();
    ctl->tableBottom->touchDrag = cloth->AddComponent<TouchDrag>();
    auto cushion = CushionPhysics();
    for (const CushionSpec& part : Cushions()) {
        GameObject* go =
            Box(part.name, t, part.center, part.size, TableLayers::TableEdge, TableTags::Edge, cushion);
        go->AddComponent<EdgeCtl>()->edgeType = part.type;
    }
    for (const BoxSpec& part : Rails())
        Box(part.name, t, part.center, part.size, TableLayers::TableEdge, "Untagged", cushion);

    // The pockets by their type's name under "Bags": the match finds one by its path.
    Transform* bags = Point("Bags", t, Vector3::zero)->transform();
    // Fills ctl->bags in the order of Pockets(), which is BagType order; the slow zones further
    // down are added in the same order.
    for (const PocketSpec& part : Pockets()) {
        GameObject* go = Sphere(part.name + 4, bags, part.center, part.radius, TableLayers::Pocket);
        go->SetTag(std::string(TableTags::Bag));
        auto* bag = go->AddComponent<BagCtl>();
        bag->bagType = part.type;
        // The pocket object is neither turned nor scaled, so subtracting its centre gives the
        // local position: for LeftTop, (-15.2, -0.3, 7.7) less (-15, 0, 7.45) is (-0.2, -0.3,
        // 0.25).
        bag->intoPos = Point("intoPos", go->transform(), part.intoPos - part.center)->transform();
        bag->autoAimPointTrans =
            Point("autoAimPoint", go->transform(), part.aimPoint - part.center)->transform();
        ctl->bags.emplace_back(bag);
    }

    // The floor's top is at y = -2.5, one ball width below the cloth slab's underside at -1.5, and
    // it reaches 1 past the slab on each side.
    GameObject* collector =
        Box("Collector", t, {0, -3, 0}, {36, 1, 22}, TableLayers::IntoBag, "Untagged", ClothPhysics());
    collector->AddComponent<TubeDestoryCtl>();
    // The collector's walls stand from the floor's underside (y = -3.5) to y = 1.5, above the pockets'
    // drop points: a ball potted fast keeps its speed and must meet a wall's face, not clip a top edge
    // that throws it up and out of the table.
    constexpr float wallY = -1.0f;
    constexpr float wallHeight = 5.0f;
    // The walls' inner faces stand at x = +-17 and z = +-10, in line with the cloth slab's edges,
    // and their outer faces end flush with the floor at 18 and 11.
    Box("CollectorWall_Left", t, {-17.5f, wallY, 0}, {1, wallHeight, 22}, TableLayers::IntoBag, "Untagged",
        ClothPhysics());
    Box("CollectorWall_Right", t, {17.5f, wallY, 0}, {1, wallHeight, 22}, TableLayers::IntoBag, "Untagged",
        ClothPhysics());
    Box("CollectorWall_Top", t, {0, wallY, 10.5f}, {36, wallHeight, 1}, TableLayers::IntoBag, "Untagged",
        ClothPhysics());
    Box("CollectorWall_Bottom", t, {0, wallY, -10.5f}, {36, wallHeight, 1}, TableLayers::IntoBag, "Untagged",
        ClothPhysics());

    // The free ball's area: a cue ball placed by hand keeps its centre inside.
    Box("FreeBallArea", t, Vector3::zero, {2 * kFreeBallHalfX, 1, 2 * kFreeBallHalfZ}, TableLayers::FreeBall,
        "Untagged", nullptr)
        ->GetComponent<engine::BoxCollider>()
        ->SetIsTrigger(true);
    // In every pocket's mouth, for the aiming aid: a path that crosses it runs into the pocket.
    for (const PocketSpec& part : Pockets()) {
        // Hangs directly under the table with the same short name as the pocket, for example
        // LeftTop against Bags/LeftTop, so a search by name must start from the right parent.
        GameObject* mouth = Sphere(part.name + 4, t, part.aimPoint, kMouthMarkerRadius, TableLayers::Hint);
        mouth->SetTag(std::string(TableTags::Hint));
    }

    // Around every pocket, where the last ball's slow motion begins.
    for (const PocketSpec& part : Pockets()) {
        GameObject* zone = Sphere(std::string("SlowBall") + (part.name + 3), t, part.center, kSlowZoneRadius,
                                  TableLayers::TableZone);
        ctl->slowBallCtl.emplace_back(zone->AddComponent<SlowBallCtl>());
    }

    ctl->go_taini = Part("taini", t, PrimitiveType::Cube, {0, -0.55f, 0}, {30, 0.1f, 15},
                         Flat("taini", Hex(Cloth), 0.05f));
    ctl->tableBG = FlatSprite("tableBG", t, -1.6f);
    ctl->BG = FlatSprite("BG", t, -8.0f);
    // The first entry is the background set at the start, so the list must be filled before the
    // next statement, and reordering it changes that initial picture.
    ctl->bg_list = {NamedSprite("BG_Normal"), NamedSprite("BG_Constellation"), NamedSprite("BG_AI"),
                    NamedSprite("BG_Reward")};
    ctl->BG->sprite = ctl->bg_list[0];
    ctl->fieldContainer = Point("FieldContainer", t, Vector3::zero)->transform();
    ctl->camera_obj = Point("TableCamera", t, {0, 50, 0});
    return root;
}

// Uses the material stored under path or, if loading gives null, a flat one named after the path
// in the fallback colour, so the parts still have a material to draw with.
std::shared_ptr<engine::Material> Skin(const std::string& path, uint32_t fallback) {
    auto material = engine::Resources::Load<engine::Material>(path);
    return material ? material : TableLook::Flat(path, TableLook::Hex(fallback));
}

// Draws the table without colliders and sorts its renderers into TableSkin by role: cloth,
// cushions, wood and metal. It reads the same Cushions(), Rails() and Pockets() as the controller,
// so a change there moves picture and physics together. The id selects the wood and metal
// materials; the cloth's path is the same for every id.
GameObject* BuildTableModel(int id) {
    using namespace TableLook;
    GameObject* root = GameObject::Create("table" + std::to_string(id));
    Transform* t = root->transform();
    auto* skin = root->AddComponent<TableSkin>();

    auto cloth = Skin("Material/Taini/taini1", Cloth);
    skin->taini = Part("Cloth", t, PrimitiveType::Cube, {0, -0.55f, 0}, {32, 0.1f, 17}, cloth)
                      ->GetComponent<engine::MeshRenderer>();
    auto rubber = Flat("cushion", Hex(0x0A4B29), 0.1f);
    for (const CushionSpec& part : Cushions()) {
        GameObject* go = Part(std::string("Cushion") + (part.name + 4), t, PrimitiveType::Cube, part.center,
                              {part.size.x, 0.9f, part.size.z}, rubber);
        skin->cushion.emplace_back(go->GetComponent<engine::MeshRenderer>());
    }
    auto wood = Skin("Material/Table/edge_" + std::to_string(id), Wood);
    for (const BoxSpec& part : Rails()) {
        GameObject* go = Part(std::string("Wood") + (part.name + 4), t, PrimitiveType::Cube, part.center,
                              {part.size.x, 1.1f, part.size.z}, wood);
        skin->wood.emplace_back(go->GetComponent<engine::MeshRenderer>());
    }
    auto metal = Skin("Material/Table/corner_" + std::to_string(id), Brass);
    // Six fittings: the four corners of the frame and the middles of the long rails. At 0.62 +-
    // 0.08 they sit on the wood, whose top is at 0.55.
    for (float x : {-16.5f, 0.0f, 16.5f}) {
        for (float z : {-9.0f, 9.0f}) {
            const Vector3 scale = x == 0 ? Vector3(1.6f, 0.08f, 0.9f) : Vector3(1.7f, 0.08f, 1.7f);
            GameObject* go = Part("Corner", t, PrimitiveType::Cylinder, {x, 0.62f, z}, scale, metal);
            skin->metal.emplace_back(go->GetComponent<engine::MeshRenderer>());
        }
    }
    auto hole = Flat("pocket", Hex(Pocket), 0);
    auto rim = Flat("pocketRim", Hex(0x2A2A2A), 0.2f);
    for (const PocketSpec& part : Pockets()) {
        // A pocket is drawn as a dark disc on the cloth, not as an opening. Its top is at -0.48
        // and the rim's at -0.49, so the disc 1.8 wide covers the middle of the rim 2.1 wide and
        // leaves an edge of 0.15.
        const Vector3 at(part.center.x, -0.49f, part.center.z);
        Part(std::string("PocketRim") + (part.name + 3), t, PrimitiveType::Cylinder,
             at - Vector3(0, 0.01f, 0), {2.1f, 0.01f, 2.1f}, rim);
        Part(std::string("Pocket") + (part.name + 3), t, PrimitiveType::Cylinder, at, {1.8f, 0.01f, 1.8f},
             hole);
    }

    // The reflection lists take the renderers gathered above, so this has to follow the loops that
    // fill the skin.
    auto* table = root->AddComponent<AddReflectionTable>();
    table->meshList.emplace_back(skin->taini.Get());
    auto* corners = root->AddComponent<AddReflectionCorner>();
    for (const auto& renderer : skin->metal)
        corners->meshList.emplace_back(renderer.Get());
    return root;
}

// id must lie within 1 to kFieldCount, since id - 1 indexes the colour tables. The floor at -4
// lies below the collector's underside at -3.5, and the rug 0.1 above the floor so that the two
// planes do not coincide.
GameObject* BuildField(int id) {
    static constexpr uint32_t kFloors[kFieldCount] = {0x5A3A22, 0x4A1C24, 0x2E3440};
    static constexpr uint32_t kRugs[kFieldCount] = {0x3B2616, 0x6B2A35, 0x3B4252};
    GameObject* root = GameObject::Create("Field_" + std::to_string(id));
    TableLook::Part("Floor", root->transform(), PrimitiveType::Plane, {0, -4, 0}, {12, 1, 12},
                    TableLook::Flat("floor", TableLook::Hex(kFloors[id - 1]), 0.2f));
    TableLook::Part("Rug", root->transform(), PrimitiveType::Plane, {0, -3.9f, 0}, {4.4f, 1, 2.8f},
                    TableLook::Flat("rug", TableLook::Hex(kRugs[id - 1]), 0.05f));
    return root;
}

}  // namespace

// The lambdas capture id by value, so a builder can run after the loop variable is gone.
void RegisterTableModelTemplates() {
    for (int id = 1; id <= kTableCount; ++id) {
        engine::Templates::Register(TableCtl::kTableFolder + ("TableCtr" + std::to_string(id)),
                                    [id] { return BuildTableController(id); });
        engine::Templates::Register(TableCtl::kTableFolder + ("table" + std::to_string(id)),
                                    [id] { return BuildTableModel(id); });
    }
    for (int id = 1; id <= kFieldCount; ++id)
        engine::Templates::Register(TableCtl::kFieldFolder + std::to_string(id),
                                    [id] { return BuildField(id); });
}
