/*
 * Builds the city window as an object tree and stores the parts that later code needs in the
 * fields of VideoWindow and MinVideoSlot. BuildVideoWindow makes the root and has BuildPanel fill
 * in the preview panel, which uses BuildRow and BuildCup for its row pattern and cup. The builder
 * is registered under a path from which PlaceVideoWindows places the window, so registration has
 * to come first. InstallVideoHooks connects the window's special stage offer to the prompt built
 * here.
 */
#include "towns/video/VideoTemplates.h"

#include <string>

#include "core/LocalizationManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "hud/HudLook.h"
#include "stages/replay/VideoCtl.h"
#include "stages/ring/JoinSpecialStagePropmt.h"
#include "towns/video/VideoWindow.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;
using Kind = HudLook::Kind;

namespace {

// The table shows through the middle of the screen: the window keeps to a top bar and a bottom deck.
constexpr float kTopY = 760;
// Heights count from the panel's centre. The 260-high bar at 760 covers 630 to 890 and the
// 520-high deck at -640 covers -900 to -380, which leaves -380 to 630 open for the table.
constexpr float kDeckY = -640;
const Vector2 kDeck{1000, 520};
const Vector2 kRow{300, 80};

// An empty object with a rectangle and no picture, for parts that only mark a place or an area.
ui::RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 at) {
    return ui::RectOf(ui::CreateUIObject(name, parent, size, at));
}

// A replay row: its name, the selection frame, and the button over it.
GameObject* BuildRow(engine::Transform* parent) {
    GameObject* go = ui::CreateUIObject("VideoTableSlot", parent, kRow, {});
    auto* row = go->AddComponent<VideoTableSlot>();
    HudLook::AddShape(go, Kind::RoundedRect, HudLook::Shade(UITheme::Navy, 1.6f))->SetCornerRadius(16);
    GameObject* mark = ui::CreateStretchedUIObject("go_select", go->transform());
    // The frame lies over the whole row, so it must not take the presses meant for the button
    // beneath it.
    HudLook::AddShape(mark, Kind::Ring, UITheme::Cyan, 4)->raycastTarget = false;
    mark->SetActive(false);
    row->go_select = mark;
    row->text_name = HudLook::Label("text_name", go->transform(), kRow, {}, "", HudLook::kSmallLabelSize);
    // VideoTableSlot::Awake looks for the button on the row's own object, so it cannot sit on a
    // child.
    go->AddComponent<ui::Button>();
    // The row is a pattern and stays hidden; a copy has to be activated before it shows.
    go->SetActive(false);
    return go;
}

// The golden cup with its five looks (the animator's "combo").
GameObject* BuildCup(const std::string& name, engine::Transform* parent, Vector2 at) {
    GameObject* cup = HudLook::Icon(name, parent, Kind::Star, UITheme::Gold, {120, 120}, at);
    auto* animator = cup->AddComponent<engine::Animator>();
    // Keeps the chosen look when the cup is hidden and shown again; otherwise the animator would
    // fall back to its defaults.
    animator->keepAnimatorStateOnDisable = true;
    return cup;
}

// Fills both objects: the panel's own parts go into the slot, while the start button and the lock
// notice also go into the window, which switches them in UpdateButtons. Later children draw over
// earlier ones, so the order of creation matters where parts overlap.
void BuildPanel(VideoWindow& window, engine::Transform* root) {
    GameObject* go = ui::CreateUIObject("MinVideoSlot", root, {1080, 1920}, {});
    auto* slot = go->AddComponent<MinVideoSlot>();
    slot->window = &window;
    window.minVideoSlot = slot;
    engine::Transform* at = go->transform();

    GameObject* bar = HudLook::Panel("TopBar", at, {720, 260}, {0, kTopY});
    slot->text_stage =
        HudLook::Label("text_stage", bar->transform(), {600, 80}, {0, 60}, "", HudLook::kTitleSize);
    GameObject* pages = ui::CreateUIObject("pageContainer", bar->transform(), {560, 40}, {-40, -50});
    auto* row = pages->AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 16;
    // The row only places the dots. If it controlled their size, the difference between the 36 and
    // 22 unit dots would be lost.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = ui::TextAnchor::MiddleCenter;
    slot->pageContainer = pages->transform();
    // The two dot patterns hang on the panel and not in pageContainer, which keeps the patterns
    // apart from the dots laid out there.
    slot->pagePrefab_max = HudLook::Icon("pagePrefab_max", at, Kind::Disc, UITheme::Cyan, {36, 36}, {});
    slot->pagePrefab_max->SetActive(false);
    slot->pagePrefab_min = HudLook::Icon("pagePrefab_min", at, Kind::Disc, UITheme::Grey, {22, 22}, {});
    slot->pagePrefab_min->SetActive(false);
    slot->cup = BuildCup("cup", bar->transform(), {200, 0});
    // Shares the cup's centre and is created after it, so it draws on top of the cup.
    slot->cup_ball =
        HudLook::Icon("cup_ball", bar->transform(), Kind::Disc, Color::white, {90, 90}, {200, 0});

    GameObject* deck = HudLook::Panel("Deck", at, kDeck, {0, kDeckY});
    engine::Transform* d = deck->transform();
    GameObject* list = ui::CreateUIObject("container", d, {kRow.x, 360}, {-320, 40});
    auto* column = list->AddComponent<ui::VerticalLayoutGroup>();
    // The 80-unit row plus this gap makes the 85 of MinVideoSlot::kRowHeight; change them
    // together. Four rows take 4 * 80 + 3 * 5 = 335 units and fit the 360-high container, a fifth
    // would not.
    column->spacing = 5;
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->childAlignment = ui::TextAnchor::UpperCenter;
    slot->container = ui::RectOf(list);
    slot->videoTableSlotPrefab = BuildRow(d);

    // The hit point: the small dot beside the cue, the large frame that opens over the deck.
    slot->minRedPointBG =
        ui::RectOf(HudLook::Icon("minRedPointBG", d, Kind::Disc, Color::white, {90, 90}, {30, 150}));
    // A child of the white disc, so its position is an offset from the disc's centre. The large
    // pair below is nested the same way.
    slot->minRedPoint = ui::RectOf(
        HudLook::Icon("minRedPoint", slot->minRedPointBG.Get(), Kind::Disc, UITheme::Red, {18, 18}, {}));
    // The cue picture stands upright: its holder lays it along the deck.
    GameObject* cueHolder = ui::CreateUIObject("CueHolder", d, {40, 360}, {290, 150});
    // Turned by 90 degrees, the 40 by 360 holder covers x from 110 to 470 on the deck. That clears
    // the hit-point disc, which ends at 75, and stays inside the deck's edge at 500.
    cueHolder->transform()->SetLocalEulerAngles({0, 0, 90});
    slot->img_cue =
        ui::CreateUIObject("img_cue", cueHolder->transform(), {40, 360}, {})->AddComponent<ui::Image>();
    slot->go_PointFrame = HudLook::Panel("go_PointFrame", at, {420, 420}, {0, 0});
    slot->redPointBG = ui::RectOf(HudLook::Icon("redPointBG", slot->go_PointFrame->transform(), Kind::Disc,
                                                Color::white, {320, 320}, {}));
    slot->redPoint =
        ui::RectOf(HudLook::Icon("redPoint", slot->redPointBG.Get(), Kind::Disc, UITheme::Red, {48, 48}, {}));
    slot->go_PointFrame->SetActive(false);

    // The power slider the hand pulls.
    GameObject* power = ui::CreateUIObject("slider_powerSlot", d, {460, 44}, {150, 40});
    HudLook::AddShape(power, Kind::RoundedRect, UITheme::NavyDeep)->SetCornerRadius(22);
    GameObject* fill = ui::CreateStretchedUIObject("Fill", power->transform());
    HudLook::AddShape(fill, Kind::RoundedRect, UITheme::Gold)->SetCornerRadius(22);
    auto* slider = power->AddComponent<ui::Slider>();
    slider->fillRect = ui::RectOf(fill);
    // The slider runs up to 100, so its value can be read directly as the percentage in
    // text_powerValue.
    slider->SetMaxValue(100);
    // The slider only displays the replay's power; the user cannot drag it.
    slider->SetInteractable(false);
    slot->slider_powerSlot = slider;
    // The block is centred at 200 and 60 wide, so its right edge at 230 meets the end of the
    // 460-wide slider.
    slot->powerSlotBlock = Rect("powerSlotBlock", power->transform(), {60, 60}, {200, 0});
    slot->text_powerValue =
        HudLook::Label("text_powerValue", d, {200, 60}, {420, 40}, "0<size=30>%</size>", 40);

    slot->go_start = HudLook::MakeButton("go_start", d, {360, 130}, {150, -160}, UITheme::ButtonGreen,
                                         LocalText("Start"), HudLook::kLabelSize)
                         ->gameObject();
    // The same object as the slot's go_start: the window hides it for locked stages and wires its
    // click in Awake.
    window.go_btn_start = slot->go_start;
    slot->text_unLock = HudLook::Label("text_unLock", d, {440, 60}, {150, -80}, "", 40, UITheme::Red);
    slot->text_unLock->gameObject()->SetActive(false);
    // Takes the same place as the start button. UpdateButtons shows one or the other, depending on
    // whether the stage is open.
    window.text_lock = HudLook::Label("text_lock", d, {440, 60}, {150, -160}, "", 40, UITheme::Red);
    window.text_lock->gameObject()->SetActive(false);

    // Created last in the panel, so the hand draws over the deck and the slider. It belongs to the
    // panel itself and can therefore move across all of it.
    GameObject* hand = HudLook::Icon("hand", at, Kind::Disc, {1, 0.85f, 0.7f, 0.9f}, {80, 80}, {});
    hand->SetActive(false);
    slot->hand = hand;
}

// The panel is made first and the curtain last, so the buttons lie over the panel and the curtain
// covers them all. The root is left inactive, since OnEnable needs a city before it can show
// anything.
GameObject* BuildVideoWindow() {
    GameObject* root = ui::CreateUIObject("VideoWindow");
    ui::StretchToParent(ui::RectOf(root));
    auto* window = root->AddComponent<VideoWindow>();
    window->cg = root->AddComponent<ui::CanvasGroup>();
    engine::Transform* at = root->transform();
    BuildPanel(*window, at);

    // The buttons are wired when the placed window wakes.
    auto button = [&](const char* name, Vector2 pos, const Color& color, const std::string& label) {
        return HudLook::MakeButton(name, at, {130, 130}, pos, color, label, HudLook::kLabelSize, true);
    };
    // Stands beside the top bar: the bar ends at x = -360 and this button's right edge is at -375.
    window->btn_return = button("btn_return", {-440, 760}, HudLook::kButtonBlue, "<");
    window->btn_cultivate = button("btn_cultivate", {440, 760}, HudLook::kButtonViolet, LocalText("Growth"));
    window->go_previous = button("go_previous", {-440, 0}, HudLook::kButtonTeal, "<")->gameObject();
    window->go_next = button("go_next", {440, 0}, HudLook::kButtonTeal, ">")->gameObject();

    window->cupPrefab = BuildCup("cupPrefab", at, {});
    window->cupPrefab->SetActive(false);
    // The same point as the cup in the top bar, whose centre (0, 760) plus the cup's offset (200,
    // 0) gives (200, 760), so the flying cup lands on it.
    window->flyPos = Rect("flyPos", at, {10, 10}, {200, kTopY})->transform();

    // The offer of a lucky-ring stage after the cup, hidden until the window shows it.
    GameObject* offer = ui::CreateUIObject("JoinSpecialStagePropmt", at, {760, 300}, {0, -560});
    UITheme::Panel("Panel", offer->transform(), {760, 300}, {});
    auto* prompt = offer->AddComponent<JoinSpecialStagePropmt>();
    prompt->text_stage =
        UITheme::Label("Stage", offer->transform(), {700, 80}, {0, 80}, "", 48, UITheme::Gold);
    prompt->btn = HudLook::MakeButton("btn", offer->transform(), {360, 120}, {0, -60}, HudLook::kButtonViolet,
                                      LocalText("Challenge"), HudLook::kLabelSize, true);
    offer->SetActive(false);

    GameObject* curtain = ui::CreateStretchedUIObject("curtain", at);
    curtain->AddComponent<ui::Image>()->SetColor(UITheme::NavyDeep);
    window->curtain = curtain->AddComponent<ui::CanvasGroup>();
    curtain->SetActive(false);
    root->SetActive(false);
    return root;
}

}  // namespace

void RegisterVideoTemplates() {
    engine::Templates::Register(std::string(VideoTemplatePaths::VideoWindow), BuildVideoWindow);
}

void InstallVideoHooks() {
    // The window is looked up at each call, so the hook can be installed before the window is
    // placed. The true argument includes inactive children, without which the hidden prompt would
    // not be found.
    VideoWindow::showSpecialStagePrompt = [](int specialStageID) {
        UIMgr* ui = UIMgr::Instance();
        auto* prompt = ui && ui->VideoWindow
                           ? ui->VideoWindow->GetComponentInChildren<JoinSpecialStagePropmt>(true)
                           : nullptr;
        if (!prompt) {
            engine::Log::Errorf("The replay window has no prompt for special stage {}", specialStageID);
            return;
        }
        prompt->Show(specialStageID);
    };
}

void PlaceVideoWindows(const UIShell& shell) {
    if (!shell.uiMgr) return;
    // The replay player sleeps on its camera object until the window wakes it.
    GameObject* camera = GameObject::Create("VideoCamera");
    camera->AddComponent<VideoCtl>();
    auto* window = PlaceWindow<VideoWindow>(VideoTemplatePaths::VideoWindow, shell);
    shell.uiMgr->VideoWindow = window;
    // OnEnable and OnDisable switch the camera through this reference, so it has to be set before
    // the window is first shown.
    if (window) window->videoCamera = camera;
}
