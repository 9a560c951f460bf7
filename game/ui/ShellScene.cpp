/*
 * Assembles the main scene's shell from code, in dependency order: the UI camera first, since both
 * ResMgr and the canvas refer to it, then the managers, the canvas with its containers, and the
 * event system. ResMgr and the canvas are kept inactive while their parts are attached and
 * switched on at the end, so their components wake with the fields filled in. Containers are
 * stacked in the order they are created, so moving a line in BuildUIShell changes what covers
 * what. PlaceWindow later slips ready-made windows in beneath the window container.
 */
#include "ui/ShellScene.h"

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/UI.h"
#include "services/ServicesTemplates.h"
#include "ui/AudioMgr.h"
#include "ui/EffectMgr.h"
#include "ui/LoadingPanel.h"
#include "ui/RectGuidanceController.h"
#include "ui/ResMgr.h"
#include "ui/ShellTemplates.h"
#include "ui/UIMgr.h"
#include "ui/WindowMgr.h"

using engine::GameObject;
using engine::Transform;
using engine::ui::RectTransform;

namespace {

// The table is seen from above with its long side upright on the portrait screen (the table's +x
// points up): the cameras' orthographic size is sized for that. The cameras of the table, the balls
// and the cue share the view.
const engine::Vector3 kTableCameraPosition{0, 50, 0};
// Pitching by 90 turns the view straight down and leaves the camera's up along +z; the yaw of 90
// then swings that up direction round to +x.
const engine::Vector3 kTableCameraEuler{90, 90, 0};
// The UI canvas sits this far in front of its camera.
constexpr float kCanvasDistance = 100;
// Higher than the overlay table cameras' depth of 1, so the UI is drawn after them.
constexpr float kUICameraDepth = 10;

// A full-size child of parent, added as its last sibling and therefore drawn above those made
// before it. Pass active as false for layers that must stay hidden until something switches them
// on.
GameObject* Container(const std::string& name, Transform* parent, bool active = true) {
    GameObject* go = engine::ui::CreateUIObject(name, parent);
    engine::ui::StretchToParent(engine::ui::RectOf(go));
    go->SetActive(active);
    return go;
}

// The bare pointer carries no ownership: it refers to the shared template, which is to be
// instantiated and not changed or destroyed.
GameObject* Template(std::string_view path) {
    return engine::Resources::Load<GameObject>(path).get();
}

engine::Camera* TableCamera(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    // Position and rotation are set after parenting and in world space, so the view does not
    // depend on where the parent stands.
    go->transform()->SetPosition(kTableCameraPosition);
    go->transform()->SetRotation(engine::Quaternion::Euler(kTableCameraEuler));
    auto* camera = go->AddComponent<engine::Camera>();
    // The orthographic size is not set here; ResMgr::OnEnable works it out from the screen for the
    // three table cameras.
    camera->orthographic = true;
    return camera;
}

// The ball and cue cameras share the table camera's view. The table camera already draws the balls
// and the cue with the table (pocketed balls sink behind the rims), so these clear nothing and draw
// nothing of their own: drawing the whole table again under each would only triple its cost.
engine::Camera* OverlayTableCamera(const std::string& name, Transform* parent) {
    engine::Camera* camera = TableCamera(name, parent);
    camera->clearFlags = engine::CameraClearFlags::Nothing;
    camera->cullingMask = 0;
    camera->depth = 1;
    return camera;
}

engine::Camera* BuildUICamera() {
    GameObject* go = GameObject::Create("UICamera");
    auto* camera = go->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->depth = kUICameraDepth;
    // Clearing depth alone keeps the table picture already on the screen and stops its depth
    // values from hiding the UI.
    camera->clearFlags = engine::CameraClearFlags::Depth;
    // The mask has one bit per layer, so this camera draws the UI layer and nothing else.
    camera->cullingMask = 1 << engine::ui::kUILayer;
    return camera;
}

ResMgr* BuildResMgr(engine::Camera* uiCamera) {
    GameObject* go = GameObject::Create("ResMgr");
    // Held inactive until the end of the function: OnEnable sizes the cameras through the
    // references, and any still null at that point would be skipped.
    go->SetActive(false);
    auto* res = go->AddComponent<ResMgr>();
    res->UICamera = uiCamera;

    engine::Camera* main = TableCamera("Main Camera", go->transform());
    main->gameObject()->SetTag("MainCamera");
    res->MainCamera = main;

    GameObject* ballHolder = GameObject::Create("go_camera_ball");
    ballHolder->transform()->SetParent(go->transform(), false);
    res->go_camera_ball = ballHolder;
    res->CameraBall = OverlayTableCamera("CameraBall", ballHolder->transform());
    // Off until ResMgr hears StageLoadComplete. The holder is switched and not the camera, so
    // anything else put under it follows the stage too.
    ballHolder->SetActive(false);

    GameObject* cueHolder = GameObject::Create("go_camera_cue");
    cueHolder->transform()->SetParent(go->transform(), false);
    res->go_camera_cue = cueHolder;
    res->CameraCue = OverlayTableCamera("CameraCue", cueHolder->transform());
    cueHolder->SetActive(false);

    // Plain empty objects under ResMgr, made without an offset; they serve only as transforms to
    // refer to.
    auto anchor = [&](const std::string& name) {
        GameObject* point = GameObject::Create(name);
        point->transform()->SetParent(go->transform(), false);
        return point->transform();
    };
    res->reflectionBall = anchor("reflectionBall");
    res->reflectionCue = anchor("reflectionCue");
    res->reflectionCorner = anchor("reflectionCorner");
    res->reflectionTable = anchor("reflectionTable");
    res->reflectionGoldBall = anchor("reflectionGoldBall");

    res->material_DefaultGrey = std::make_shared<engine::Material>("DefaultGrey");
    res->material_DefaultGrey->SetColor(engine::Color::grey);
    // Cushions and obstacle parts: a ball bounces off them at 0.8 of its speed, without friction.
    res->physicMaterial_edge = std::make_shared<engine::PhysicMaterial>("edge");
    res->physicMaterial_edge->bounciness = 0.65f;
    res->physicMaterial_edge->dynamicFriction = 0;
    res->physicMaterial_edge->staticFriction = 0;
    // Wakes ResMgr: Awake publishes it as Instance, then OnEnable sizes the cameras and starts
    // listening for stage events.
    go->SetActive(true);
    return res;
}

AudioMgr* BuildAudioMgr() {
    GameObject* go = GameObject::Create("AudioMgr");
    auto* source = go->AddComponent<engine::AudioSource>();
    // This object is active from the start, so the source is told not to begin playing by itself.
    source->playOnAwake = false;
    source->SetLoop(true);
    auto* audio = go->AddComponent<AudioMgr>();
    audio->bgmSource = source;
    return audio;
}

LoadingPanel* BuildLoadingPanel(Transform* parent) {
    GameObject* go = Container("LoadingPanel", parent);
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    go->AddComponent<engine::ui::Image>()->SetColor(engine::Color::black);
    auto* panel = go->AddComponent<LoadingPanel>();
    panel->cg = group;
    // The panel starts both transparent and inactive, so showing it takes activating the object as
    // well as raising the group's alpha.
    group->SetAlpha(0);
    go->SetActive(false);
    return panel;
}

engine::ui::CanvasGroup* BuildFadeOverlay(Transform* parent) {
    GameObject* go = Container("FadeInAndFadeOut", parent);
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    go->AddComponent<engine::ui::Image>()->SetColor(engine::Color::black);
    // Hidden in the same two ways as the loading panel: zero alpha and an inactive object.
    group->SetAlpha(0);
    go->SetActive(false);
    return group;
}

}  // namespace

UIShell BuildUIShell() {
    UIShell shell;
    shell.uiCamera = BuildUICamera();
    shell.resMgr = BuildResMgr(shell.uiCamera);
    shell.audioMgr = BuildAudioMgr();

    GameObject* canvasObject = engine::ui::CreateUIObject("Canvas");
    // Keeps WindowMgr, UIMgr and EffectMgr from waking before their containers and templates are
    // assigned below.
    canvasObject->SetActive(false);
    shell.canvas = canvasObject;
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(shell.uiCamera);
    canvas->SetPlaneDistance(kCanvasDistance);
    canvasObject->AddComponent<engine::ui::CanvasScaler>();
    canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
    Transform* root = canvasObject->transform();

    auto* windows = canvasObject->AddComponent<WindowMgr>();
    // The first child of the canvas, so windows opened in it lie under every other layer built
    // here.
    windows->windowContainer = Container("WindowContainer", root)->transform();
    shell.windowMgr = windows;

    auto* ui = canvasObject->AddComponent<UIMgr>();
    shell.uiMgr = ui;
    shell.loadingPanel = BuildLoadingPanel(root);
    ui->LoadingPanel = shell.loadingPanel;
    // The tutorial highlight darkens the screen round the element a guide points at, under the guides.
    ui->hightLightController = RectGuidanceController::Create(root);
    ui->guideContainer = Container("GuideContainer", root)->transform();

    auto* effects = canvasObject->AddComponent<EffectMgr>();
    shell.effectMgr = effects;
    effects->uiEffectContainer = Container("UIEffectContainer", root)->transform();
    effects->textEffectContainer = Container("TextEffectContainer", root)->transform();
    // Templates are looked up while the shell is being built, so registering them afterwards would
    // leave these fields without them.
    effects->textEffectTemplate = Template(ShellTemplatePaths::TextEffect);

    ui->tipsContainer = Container("TipsContainer", root)->transform();
    ui->tipsSlotTemplate = Template(ShellTemplatePaths::TipsSlot);
    ui->tipsUseTelescopeTemplate = Template(ShellTemplatePaths::TipsUseTelescope);
    ui->maskContainer = Container("MaskContainer", root)->transform();
    ui->maskTemplate = Template(ShellTemplatePaths::Mask);
    ui->cg_FadeInAndFadeOut = BuildFadeOverlay(root);
    // An invisible cover that takes every touch while the regret ball puts the table back.
    GameObject* regretMask = Container("mask_RegretBall", root, false);
    regretMask->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0, 0, 0, 0));
    ui->mask_RegretBall = regretMask;
    // Made last, which puts it above the fade overlay and the regret ball's cover; neither can
    // hide it or take its touches.
    ui->noWifiPanelContainer = Container("NoWifiPanelContainer", root, false)->transform();
    ui->noWifiPanelTemplate = Template(ServicesTemplatePaths::NoWifiPanel);
    // From here the canvas components wake, with all the fields set above in place.
    canvasObject->SetActive(true);

    shell.eventSystem = GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
    return shell;
}

engine::GameObject* PlaceWindow(std::string_view path, const UIShell& shell) {
    if (!shell.canvas || !shell.windowMgr) return nullptr;
    auto found = engine::Resources::Load<engine::GameObject>(path);
    if (!found) return nullptr;
    engine::GameObject* window = engine::Instantiate(found.get(), shell.canvas->transform());
    window->SetActive(false);
    // The copy is added as the last child and then takes the container's index, pushing the
    // container up by one. With the container at 0, the first window lands at 0 and the container
    // moves to 1; the second window lands at 1 and the container moves to 2. Windows placed later
    // thus draw over earlier ones, and all stay below the container.
    if (engine::Transform* container = shell.windowMgr->windowContainer.Get())
        window->transform()->SetSiblingIndex(container->GetSiblingIndex());
    return window;
}
