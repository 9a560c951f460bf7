/*
 * Assembles the wizard in code: camera, preview holders, canvas and the AvatarCtrl that joins
 * them. BuildAvatarScene makes the preview first, then fills an inactive canvas through
 * BuildIconRow and BuildStepBar, each of which adds its controller to the canvas object and stores
 * the element references in it. AvatarCtrl sits on an inactive object of its own and receives the
 * three controllers, the fade image and the loading display. The canvas is activated before that
 * object, so the controllers on it wake ahead of AvatarCtrl.
 */
#include "ui/wizard/AvatarScene.h"

#include <string>

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "ui/UITheme.h"
#include "ui/wizard/AvatarCtrl.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::ui::ShapeGraphic;

namespace {

// The camera looks down the table's long side, so the table stands upright on the portrait screen.
const Vector3 kCameraPosition{-58, 40, 0};
// From the camera the view direction is (54, -49, 0), about 42 degrees below the horizontal.
const Vector3 kLookAt{-4, -9, 0};
// The cue lies across the table, its tip near the centre.
const Vector3 kCueHolderPosition{-6, 0.4f, -6};
const Vector3 kCueHolderEuler{0, 60, 0};
// Five table items of 170 with four gaps of 20 take 930, and six cue items of 120 with five gaps
// take 820, so both rows fit the 960 wide content. A sixth table would need 1120.
const Vector2 kItem{170, 170};
const Vector2 kCueItem{120, 280};
const Vector2 kStepButton{300, 140};

GameObject* Holder(const std::string& name, Vector3 position = {}, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->transform()->SetRotation(engine::Quaternion::Euler(euler));
    return go;
}

// An element anchored at the top (edge 1) or the bottom (edge 0) centre of the canvas.
GameObject* Anchored(const std::string& name, Transform* parent, float edge, Vector2 size, float y) {
    GameObject* go = engine::ui::CreateUIObject(name, parent);
    engine::ui::RectOf(go)->SetAnchorsAndSize({0.5f, edge}, {0.5f, edge}, {0.5f, 0.5f}, size, {0, y});
    return go;
}

// One icon of the row: the picture as a button, and a gold ring shown while its toggle is on.
GameObject* ItemTemplate(const std::string& name, Transform* templates, Vector2 size) {
    GameObject* root = engine::ui::CreateUIObject(name, templates, size);
    auto* item = root->AddComponent<AvatarItemCtrl>();
    auto* back = root->AddComponent<ShapeGraphic>();
    back->SetShape(ShapeGraphic::Shape::RoundedRect);
    back->SetColor(UITheme::Navy);
    back->SetBorderWidth(UITheme::kBorder);
    back->SetBorderColor(UITheme::PanelBorder);
    auto* button = root->AddComponent<engine::ui::Button>();
    button->targetGraphic = back;
    // The pick's mark: a gold plate behind the icon, seen as a frame around it.
    GameObject* toggle = engine::ui::CreateStretchedUIObject("Toggle", root->transform());
    auto* plate = toggle->AddComponent<ShapeGraphic>();
    plate->SetShape(ShapeGraphic::Shape::RoundedRect);
    plate->SetColor(UITheme::Gold);
    // Neither the plate nor the picture takes raycasts, so a tap lands on the root's button and
    // goes through SwitchOn instead of flipping the toggle directly.
    plate->raycastTarget = false;
    auto* check = toggle->AddComponent<engine::ui::Toggle>();
    check->graphic = plate;
    GameObject* icon = engine::ui::CreateStretchedUIObject("icon", root->transform());
    auto* rect = engine::ui::RectOf(icon);
    // The picture is inset by 14 on each side, which leaves the plate visible as a 14 wide frame:
    // a 170 by 170 item shows a 142 by 142 picture.
    rect->SetOffsetMin({14, 14});
    rect->SetOffsetMax({-14, -14});
    auto* image = icon->AddComponent<engine::ui::Image>();
    image->raycastTarget = false;
    check->SetIsOnWithoutNotify(false);
    item->iconButton = button;
    item->icon = image;
    return root;
}

PeriodCtrl* BuildStepBar(GameObject* host, Transform* canvas) {
    auto* bar = host->AddComponent<PeriodCtrl>();
    GameObject* markers = Anchored("PeriodImages", canvas, 1, {420, 80}, -330);
    // The markers stand at x -140, 0 and 140, in the step order that PeriodCtrl relies on when it
    // turns a step into an index.
    for (int i = 0; i < 3; ++i) {
        GameObject* marker =
            engine::ui::CreateUIObject("Period" + std::to_string(i + 1), markers->transform(), {36, 36},
                                       {-140 + 140 * static_cast<float>(i), 0});
        auto* disc = marker->AddComponent<engine::ui::Image>();
        disc->SetColor(UITheme::Cyan);
        auto* art = UITheme::Shape("Art", marker->transform(), ShapeGraphic::Shape::Disc, UITheme::Cyan);
        art->SetBorderWidth(4);
        art->SetBorderColor(UITheme::PanelBorder);
        // The Image itself is transparent and serves as the handle PeriodCtrl scales; the visible
        // disc is its child Art, which grows with it.
        disc->SetColor({0, 0, 0, 0});
        bar->_periodImages.emplace_back(disc);
    }
    GameObject* buttons = Anchored("Buttons", canvas, 0, {1000, 160}, 170);
    bar->preButton = UITheme::Button("preButton", buttons->transform(), kStepButton, {-320, 0}, UITheme::Grey,
                                     LocalText("Previous"));
    bar->nextButton = UITheme::Button("nextButton", buttons->transform(), kStepButton, {320, 0},
                                      UITheme::ButtonGreen, LocalText("Next"));
    // Done takes the same place as next. They do not collide because PeriodCtrl hides both at a
    // step change and then shows one or the other, depending on whether the step is the last.
    bar->doneButton = UITheme::Button("doneButton", buttons->transform(), kStepButton, {320, 0},
                                      UITheme::Gold, LocalText("Done"));
    for (auto* button : {bar->preButton.Get(), bar->nextButton.Get(), bar->doneButton.Get()})
        button->gameObject()->SetActive(false);
    return bar;
}

AvatarListCtrl* BuildIconRow(GameObject* host, Transform* canvas) {
    auto* row = host->AddComponent<AvatarListCtrl>();
    GameObject* title = Anchored("titleTxt", canvas, 1, {800, 120}, -200);
    row->titleTxt =
        UITheme::Label("Text", title->transform(), {800, 120}, {}, "", UITheme::kTitleSize, UITheme::Gold);
    GameObject* panel = Anchored("IconPanel", canvas, 0, {1000, 360}, 440);
    UITheme::Panel("Back", panel->transform(), {1000, 360}, {});
    GameObject* content = engine::ui::CreateUIObject("content", panel->transform(), {960, 320}, {});
    auto* layout = content->AddComponent<engine::ui::HorizontalLayoutGroup>();
    layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    // The layout only places the items and leaves their sizes alone, so the square and the tall
    // template can share one row.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    layout->childForceExpandWidth = false;
    layout->childForceExpandHeight = false;
    layout->spacing = 20;
    // The group itself permits an empty selection, which is the state before the first pick;
    // AvatarListCtrl::OnUnSelect is what keeps a pick from being removed.
    content->AddComponent<engine::ui::ToggleGroup>()->allowSwitchOff = true;
    row->content = content->transform();
    // The item templates wait, inactive, under a holder of their own.
    GameObject* templates = engine::ui::CreateUIObject("ItemTemplates", canvas);
    // The inactive parent keeps the templates from waking with the canvas; only their copies under
    // content come alive.
    templates->SetActive(false);
    row->itemTemplates.emplace_back(ItemTemplate("TableItem", templates->transform(), kItem));
    row->itemTemplates.emplace_back(ItemTemplate("CueItem", templates->transform(), kCueItem));
    return row;
}

}  // namespace

void BuildAvatarScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = UITheme::NavyDeep;
    camera->fieldOfView = 50;
    cameraObject->transform()->SetPosition(kCameraPosition);
    cameraObject->transform()->SetRotation(engine::Quaternion::LookRotation(kLookAt - kCameraPosition));

    auto* preview = Holder("Model3D")->AddComponent<Model3DCtrl>();
    // The order of the names is the index Model3DCtrl uses, the numeric value of the kind, so
    // reordering them would put models into the wrong holder.
    for (const char* name : {"TableHolder", "CueHolder", "RoomHolder"}) {
        const bool cue = std::string(name) == "CueHolder";
        GameObject* holder =
            Holder(name, cue ? kCueHolderPosition : Vector3{}, cue ? kCueHolderEuler : Vector3{});
        holder->transform()->SetParent(preview->transform(), true);
        preview->_modelList.emplace_back(holder);
    }

    GameObject* canvasObject = engine::ui::CreateUIObject("Canvas");
    // Inactive while it is filled, so that PeriodCtrl::Awake finds its buttons assigned; on an
    // active object it would wake before they exist and connect none of them.
    canvasObject->SetActive(false);
    canvasObject->AddComponent<engine::ui::Canvas>()->SetRenderMode(
        engine::ui::RenderMode::ScreenSpaceOverlay);
    canvasObject->AddComponent<engine::ui::CanvasScaler>();
    canvasObject->AddComponent<engine::ui::GraphicRaycaster>();
    Transform* root = canvasObject->transform();

    // The wizard wakes last, once everything it wires is in place.
    GameObject* host = GameObject::Create("AvatarCtrl");
    host->SetActive(false);
    auto* wizard = host->AddComponent<AvatarCtrl>();
    wizard->avatarListCtrl = BuildIconRow(canvasObject, root);
    wizard->periodCtrl = BuildStepBar(canvasObject, root);
    wizard->model3dCtrl = preview;

    // Later children draw on top: the mask covers the row and the step bar, and the loading texts,
    // made after it, stay visible over the mask.
    GameObject* mask = engine::ui::CreateStretchedUIObject("mask", root);
    auto* fade = mask->AddComponent<engine::ui::Image>();
    fade->SetColor({0, 0, 0, 0});
    mask->SetActive(false);
    wizard->mask = fade;
    GameObject* loading = engine::ui::CreateStretchedUIObject("loading", root);
    UITheme::Label("Title", loading->transform(), {600, 100}, {0, 80}, LocalText("Loading"), 64,
                   UITheme::Gold);
    wizard->text = UITheme::Label("text", loading->transform(), {300, 100}, {0, -40}, "0%", 56);
    loading->SetActive(false);
    wizard->loading = loading;
    canvasObject->SetActive(true);
    host->SetActive(true);

    GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();
}
