// The management scene's pieces, which its scripts place: a building (a block with a world-space
// name plate), a customer (a capsule on a path agent), the ground, the camera rig, the scene's UI and
// the build window; and the culture panel the build window opens.
#include <string>

#include "core/LocalizationManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/kit/PathAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/res/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "hud/HudLook.h"
#include "map/templates/MapArt.h"
#include "towns/management/BeautyWindow.h"
#include "towns/management/ChangeToManagement.h"
#include "towns/management/CustomerController.h"
#include "towns/management/ManageCameraController.h"
#include "towns/templates/TownTemplatePaths.h"
#include "towns/templates/TownTemplates.h"
#include "ui/UITheme.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// The world-space canvas' pixels per world unit.
constexpr float kPlateScale = 0.012f;
const Color kGrass{0.56f, 0.74f, 0.45f, 1};
const Color kWalk{0.93f, 0.88f, 0.76f, 1};

// The false passed to SetParent keeps the local values, so the position and size set next count
// from the parent. A building can thus be placed anywhere by moving its root.
GameObject* Solid(const std::string& name, engine::PrimitiveType type, engine::Transform* parent,
                  const Vector3& at, const Vector3& size) {
    GameObject* go = engine::CreatePrimitive(type);
    go->SetName(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(size);
    return go;
}

// Colours the object's own renderer; an object without one is left as it is.
void Paint(GameObject* go, const Color& color) {
    if (auto* renderer = go->GetComponent<engine::MeshRenderer>()) renderer->material()->SetColor(color);
}

GameObject* BuildBuilding() {
    GameObject* root = GameObject::Create("Building");
    // Positions are the centres of the solids: a height of 4 centred at 2 stands on the ground.
    // The roof, 0.6 high at 4.3, starts at 4.0, right on top of the body, and juts out 0.3 on each
    // side.
    Solid("Body", engine::PrimitiveType::Cube, root->transform(), {0, 2, 0}, {5, 4, 5});
    Solid("Roof", engine::PrimitiveType::Cube, root->transform(), {0, 4.3f, 0}, {5.6f, 0.6f, 5.6f});
    // Where a visiting customer stands, before the door.
    GameObject* seat = GameObject::Create("Seat");
    seat->transform()->SetParent(root->transform(), false);
    // The body's front face lies at -2.5, so the customer stops one unit before it.
    seat->transform()->SetLocalPosition({0, 0, -3.5f});
    // The name plate over the door, turned up towards the camera.
    GameObject* plate = ui::CreateUIObject("Plate", root->transform(), {500, 130});
    plate->AddComponent<ui::Canvas>()->SetRenderMode(ui::RenderMode::WorldSpace);
    plate->transform()->SetLocalPosition({0, 6, -1.5f});
    // Turns the plate's 500 by 130 into 6 by 1.56 world units, a little wider than the roof.
    plate->transform()->SetLocalScale({kPlateScale, kPlateScale, kPlateScale});
    plate->transform()->SetLocalEulerAngles({40, 0, 0});
    UITheme::Panel("Back", plate->transform(), {500, 130}, {});
    // Create the plate's parts before the loop below. It moves the whole subtree to layer 0, and a
    // part added later would miss that; the mall's camera leaves out the UI layer.
    UITheme::Label("Label", plate->transform(), {480, 110}, {}, "", 72, UITheme::Gold);
    // Drawn by the mall's camera, not the UI's.
    for (auto* t : plate->GetComponentsInChildren<engine::Transform>(true))
        t->gameObject()->SetLayer(0);
    return root;
}

GameObject* BuildCustomer() {
    GameObject* root = GameObject::Create("Customer");
    root->SetTag("Customer");
    Solid("Body", engine::PrimitiveType::Capsule, root->transform(), {0, 1, 0}, {1, 1, 1});
    // The head reaches from 1.9 to 2.7, so its lower end sinks into the body and leaves no gap.
    Solid("Head", engine::PrimitiveType::Sphere, root->transform(), {0, 2.3f, 0}, {0.8f, 0.8f, 0.8f});
    root->AddComponent<engine::kit::PathAgent>();
    root->AddComponent<engine::Animator>();
    // Added last, when the path agent and the animator are already on the object.
    root->AddComponent<CustomerController>();
    return root;
}

GameObject* BuildGround() {
    GameObject* root = GameObject::Create("MallGround");
    Paint(Solid("Floor", engine::PrimitiveType::Plane, root->transform(), {}, {10, 1, 10}), kGrass);
    // The walks between the buildings.
    Paint(Solid("WalkX", engine::PrimitiveType::Cube, root->transform(), {0, 0.02f, 0}, {30, 0.05f, 3}),
          kWalk);
    // Both walks are 0.05 thick and centred at 0.02, so their tops lie at 0.045, above the floor
    // and not level with it. They cross in a square of 3 by 3, where the shared colour hides the
    // overlap.
    Paint(Solid("WalkZ", engine::PrimitiveType::Cube, root->transform(), {0, 0.02f, 0}, {3, 0.05f, 40}),
          kWalk);
    return root;
}

// The camera hangs on a rig: moving the rig shifts the view without touching the camera's offset
// or tilt.
GameObject* BuildCameraRig() {
    GameObject* rig = GameObject::Create("ManagementCameraRig");
    GameObject* eye = GameObject::Create("ManagementCamera");
    eye->SetTag(ManageCameraController::kCameraTag);
    eye->transform()->SetParent(rig->transform(), false);
    // 34 up and 34 back with a tilt of 45 degrees aims the camera at the rig's own origin. Change
    // one of the three alone and the view centre moves off it.
    eye->transform()->SetLocalPosition({0, 34, -34});
    eye->transform()->SetLocalEulerAngles({45, 0, 0});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 55;
    // Above the table's cameras, over the whole screen, below the UI's.
    camera->depth = 5;
    // Every layer but the UI's. The name plates are seen because BuildBuilding moved them to layer
    // 0.
    camera->cullingMask = ~(1 << ui::kUILayer);
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.53f, 0.74f, 0.86f, 1};
    return rig;
}

// Takes a text key, not the text: the caption is looked up once, when the button is built.
ui::Button* Button(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                   engine::Vector2 at, const Color& color, const std::string& key) {
    return UITheme::Button(name, parent, size, at, color, LocalText(key), UITheme::kLabelSize);
}

GameObject* BuildManagementUI() {
    GameObject* root = ui::CreateUIObject("ManagementUI");
    ui::StretchToParent(ui::RectOf(root));
    root->AddComponent<ChangeToManagement>();
    // The drags over the scene move its camera.
    GameObject* surface = ui::CreateStretchedUIObject("DragSurface", root->transform());
    // Fully transparent, yet needed: the image gives the surface something for a drag to hit. The
    // surface comes before the bar and the buttons, so those lie above it and get their taps
    // first.
    surface->AddComponent<ui::Image>()->SetColor({0, 0, 0, 0});
    surface->AddComponent<ManageCameraController>();
    GameObject* bar = ui::CreateUIObject("TopBar", root->transform(), {1000, 150}, {0, 820});
    UITheme::Panel("Back", bar->transform(), {1000, 150}, {});
    UITheme::Label("Title", bar->transform(), {800, 100}, {}, LocalText("Mall"), UITheme::kTitleSize,
                   UITheme::Gold);
    Button("BtnBack", root->transform(), {300, 140}, {-330, -800}, HudLook::kButtonBlue, "Back");
    Button("BtnBuild", root->transform(), {300, 140}, {330, -800}, UITheme::ButtonGreen, "Build");
    return root;
}

GameObject* BuildMallBuildPanel() {
    const engine::Vector2 size{860, 1100};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("MallBuildWindow", size);
    UITheme::Label("Title", frame.panel, {700, 100}, {0, 440}, LocalText("Mall build"), UITheme::kTitleSize,
                   UITheme::Gold);
    // The three choices stand 180 apart and are 150 high, which leaves 30 between them. Close is
    // set 240 below the last one to keep it apart from them.
    Button("BtnCulture", frame.panel, {560, 150}, {0, 220}, HudLook::kButtonViolet, "Culture");
    Button("BtnFight", frame.panel, {560, 150}, {0, 40}, UITheme::Red, "Fight");
    Button("BtnMeeting", frame.panel, {560, 150}, {0, -140}, HudLook::kButtonTeal, "Meeting");
    Button("BtnClose", frame.panel, {560, 150}, {0, -380}, UITheme::Grey, "Close");
    return frame.root;
}

GameObject* BuildBeautyWindow() {
    const engine::Vector2 size{860, 900};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("BeautyWindow", size);
    // The component is on the root before its close button exists; btnClose is filled in further
    // down, so it cannot be used while the component is being added.
    auto* window = frame.root->AddComponent<BeautyWindow>();
    UITheme::Label("Title", frame.panel, {700, 100}, {0, 340}, LocalText("Culture hall"), UITheme::kTitleSize,
                   UITheme::Gold);
    UITheme::Label("Body", frame.panel, {720, 300}, {0, 40}, LocalText("Culture hall text"), 44);
    window->btnClose = UITheme::CloseButton(frame.panel, size);
    return frame.root;
}

}  // namespace

// Ties each path to the function that builds its template; no builder is called here. The paths
// come from the shared constants, so whoever loads a piece and this table stay in step.
void RegisterManagementTemplates() {
    // Takes plain function pointers, so a builder cannot carry any state of its own.
    auto put = [](std::string_view path, GameObject* (*build)()) {
        engine::Templates::Register(std::string(path), build);
    };
    put(TownTemplatePaths::MallBuilding, BuildBuilding);
    put(TownTemplatePaths::MallCustomer, BuildCustomer);
    put(TownTemplatePaths::MallGround, BuildGround);
    put(TownTemplatePaths::MallCamera, BuildCameraRig);
    put(TownTemplatePaths::MallUI, BuildManagementUI);
    put(TownTemplatePaths::MallBuildPanel, BuildMallBuildPanel);
    put(TownTemplatePaths::BeautyWindow, BuildBeautyWindow);
}
