/*
 * Builds the node map screen under the shell's canvas and hands out the places where other
 * features hang their buttons. PlaceMapScreen does the work: it creates one MapContainerCtrl,
 * passes it to the helpers that build the scroll view and the footer so that they fill in its
 * fields, then stores it in the UIMgr. The popup layers and the overview windows follow, ordered
 * around the window container by sibling index. The entrance functions look their columns up by
 * path from the stored MapContainerCtrl, so they return null until PlaceMapScreen has run.
 */
#include <string>

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Mask.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "map/boss/BossTemplates.h"
#include "map/nodes/Fighting.h"
#include "map/popups/MapUIMgr.h"
#include "map/popups/OverviewWindow.h"
#include "map/popups/StageOverviewWindow.h"
#include "map/screen/MapContainerCtrl.h"
#include "map/screen/MapTopBar.h"
#include "map/screen/SceneMgr.h"
#include "map/templates/MapArt.h"
#include "map/templates/MapTemplates.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"
#include "ui/WindowMgr.h"
#include "ui/widgets/LiuHaiPingAdapt.h"
#include "ui/widgets/SettingCtl.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::RectTransform;
using engine::ui::ShapeGraphic;

namespace {

// The heights of the two bands are also the insets of the scroll view in BuildScrollView, so
// changing one moves the band and the map's edge together.
constexpr float kTopBarHeight = 170;
constexpr float kFooterHeight = 130;
constexpr float kScrollSensitivity = 80;
// The balances' row: its centre below the top edge, its panels' size.
constexpr float kBalanceRow = 175;
// With its centre 175 below the top edge, a panel 96 high spans 127 to 223. It hangs 53 below the
// bar, over the scroll view, so the bar has to come after the scroll view in the sibling order.
const Vector2 kBalanceSize{260, 96};
constexpr float kSettingsButton = 120;
// An entrance and the caption below it take kEntranceSize + kEntranceSpacing of a column.
constexpr float kEntranceSize = 150;
// The spacing has to hold the caption: AddMapEntrance ends it 51 below its button, which leaves 9
// before the next button.
constexpr float kEntranceSpacing = 60;

// An element across the top (edge 1) or the bottom (edge 0) of its parent, that high.
GameObject* Band(const std::string& name, Transform* parent, float edge, float height) {
    GameObject* go = engine::ui::CreateUIObject(name, parent);
    // The edge serves as both anchor and pivot, so the band grows inward from it. The anchors run
    // from 0 to 1 across, so a width of 0 means the parent's full width.
    engine::ui::RectOf(go)->SetAnchorsAndSize({0, edge}, {1, edge}, {0.5f, edge}, {0, height}, {0, 0});
    return go;
}

// A balance of the top bar: its drawn icon and its figure.
engine::ui::Text* Balance(Transform* bar, const std::string& name, float x, ShapeGraphic::Shape shape,
                          const engine::Color& color) {
    // Heights here count from the bar's centre, which is 85 below the top edge. Going 90 further
    // down gives 175, the value of kBalanceRow that the settings button uses; change the two
    // together or the row no longer lines up.
    UITheme::Panel(name + "Back", bar, kBalanceSize, {x, -90}, {0.10f, 0.17f, 0.32f, 1});
    GameObject* icon = engine::ui::CreateUIObject(name + "Icon", bar, {72, 72}, {x - 92, -90});
    auto* art = UITheme::Shape("Art", icon->transform(), shape, color);
    // Only the disc, used for gold, gets a rim; the bolt and the rhombus stay plain.
    if (shape == ShapeGraphic::Shape::Disc) {
        art->SetBorderWidth(6);
        art->SetBorderColor(UITheme::GoldDark);
    }
    engine::ui::Text* text =
        UITheme::Label(name, bar, {190, 80}, {x + 40, -90}, "0", 48, engine::Color::white);
    text->SetFontStyle(engine::ui::FontStyle::Bold);
    return text;
}

void BuildTopBar(Transform* screen, UIMgr* ui) {
    GameObject* bar = Band("TopBar", screen, 1, kTopBarHeight);
    auto* back = bar->AddComponent<ShapeGraphic>();
    back->SetShape(ShapeGraphic::Shape::RoundedRect);
    back->SetCornerRadius(0);
    back->SetColor(UITheme::Navy);
    auto* top = bar->AddComponent<MapTopBar>();
    // The balances leave the right end of their row to the settings button.
    top->energyText = Balance(bar->transform(), "Energy", -370, ShapeGraphic::Shape::Bolt, UITheme::Green);
    // The centres are 293 apart and the panels 260 wide, which leaves gaps of 33. The diamond
    // panel ends 346 right of the centre; on a screen 1080 wide the settings button starts at 380.
    top->goldText = Balance(bar->transform(), "Gold", -77, ShapeGraphic::Shape::Disc, UITheme::Gold);
    top->diamondText = Balance(bar->transform(), "Diamond", 216, ShapeGraphic::Shape::Rhombus, UITheme::Cyan);
    // UIMgr keeps the game object of the gold figure, while MapTopBar keeps the Text itself; both
    // refer to the same element.
    ui->goldText = top->goldText->gameObject();
}

// The settings button in the top bar's right corner and its drop-down (music, sound, quit) over a
// screen-wide cover that holds back every other tap while it is open.
void BuildSettings(Transform* screen) {
    // Sibling order matters under this root: the cover comes first, then the drop-down, then the
    // button, so the later two are drawn above the cover and can still be tapped while it shows.
    GameObject* root = engine::ui::CreateStretchedUIObject("Setting", screen);
    auto* settings = root->AddComponent<SettingCtl>();
    GameObject* mask = engine::ui::CreateStretchedUIObject("_mask", root->transform());
    auto* cover = mask->AddComponent<engine::ui::Image>();
    cover->SetColor({0, 0, 0, 0.35f});
    settings->_mask = cover;

    GameObject* drop = engine::ui::CreateUIObject("bg", root->transform());
    // The pivot is the panel's top right corner, so it opens downward from the button. Its top
    // lies at 175 + 60 + 16 = 251, which is 16 below the button's lower edge.
    engine::ui::RectOf(drop)->SetAnchorsAndSize({1, 1}, {1, 1}, {1, 1}, {340, 470},
                                                {-40, -kBalanceRow - kSettingsButton / 2 - 16});
    UITheme::Panel("Back", drop->transform(), {340, 470}, {0, 0});
    // Builds one button of the drop-down. The rows are 120 high and 150 apart, so 30 stays free
    // between them, and the outer ones keep 25 to the edges of the 470 high panel.
    auto row = [&](const std::string& name, float y, const engine::Color& color, const std::string& label,
                   bool withIcon) {
        engine::ui::Button* button =
            UITheme::Button(name, drop->transform(), {290, 120}, {0, y}, color, label, 44);
        if (withIcon) {
            // Moves the caption's left edge in to make room for the icon. The child is found by
            // the name "Text", and the step is skipped when the button has none.
            if (Transform* text = button->transform()->Find("Text")) {
                auto* rect = engine::ui::RectOf(text->gameObject());
                rect->SetOffsetMin({90, 0});
            }
            GameObject* icon = engine::ui::CreateUIObject("icon", button->transform(), {76, 76}, {-90, 0});
            // The icon lies over the button, so it must not take the tap meant for it.
            icon->AddComponent<engine::ui::Image>()->raycastTarget = false;
        }
        return button;
    };
    settings->music = row("music", 150, UITheme::PaletteOf(1), LocalText("Music"), true);
    settings->sound = row("sound", 0, UITheme::PaletteOf(2), LocalText("Sound"), true);
    settings->quit = row("quit", -150, UITheme::Red, LocalText("Quit"), false);
    settings->bg = drop;

    engine::ui::Button* button = UITheme::Button(
        "settingBtn", root->transform(), {kSettingsButton, kSettingsButton}, {}, UITheme::PaletteOf(3), "");
    // At the right end of the balances' row, clear of the screen's top margin.
    engine::ui::RectOf(button->gameObject())
        ->SetAnchorsAndSize({1, 1}, {1, 1}, {1, 0.5f}, {kSettingsButton, kSettingsButton},
                            {-40, -kBalanceRow});
    // A radius of half the side turns the square button into a circle.
    button->GetComponent<ShapeGraphic>()->SetCornerRadius(kSettingsButton / 2);
    // A drawn gear: a toothed ring (a star behind a disc) with a hole.
    UITheme::Shape("Teeth", button->transform(), ShapeGraphic::Shape::Star, engine::Color::white, 14);
    UITheme::Shape("Wheel", button->transform(), ShapeGraphic::Shape::Disc, engine::Color::white, 28);
    // The hole is only a disc in the button's own colour, so it must use the same palette entry as
    // the button.
    UITheme::Shape("Hole", button->transform(), ShapeGraphic::Shape::Disc, UITheme::PaletteOf(3), 46);
    settings->settingBtn = button;
    // The menu starts closed: cover and drop-down are both hidden, and only the button shows.
    mask->SetActive(false);
    drop->SetActive(false);
}

void BuildFooter(Transform* screen, MapContainerCtrl* ctrl) {
    GameObject* footer = Band("Footer", screen, 0, kFooterHeight);
    auto* back = footer->AddComponent<engine::ui::Image>();
    back->SetColor({0.04f, 0.08f, 0.16f, 0.85f});
    back->raycastTarget = false;
    // Four empty lines in a grid of two by two. Each is 500 wide and centred 260 from the middle,
    // so the columns stay 20 apart. MapContainerCtrl holds them, and their text is set through it.
    auto text = [&](const std::string& name, Vector2 at) {
        engine::ui::Text* t =
            UITheme::Label(name, footer->transform(), {500, 56}, at, "", 36, {0.7f, 0.76f, 0.88f, 1});
        return t;
    };
    ctrl->msg_text1 = text("msg_text1", {-260, 30});
    ctrl->msg_text2 = text("msg_text2", {260, 30});
    ctrl->msg_text3 = text("msg_text3", {-260, -30});
    ctrl->msg_text4 = text("msg_text4", {260, -30});
}

// Creates the scrolling area between the two bands. SceneMgr and MapContainerCtrl are given the
// same content transform, so whatever either puts there shares one parent.
SceneMgr* BuildScrollView(Transform* screen, MapContainerCtrl* ctrl) {
    GameObject* view = engine::ui::CreateStretchedUIObject("ScrollView", screen);
    auto* viewRect = engine::ui::RectOf(view);
    viewRect->SetOffsetMin({0, kFooterHeight});
    viewRect->SetOffsetMax({0, -kTopBarHeight});
    auto* hit = view->AddComponent<engine::ui::Image>();
    // Fully transparent, but still a raycast target, so a drag that starts on an empty spot of the
    // map reaches the scroll view.
    hit->SetColor({0, 0, 0, 0});
    GameObject* viewport = engine::ui::CreateStretchedUIObject("Viewport", view->transform());
    viewport->AddComponent<engine::ui::RectMask2D>();
    GameObject* content = engine::ui::CreateUIObject("Content", viewport->transform());
    // The content hangs from the viewport's top edge and follows its width. Its height starts at 0
    // and has to grow with the pages, since the scroll range comes from it.
    engine::ui::RectOf(content)->SetAnchorsAndSize({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->content = engine::ui::RectOf(content);
    scroll->viewport = engine::ui::RectOf(viewport);
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = engine::ui::ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = kScrollSensitivity;
    auto* scenes = view->AddComponent<SceneMgr>();
    scenes->parent = content->transform();
    scenes->mapScrollRect = scroll;
    ctrl->cellContainer = content->transform();
    return scenes;
}

// The entrance columns: the features above the map (world map, rewards, quests, gambles, towns) put
// their round buttons into them, top down; the right one below the balances, the left one between
// the boss button and the lobby's buttons.
void BuildEntranceColumn(Transform* screen, const std::string& name, float side, float top, float height) {
    GameObject* column = engine::ui::CreateUIObject(name, screen);
    // The side, 0 or 1, is anchor and pivot at once, so the offset of 40 has to point inward:
    // negative on the right, positive on the left.
    engine::ui::RectOf(column)->SetAnchorsAndSize({side, 1}, {side, 1}, {side, 1}, {kEntranceSize, height},
                                                  {side > 0.5f ? -40.0f : 40.0f, -top});
    auto* group = column->AddComponent<engine::ui::VerticalLayoutGroup>();
    group->spacing = kEntranceSpacing;
    group->childAlignment = engine::ui::TextAnchor::UpperCenter;
    // The group only positions the buttons. With control and expansion off they keep their own
    // size of 150 and stay packed at the top, however few there are.
    group->childControlWidth = false;
    group->childControlHeight = false;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = false;
}

Transform* PopupContainer(const std::string& name, Transform* canvas, int siblingIndex) {
    GameObject* go = engine::ui::CreateStretchedUIObject(name, canvas);
    go->transform()->SetSiblingIndex(siblingIndex);
    return go->transform();
}

// Creates the shared frame of a full-screen window: fade group, backdrop, panel and the window
// component T. The backdrop is made before the panel so that it lies behind it. The root and the
// panel go back through the reference parameters; ordering and hiding the window is left to the
// caller.
template <typename T>
T* WindowFrame(const std::string& name, Transform* canvas, GameObject*& root, Transform*& panel) {
    root = engine::ui::CreateStretchedUIObject(name, canvas);
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    MapArt::Backdrop(root->transform());
    panel = UITheme::Panel("Panel", root->transform(), {940, 1400}, {})->transform();
    auto* window = root->AddComponent<T>();
    window->cg = group;
    return window;
}

// Both windows reuse the same root and panel variables, so the first must be finished, ordered and
// hidden before the second WindowFrame call overwrites them.
void PlaceOverviewWindows(const UIShell& shell, int siblingIndex) {
    Transform* canvas = shell.canvas->transform();
    GameObject* root = nullptr;
    Transform* panel = nullptr;
    auto* overview = WindowFrame<OverviewWindow>("OverviewWindow", canvas, root, panel);
    UITheme::Label("Title", panel, {700, 110}, {0, 600}, LocalText("Stage overview"), UITheme::kTitleSize,
                   UITheme::Gold);
    overview->img_country = MapArt::ArtHost("Country", panel, {300, 300}, {0, 300});
    overview->cupShow = engine::ui::CreateUIObject("CupShow", panel, {800, 200}, {0, 0});
    engine::ui::Button* cue = UITheme::Button("BtnCue", panel, {420, 140}, {0, -450}, UITheme::ButtonGreen,
                                              LocalText("Cues and tables"));
    cue->onClick.AddListener(overview, &OverviewWindow::OnBtn_Cue);
    // The panel's half size is 470 by 700, so a button of 120 centred at 386, 616 keeps 24 to the
    // top and right edges.
    engine::ui::Button* close =
        UITheme::Button("BtnClose", panel, {120, 120}, {386, 616}, UITheme::Red, "×", 64);
    close->onClick.AddListener(overview, &OverviewWindow::OnBtn_Close);
    root->transform()->SetSiblingIndex(siblingIndex);
    root->SetActive(false);
    shell.uiMgr->overviewWindow = overview;

    auto* countries = WindowFrame<StageOverviewWindow>("StageOverviewWindow", canvas, root, panel);
    UITheme::Label("Title", panel, {700, 110}, {0, 600}, LocalText("Countries"), UITheme::kTitleSize,
                   UITheme::Gold);
    GameObject* list = engine::ui::CreateUIObject("Container", panel, {860, 1100}, {0, -40});
    auto* column = list->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->spacing = 20;
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    countries->container = engine::ui::RectOf(list);
    // The template row hangs under the window's root and not in the list, so the container starts
    // empty and holds nothing but real rows.
    GameObject* row = engine::ui::CreateUIObject("CountryRow", root->transform(), {860, 140});
    UITheme::Panel("Back", row->transform(), {860, 140}, {}, {0.16f, 0.26f, 0.45f, 1});
    row->SetActive(false);
    countries->countryRowTemplate = row;
    engine::ui::Button* closeList =
        UITheme::Button("BtnClose", panel, {120, 120}, {386, 616}, UITheme::Red, "×", 64);
    closeList->onClick.AddListener(countries, &StageOverviewWindow::OnBtn_Close);
    root->transform()->SetSiblingIndex(siblingIndex);
    root->SetActive(false);
}

}  // namespace

Transform* MapRightEntrances(const UIShell& shell) {
    if (!shell.uiMgr || !shell.uiMgr->MapContainer) return nullptr;
    // The path repeats the object names given in PlaceMapScreen; rename "SafeTop" or a column
    // there and this lookup no longer finds it.
    return shell.uiMgr->MapContainer->transform()->Find("SafeTop/RightEntrances");
}

Transform* MapLeftEntrances(const UIShell& shell) {
    if (!shell.uiMgr || !shell.uiMgr->MapContainer) return nullptr;
    return shell.uiMgr->MapContainer->transform()->Find("SafeTop/LeftEntrances");
}

engine::ui::Button* AddMapEntrance(Transform* column, const std::string& name, const std::string& caption,
                                   const engine::Color& color) {
    // A null column gives a null button, so the result of MapRightEntrances or MapLeftEntrances
    // can be passed straight in, but the caller has to check before binding a click.
    if (!column) return nullptr;
    engine::ui::Button* button = UITheme::Button(name, column, {kEntranceSize, kEntranceSize}, {}, color, "");
    button->GetComponent<ShapeGraphic>()->SetCornerRadius(kEntranceSize / 2);
    // The caption's centre is 75 + 26 = 101 below the button's centre, so its box starts 1 below
    // the button's edge.
    UITheme::Label("Caption", button->transform(), {220, 50}, {0, -kEntranceSize / 2 - 26}, caption, 36,
                   engine::Color::white);
    // An offset of 56 both ways is about 79 from the centre, which puts the mark on the rim of the
    // circle, whose radius is 75.
    GameObject* mark = engine::ui::CreateUIObject("RedPoint", button->transform(), {40, 40}, {56, 56});
    UITheme::Shape("Dot", mark->transform(), ShapeGraphic::Shape::Disc, UITheme::Red);
    mark->SetActive(false);
    return button;
}

void PlaceMapScreen(const UIShell& shell) {
    if (!shell.canvas || !shell.uiMgr || !shell.windowMgr) return;
    Transform* canvas = shell.canvas->transform();

    GameObject* screen = engine::ui::CreateStretchedUIObject("MapContainer", canvas);
    // The screen stays inactive while it is built and is switched on in the last line, once the
    // fields of its controllers are filled.
    screen->SetActive(false);
    screen->transform()->SetSiblingIndex(0);
    screen->AddComponent<engine::ui::Image>()->SetColor(UITheme::NavyDeep);
    auto* ctrl = screen->AddComponent<MapContainerCtrl>();
    BuildScrollView(screen->transform(), ctrl);
    // The top bar and its settings button make room for a tall screen's notch.
    GameObject* top = engine::ui::CreateStretchedUIObject("SafeTop", screen->transform());
    top->AddComponent<LiuHaiPingAdapt>();
    BuildTopBar(top->transform(), shell.uiMgr);
    // The footer hangs from the screen itself and not from SafeTop, so the notch adjustment leaves
    // it alone.
    BuildFooter(screen->transform(), ctrl);
    BuildSettings(top->transform());
    PlaceBossButton(top->transform());
    // The top is 175 + 60 + 30 = 265, which starts the column 30 below the settings button.
    BuildEntranceColumn(top->transform(), "RightEntrances", 1, kBalanceRow + kSettingsButton / 2 + 30, 1560);
    // Three entrances take 3 * 150 + 2 * 60 = 570 of the 620, and the rest takes the last caption.
    BuildEntranceColumn(top->transform(), "LeftEntrances", 0, 610, 620);
    // The scripts' stage panel it would close is not shown on this screen.
    engine::ui::Button* back =
        UITheme::Button("BtnBack", screen->transform(), {160, 120}, {}, UITheme::Red, LocalText("Back"));
    back->gameObject()->SetActive(false);
    // The controller still gets a real button, so code that uses btnBack has an object to work on
    // though it is hidden.
    ctrl->btnBack = back;
    shell.uiMgr->MapContainer = ctrl;

    // Popups stand above the windows, in three layers; the overview windows just below the windows.
    const int windows = shell.windowMgr->windowContainer->GetSiblingIndex();
    // The index of the window container is read only after the map screen has moved to index 0,
    // since that move shifts the other children. The popup layers are placed before the overview
    // windows for the same reason: those are inserted at the container's own index and push it up.
    auto* popups = shell.canvas->AddComponent<MapUIMgr>();
    popups->_popupContainer = PopupContainer("MapPopupContainer", canvas, windows + 1);
    popups->_globalPopupContainer = PopupContainer("GlobalPopupContainer", canvas, windows + 2);
    popups->_global2PopupContainer = PopupContainer("Global2PopupContainer", canvas, windows + 3);
    PlaceOverviewWindows(shell, windows);
    // The fight entry hears its event while the map is hidden too.
    engine::ui::CreateUIObject("Fighting", canvas)->AddComponent<Fighting>();
    screen->SetActive(true);
}
