/*
 * Builds the world map's user interface in code: the map panel with its countries, routes and
 * buttons, the country panel, the contents of two overview windows, and the button that opens the
 * map. The builders create objects, add components and store references in the controllers'
 * fields, which do the work at run time. Repeated parts, such as cards, rows, medals and cups, are
 * made once as inactive templates and handed to their owner. Country ids run from 1 and list
 * places from 0, and this offset links positions, route names, slots and fill bars. PlaceWorldMap
 * runs the builders in order, because later ones use what earlier ones stored.
 */
#include "worldmap/WorldMapTemplates.h"

#include <array>
#include <string>

#include "core/LocalizationManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Mask.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "hud/HudLook.h"
#include "map/MapTools.h"
#include "map/popups/OverviewWindow.h"
#include "map/popups/StageOverviewWindow.h"
#include "map/templates/MapArt.h"
#include "map/templates/MapTemplates.h"
#include "script/LuaTools.h"
#include "stages/templates/StageArt.h"
#include "towns/video/VideoWindow.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"
#include "worldmap/CountryPanel.h"
#include "worldmap/CountryRows.h"
#include "worldmap/MapPanel.h"
#include "worldmap/StageScroll.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::ShapeGraphic;
namespace ui = engine::ui;

namespace {

// Where the countries stand on the map (country id - 1), top down along the route.
constexpr std::array<Vector2, 7> kCountryAt = {Vector2{-250, 560}, Vector2{250, 400},   Vector2{-250, 200},
                                               Vector2{250, 30},   Vector2{-250, -170}, Vector2{250, -340},
                                               Vector2{-200, -540}};
// The journey starts off the map's upper left corner.
constexpr Vector2 kJourneyStart{-440, 660};
// Width and height of a country's disc. The frame, badges, labels and fill track are placed from
// it, so a change here moves them along.
constexpr float kDisc = 170;
// The track is as wide as the disc but has its own number, so it has to be changed together with
// kDisc.
const Vector2 kTrack{170, 24};

// Shapes made here are decoration: with raycastTarget off, they let taps through to the buttons
// around or beneath them.
ShapeGraphic* Shape(GameObject* go, ShapeGraphic::Shape shape, const Color& color) {
    auto* graphic = go->AddComponent<ShapeGraphic>();
    graphic->SetShape(shape);
    graphic->SetColor(color);
    graphic->raycastTarget = false;
    return graphic;
}

RouteLine* Route(const std::string& name, Transform* parent, Vector2 from, Vector2 to, float width,
                 const Color& color) {
    // The object has no size and no offset from its parent, so the points can be the same values
    // that place the country slots. The mesh reaches outside the empty rectangle by itself.
    GameObject* go = ui::CreateUIObject(name, parent, {0, 0}, {0, 0});
    auto* line = go->AddComponent<RouteLine>();
    line->width = width;
    line->SetColor(color);
    line->SetPositions({from, to});
    return line;
}

// A drawn padlock, as on the boss button.
void Padlock(Transform* parent, float size) {
    // The parts scale with size. At 90 the shackle is 45 by 49.5, centred 14.4 above the middle,
    // and the body is 64.8 by 49.5, centred 14.4 below it. They overlap by about 20 units, and the
    // body, made second, covers the shackle's lower end.
    GameObject* shackle =
        ui::CreateUIObject("Shackle", parent, {size * 0.5f, size * 0.55f}, {0, size * 0.16f});
    UITheme::Shape("Ring", shackle->transform(), ShapeGraphic::Shape::Ring, UITheme::Grey)
        ->SetBorderWidth(size / 11);
    GameObject* body = ui::CreateUIObject("Body", parent, {size * 0.72f, size * 0.55f}, {0, -size * 0.16f});
    UITheme::Shape("Shape", body->transform(), ShapeGraphic::Shape::RoundedRect, UITheme::Gold)
        ->SetCornerRadius(size / 9);
    GameObject* keyhole = ui::CreateUIObject("Keyhole", body->transform(), {size / 7, size / 7});
    UITheme::Shape("Shape", keyhole->transform(), ShapeGraphic::Shape::Disc, UITheme::GoldDark);
}

// The golden cup with its five looks (the animator's "combo").
GameObject* Cup(const std::string& name, Transform* parent, Vector2 size, Vector2 at) {
    GameObject* cup = HudLook::Icon(name, parent, HudLook::Kind::Star, UITheme::Gold, size, at);
    // The cup is switched off and on while in use, and this setting keeps the chosen look through
    // the time it is inactive.
    cup->AddComponent<engine::Animator>()->keepAnimatorStateOnDisable = true;
    return cup;
}

CountrySlot* BuildCountrySlot(Transform* map, int countryID, MapPanel& panel) {
    // countryID has to be from 1 to the number of entries in kCountryAt, since the lookup has no
    // range check of its own.
    const Vector2 at = kCountryAt[static_cast<size_t>(countryID - 1)];
    GameObject* root =
        ui::CreateUIObject("CountrySlot_" + std::to_string(countryID), map, {kDisc, kDisc}, at);
    auto* slot = root->AddComponent<CountrySlot>();
    slot->CountryID = countryID;
    slot->panel = &panel;

    // The disc with its frame, lock, chest and cup hangs under this object and the texts under a
    // separate one, so the slot can treat the two groups independently.
    GameObject* iconRoot = ui::CreateUIObject("trans_icon", root->transform(), {kDisc, kDisc});
    slot->trans_icon = iconRoot->transform();
    auto* disc = Shape(iconRoot, ShapeGraphic::Shape::Disc, UITheme::PaletteOf(countryID));
    disc->SetBorderWidth(8);
    disc->SetBorderColor(UITheme::PanelBorder);
    slot->img_frame = MapArt::ArtHost("img_frame", iconRoot->transform(), {kDisc, kDisc}, {});
    // Chapters count from 0 and the sprite names from 1, so chapter 0 gets WorldMapFrame1. The
    // loop includes kLastChapter, which makes the list kLastChapter + 1 long.
    for (int chapter = 0; chapter <= MapPanel::kLastChapter; ++chapter)
        slot->jtSpriteList.push_back(
            engine::Sprite::Generated("WorldMapFrame" + std::to_string(chapter + 1)));
    // The icon takes the taps; its picture shows where the country has one.
    slot->icon = MapArt::ArtHost("icon", iconRoot->transform(), {kDisc - 30, kDisc - 30}, {}, true);
    // The button sits on the icon, which is 140 wide, not on the 170 disc; the disc itself takes
    // no taps.
    auto* button = slot->icon->gameObject()->AddComponent<ui::Button>();
    button->onClick.AddListener(slot, &CountrySlot::OnBtn);

    // Made after the icon and under the same parent, so the padlock is drawn over the country's
    // picture.
    GameObject* lock = ui::CreateUIObject("trans_lock", iconRoot->transform(), {90, 90}, {0, 0});
    Padlock(lock->transform(), 90);
    slot->trans_lock = lock->transform();

    // The chest is centred near the disc's upper right, at (85, 75), and the cup near its upper
    // left, at (-75, 75). Both start hidden, and the slot holds references with which to show
    // them.
    GameObject* chest =
        ui::CreateUIObject("chestImage", iconRoot->transform(), {90, 70}, {kDisc / 2, kDisc / 2 - 10});
    slot->chestImage = chest->AddComponent<ui::Image>();
    slot->chestImage->raycastTarget = false;
    slot->chestSpriteList = {engine::Sprite::Generated("WorldMapChestAhead", 90, 70),
                             engine::Sprite::Generated("WorldMapChestNow", 90, 70)};
    StageArt::Chest(chest->transform(), {90, 70}, {});
    chest->SetActive(false);

    slot->cupShow = Cup("cupShow", iconRoot->transform(), {80, 80}, {-kDisc / 2 + 10, kDisc / 2 - 10});
    slot->cupShow->SetActive(false);

    // The texts are stacked below the disc, whose lower edge is at -85: the name is centred at
    // -115, the stage at -159 and the fill track at -203. The track is added later by BuildFillBar
    // as a child of this object, so it goes wherever the labels go.
    GameObject* labels = ui::CreateUIObject("labels", root->transform(), {kDisc, kDisc});
    slot->labels = labels;
    slot->text_countryName =
        HudLook::Label("text_countryName", labels->transform(), {340, 54}, {0, -kDisc / 2 - 30}, "", 42);
    slot->text_stage = HudLook::Label("text_stage", labels->transform(), {340, 44}, {0, -kDisc / 2 - 74}, "",
                                      36, UITheme::Cyan);
    GameObject* sign = ui::CreateUIObject("sign", root->transform(), {10, 10}, {});
    slot->sign = sign->transform();
    return slot;
}

// A fill bar on its dark track under the country.
ui::RectTransform* BuildFillBar(Transform* slot) {
    GameObject* track = ui::CreateUIObject("Track", slot, kTrack, {0, -kDisc / 2 - 118});
    Shape(track, ShapeGraphic::Shape::RoundedRect, UITheme::NavyDeep)->SetCornerRadius(12);
    GameObject* fill = ui::CreateUIObject("Fill", track->transform());
    auto* rect = ui::RectOf(fill);
    // Anchors and pivot lie at the middle of the track's left edge, so a change of width extends
    // the bar to the right and leaves its start in place. It begins with width 0, which is an
    // empty bar.
    rect->SetAnchorsAndSize({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, MapPanel::kBarHeight}, {0, 0});
    Shape(fill, ShapeGraphic::Shape::RoundedRect, UITheme::Gold)->SetCornerRadius(12);
    return rect;
}

// The marker: a gold ring inside the four-sided sign frame, which moves with it.
void BuildMarker(Transform* map, MapPanel& panel) {
    // At 230 wide the ring leaves 30 units free around a 170 disc, so it encircles a country
    // without covering it.
    GameObject* marker = ui::CreateUIObject("nowCountryLightPoint", map, {230, 230}, {});
    Shape(marker, ShapeGraphic::Shape::Ring, UITheme::Gold)->SetBorderWidth(12);
    panel.nowCountryLightPoint = marker->transform();
    // Being a child of the marker, the frame follows it without any code of its own.
    GameObject* frame = ui::CreateStretchedUIObject("SignLine", marker->transform());
    auto* sign = frame->AddComponent<SignLineCtl>();
    auto bar = [&](const char* name, Vector2 size, Vector2 at) {
        GameObject* go = ui::CreateUIObject(name, frame->transform(), size, at);
        auto* image = go->AddComponent<ui::Image>();
        image->SetColor(UITheme::Cyan);
        image->raycastTarget = false;
        return image;
    };
    // The bars are centred 140 from the middle, outside the ring's radius of 115. At 120 long they
    // end 60 from the axis and do not meet, which leaves the corners of the frame open.
    sign->line_left = bar("line_left", {8, 120}, {-140, 0});
    sign->line_right = bar("line_right", {8, 120}, {140, 0});
    sign->line_top = bar("line_top", {120, 8}, {0, 140});
    sign->line_down = bar("line_down", {120, 8}, {0, -140});
    panel.signLineCtl = sign;
}

void BuildRoutes(Transform* map, MapPanel& panel) {
    // The lines get their own container, apart from the faint Route_ lines that lie directly on
    // the map. It is created before the country slots, so travel lines are drawn beneath the
    // discs.
    GameObject* lines = ui::CreateUIObject("lineContainer", map, {0, 0}, {});
    auto* ctl = map->gameObject()->AddComponent<MapLineCtl>();
    ctl->lineContainer = lines->transform();
    const Color travel{UITheme::Cyan.r, UITheme::Cyan.g, UITheme::Cyan.b, 0.9f};
    // One hidden line for each ordered pair, 7 * 6 = 42 in total. Both directions are needed
    // because the order of the points gives the direction of travel: 3_5 starts at country 3 and
    // 5_3 at country 5. The names use country ids, hence the + 1.
    for (size_t a = 0; a < kCountryAt.size(); ++a)
        for (size_t b = 0; b < kCountryAt.size(); ++b)
            if (a != b)
                Route(std::to_string(a + 1) + "_" + std::to_string(b + 1), lines->transform(), kCountryAt[a],
                      kCountryAt[b], 12, travel)
                    ->gameObject()
                    ->SetActive(false);
    // The first leg has no country to start from, so the number 0 stands for the journey's start
    // in its name.
    Route("0_1", lines->transform(), kJourneyStart, kCountryAt[0], 12, travel)
        ->gameObject()
        ->SetActive(false);
    GameObject* light = ui::CreateUIObject("lightPoint", map, {56, 56}, {});
    auto* glow = Shape(light, ShapeGraphic::Shape::Disc, UITheme::Gold);
    glow->SetBorderWidth(8);
    glow->SetBorderColor({1, 1, 1, 0.8f});
    light->SetActive(false);
    ctl->lightPoint = light->transform();
    // The image is fully transparent and covers the whole panel; while active it catches the
    // touches meant for what lies below. It is a child of the panel, not of the map, so that it
    // can be placed over the buttons too.
    GameObject* mask = ui::CreateStretchedUIObject("mask", panel.transform());
    mask->AddComponent<ui::Image>()->SetColor({0, 0, 0, 0});
    mask->SetActive(false);
    ctl->mask = mask;
    panel.mapLineCtl = ctl;
}

engine::ui::Button* Button(const std::string& name, Transform* parent, Vector2 size, Vector2 at,
                           const Color& color, const std::string& label, MapPanel* panel,
                           void (MapPanel::*click)()) {
    // Fixes the label size at 40 and ties the click to a MapPanel method, so the buttons of the
    // map panel differ in their arguments only.
    engine::ui::Button* button = HudLook::MakeButton(name, parent, size, at, color, label, 40);
    button->onClick.AddListener(panel, click);
    return button;
}

void BuildMapPanel(const UIShell& shell) {
    Transform* canvas = shell.canvas->transform();
    GameObject* root = ui::CreateStretchedUIObject("MapPanel", canvas);
    // Switched off before it is filled, so a half-built panel does not show. The entrance button
    // and the video window's hook call Show on it later.
    root->SetActive(false);
    // Places the panel directly above the node map's container: with the container at index 3 the
    // panel goes to 4. Without a container it goes to the bottom of the canvas.
    root->transform()->SetSiblingIndex(
        shell.uiMgr->MapContainer ? shell.uiMgr->MapContainer->transform()->GetSiblingIndex() + 1 : 0);
    auto* panel = root->AddComponent<MapPanel>();
    panel->cg = root->AddComponent<ui::CanvasGroup>();
    panel->mapBG = root->AddComponent<ui::Image>();
    panel->mapBG->SetColor(UITheme::NavyDeep);
    // The single entry holds no picture, so the flat navy colour serves as the background.
    panel->mapBGSpriteList = {nullptr};
    Transform* at = root->transform();

    // The sea: a lighter navy field with faint swells.
    GameObject* sea = ui::CreateUIObject("Sea", at, {1000, 1360}, {0, 20});
    Shape(sea, ShapeGraphic::Shape::RoundedRect, {0.09f, 0.18f, 0.36f, 1})->SetCornerRadius(48);
    // Even swells stand left and odd ones right, 210 apart in height: i = 0 is at (-320, 520) and
    // i = 5 at (300, -530).
    for (int i = 0; i < 6; ++i) {
        GameObject* swell =
            ui::CreateUIObject("Swell", sea->transform(), {220, 220},
                               {i % 2 ? 300.0f : -320.0f, 520.0f - 210.0f * static_cast<float>(i)});
        Shape(swell, ShapeGraphic::Shape::Ring, {0.2f, 0.32f, 0.55f, 0.35f})->SetBorderWidth(6);
    }

    GameObject* map = ui::CreateUIObject("Map", at, {1080, 1920}, {});
    // The drawn route of every country, from the one before it in the visiting order.
    for (size_t i = 0; i < kCountryAt.size(); ++i) {
        // Country 1 has no predecessor in the array, so its line comes from the journey's start;
        // country 4 takes entries 2 and 3 of kCountryAt. These lines are thinner and fainter than
        // the travel lines and stay active here.
        const Vector2 from = i == 0 ? kJourneyStart : kCountryAt[i - 1];
        Route("Route_" + std::to_string(i + 1), map->transform(), from, kCountryAt[i], 6,
              {UITheme::Cyan.r, UITheme::Cyan.g, UITheme::Cyan.b, 0.3f});
    }
    // Routes and marker come before the slots, because siblings made later are drawn on top and
    // the countries have to cover the line ends.
    BuildRoutes(map->transform(), *panel);
    BuildMarker(map->transform(), *panel);
    for (size_t i = 0; i < kCountryAt.size(); ++i) {
        CountrySlot* slot = BuildCountrySlot(map->transform(), static_cast<int>(i) + 1, *panel);
        // Finds the line by the name given in the loop above. That loop has to run first and both
        // names have to stay the same, since the result is used without a null check.
        slot->line = map->transform()->Find("Route_" + std::to_string(i + 1))->gameObject();
        // Both lists are filled in the same pass, so entry i of each belongs to country i + 1. The
        // bar hangs under the slot's labels, not under its disc.
        panel->countrySlotList.emplace_back(slot);
        panel->pathFillList.emplace_back(BuildFillBar(slot->labels->transform()));
    }
    // Handed over after the loop, when the list holds all the countries.
    panel->mapLineCtl->countrySlots = panel->countrySlotList;
    // The light and the marker travel above the countries.
    panel->mapLineCtl->lightPoint->SetAsLastSibling();

    // The chapter and the way back.
    GameObject* top = HudLook::Panel("TopBar", at, {1000, 150}, {0, 830});
    Transform* bar = top->transform();
    Button("btn_return", bar, {130, 120}, {-420, 0}, HudLook::kButtonBlue, "<", panel,
           &MapPanel::OnBtn_Return);
    panel->btn_left = Button("btn_left", bar, {120, 120}, {-240, 0}, HudLook::kButtonTeal, "◀", panel,
                             &MapPanel::OnBtn_Prev);
    panel->btn_right = Button("btn_right", bar, {120, 120}, {240, 0}, HudLook::kButtonTeal, "▶", panel,
                              &MapPanel::OnBtn_Next);
    // The panel keeps the right button's shape and its normal colour so that it can recolour the
    // button and restore it. rightColor has to match the colour passed to Button above.
    panel->img_right = panel->btn_right->GetComponent<ShapeGraphic>();
    panel->rightColor = HudLook::kButtonTeal;
    panel->img_lv = MapArt::ArtHost("img_lv", bar, {340, 110}, {});
    // Chapters start from 0 and names from 1, as with the slot frames, so both lists can be
    // indexed by the same chapter number.
    for (int chapter = 0; chapter <= MapPanel::kLastChapter; ++chapter)
        panel->lvSpriteList.push_back(
            engine::Sprite::Generated("WorldMapChapter" + std::to_string(chapter + 1), 340, 110));
    panel->text_lv = HudLook::Label("text_lv", bar, {340, 100}, {}, "", HudLook::kTitleSize, UITheme::Gold);

    // The features beside the map, in two rows.
    struct Feature {
        // The object's name, the key passed to LocalText for the caption, and the method that a
        // tap calls.
        const char* name;
        const char* key;
        void (MapPanel::*click)();
    };
    const Feature features[6] = {
        {"btn_cultivate", "Growth", &MapPanel::OnBtn_Cultivate},
        {"btn_cueTable", "Cues and tables", &MapPanel::OnBtn_CueTable},
        {"btn_specialStage", "Special stages", &MapPanel::OnBtn_SpecialStage},
        {"btn_videoData", "Replays", &MapPanel::OnBtn_VideoData},
        {"btn_stageOverview", "Stage overview", &MapPanel::OnBtn_StageOverview},
        {"btn_countries", "Countries", &MapPanel::OnBtn_Countries},
    };
    // i % 3 is the column and i / 3 the row. Number 4, the stage overview, lands at x = -335 + 335
    // = 0 and y = -715 - 135 = -850. The steps of 335 and 135 leave gaps of 15 between buttons of
    // 320 by 120.
    for (int i = 0; i < 6; ++i)
        Button(features[i].name, at, {320, 120},
               {-335.0f + 335.0f * static_cast<float>(i % 3), -715.0f - 135.0f * static_cast<float>(i / 3)},
               UITheme::PaletteOf(10 + i), LocalText(features[i].key), panel, features[i].click);

    // The blocker stands above every button while the light travels.
    panel->mapLineCtl->mask->transform()->SetAsLastSibling();
    // BuildCountryPanel reads this field to find its own place on the canvas, so the map panel has
    // to be built first.
    shell.uiMgr->MapPanel = panel;
    // The window is looked up by name and has to be on the canvas by now; otherwise the panel's
    // reference stays unset.
    if (GameObject* countries =
            canvas->Find("StageOverviewWindow") ? canvas->Find("StageOverviewWindow")->gameObject() : nullptr)
        panel->stageOverviewWindow = countries->GetComponent<StageOverviewWindow>();
}

void BuildCountryPanel(const UIShell& shell) {
    Transform* canvas = shell.canvas->transform();
    GameObject* root = ui::CreateStretchedUIObject("CountryPanel", canvas);
    root->SetActive(false);
    // Directly above the map panel, so the country panel covers it when both are shown. Without a
    // map panel it keeps the place it was created in.
    if (shell.uiMgr->MapPanel)
        root->transform()->SetSiblingIndex(shell.uiMgr->MapPanel->transform()->GetSiblingIndex() + 1);
    auto* panel = root->AddComponent<CountryPanel>();
    panel->cg = root->AddComponent<ui::CanvasGroup>();
    panel->img_bg = root->AddComponent<ui::Image>();
    panel->img_bg->SetColor(UITheme::NavyDeep);
    Transform* at = root->transform();
    panel->img_flag = MapArt::ArtHost("img_flag", at, {200, 130}, {0, 760});
    panel->text_cityName =
        HudLook::Label("text_cityName", at, {700, 90}, {0, 620}, "", HudLook::kTitleSize, UITheme::Gold);

    GameObject* view = ui::CreateUIObject("ScrollView", at, {1000, 900}, {0, 60});
    GameObject* viewport = ui::CreateStretchedUIObject("Viewport", view->transform());
    viewport->AddComponent<ui::RectMask2D>();
    // Draws nothing, but gives the scroll view a surface that drags can hit in the gaps between
    // the cards.
    view->AddComponent<ui::Image>()->SetColor({0, 0, 0, 0});
    GameObject* content = ui::CreateUIObject("Content", viewport->transform());
    // Tied to the left edge with the pivot there, and stretched to the viewport's height: the
    // content gets wider to the right as cards are added, and the first card stays at the left.
    ui::RectOf(content)->SetAnchorsAndSize({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* grid = content->AddComponent<ui::GridLayoutGroup>();
    // A cell has the size of the card template below, 700 by 860. With the spacing of 40,
    // neighbouring cards are 740 apart.
    grid->cellSize = {700, 860};
    grid->spacing = {40, 0};
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->content = ui::RectOf(content);
    scroll->viewport = ui::RectOf(viewport);
    scroll->horizontal = true;
    scroll->vertical = false;
    auto* drag = view->AddComponent<ScrollDrag>();
    // ScrollDrag gets the grid as well as the scroll view, so the cell size and spacing need not
    // be written down a second time.
    drag->scrollRect = scroll;
    drag->gridLayoutGroup = grid;
    panel->crollDrag = drag;
    panel->container = ui::RectOf(content);

    // A city card.
    GameObject* card = ui::CreateUIObject("CitySlot", at, {700, 860}, {});
    HudLook::AddShape(card, HudLook::Kind::RoundedRect, UITheme::Navy, UITheme::kBorder,
                      UITheme::PanelBorder);
    auto* city = card->AddComponent<CitySlot>();
    city->icon =
        ui::CreateUIObject("icon", card->transform(), {300, 300}, {0, 160})->AddComponent<ui::Image>();
    city->text_name =
        HudLook::Label("text_name", card->transform(), {600, 80}, {0, -60}, "", HudLook::kLabelSize);
    city->text_progress = HudLook::Label("text_progress", card->transform(), {600, 70}, {0, -150}, "",
                                         HudLook::kLabelSize, UITheme::Cyan);
    // The padlock and the ring that follows lie at the same spot, over the icon. They are separate
    // objects, so the card can show either one.
    GameObject* lock = ui::CreateUIObject("go_lock", card->transform(), {140, 140}, {0, 160});
    Padlock(lock->transform(), 140);
    lock->AddComponent<engine::Animator>();
    city->go_lock = lock;
    city->go_lock2 = HudLook::Icon("go_lock2", card->transform(), HudLook::Kind::Ring, UITheme::Green,
                                   {140, 140}, {0, 160});
    city->img_medal = MapArt::ArtHost("img_medal", card->transform(), {120, 120}, {240, 330});
    card->AddComponent<ui::Button>()->onClick.AddListener(city, &CitySlot::OnBtn);
    card->SetActive(false);
    panel->citySlotTemplate = card;

    HudLook::MakeButton("btn_return", at, {160, 120}, {-400, 830}, HudLook::kButtonBlue, "<", 46)
        ->onClick.AddListener(panel, &CountryPanel::OnBtn_Return);
    // Palette numbers 10 and 14 are those of the same two features on the map panel, where the
    // colour is 10 plus the button's place, so a feature keeps its colour on both panels.
    HudLook::MakeButton("btn_cultivate", at, {360, 120}, {-200, -700}, UITheme::PaletteOf(10),
                        LocalText("Growth"), 40)
        ->onClick.AddListener(panel, &CountryPanel::OnBtn_Cultivate);
    HudLook::MakeButton("btn_stageOverview", at, {360, 120}, {200, -700}, UITheme::PaletteOf(14),
                        LocalText("Stage overview"), 40)
        ->onClick.AddListener(panel, &CountryPanel::OnBtn_StageOverview);
}

// The drum and the city strip inside the stage overview window.
void FillOverviewWindow(const UIShell& shell) {
    // The manager's field has a more general type; if the window is missing or of another class,
    // the drum is left out and the rest of the world map still gets built.
    auto* overview = dynamic_cast<OverviewWindow*>(shell.uiMgr->overviewWindow.Get());
    if (!overview) return;
    Transform* panel = overview->transform()->Find("Panel");
    if (!panel) return;
    if (overview->img_country) {
        overview->img_country->rectTransform()->SetSizeDelta({220, 220});
        overview->img_country->rectTransform()->SetAnchoredPosition({-300, 380});
        // The name Art is a contract: OW_StageScroll::Scroll looks for a child of that name and
        // gives it the colour of the centred country. Country 1's colour stands until then.
        Shape(ui::CreateStretchedUIObject("Art", overview->img_country->transform()),
              ShapeGraphic::Shape::Disc, UITheme::PaletteOf(1));
    }
    if (Transform* cue = panel->Find("BtnCue")) ui::RectOf(cue->gameObject())->SetAnchoredPosition({0, -600});

    GameObject* view = ui::CreateUIObject("StageScroll", panel, {560, 1000}, {160, -20});
    GameObject* viewport = ui::CreateStretchedUIObject("Viewport", view->transform());
    viewport->AddComponent<ui::RectMask2D>();
    view->AddComponent<ui::Image>()->SetColor({0, 0, 0, 0});
    GameObject* content = ui::CreateUIObject("Content", viewport->transform());
    // Hangs from the viewport's top edge and takes its full width, so the width part of the size
    // stays 0. The height is a starting value, which OW_StageScroll::OnEnable replaces with one
    // that depends on progress.
    ui::RectOf(content)->SetAnchorsAndSize({0, 1}, {1, 1}, {0.5f, 1}, {0, OW_StageScroll::kExtraHeight},
                                           {0, 0});
    auto* column = content->AddComponent<ui::VerticalLayoutGroup>();
    // Half the view's height of 1000, so the first row starts at the middle. Its centre is then
    // 500 + 70 = 570 below the top, which is kCentreTarget, and Goto moves the content to 0 for
    // it. View height, padding and these constants have to change together.
    column->padding.top = static_cast<int>(OW_StageScroll::kCentreOffset);
    // The layout only places the rows and leaves their size alone; the row distance therefore
    // comes from the template's height, kRowHeight, on which the drum's index calculation relies.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->childAlignment = ui::TextAnchor::UpperCenter;
    auto* scrollRect = view->AddComponent<ui::ScrollRect>();
    scrollRect->content = ui::RectOf(content);
    scrollRect->viewport = ui::RectOf(viewport);
    scrollRect->horizontal = false;
    scrollRect->vertical = true;
    // Clamped stops the content at its ends, so the content's height decides how far the drum can
    // be scrolled.
    scrollRect->movementType = ui::ScrollRect::MovementType::Clamped;

    // A drum row: its city and stage, and the cup.
    GameObject* row = ui::CreateUIObject("OW_StageSlot", panel, {520, OW_StageScroll::kRowHeight}, {});
    auto* slot = row->AddComponent<OW_StageSlot>();
    slot->cg = row->AddComponent<ui::CanvasGroup>();
    slot->rect = ui::RectOf(row);
    HudLook::Panel("Back", row->transform(), {520, 120}, {}, {0.16f, 0.26f, 0.45f, 1});
    slot->text_name =
        HudLook::Label("text_name", row->transform(), {380, 70}, {-60, 0}, "", HudLook::kLabelSize);
    slot->ui_cup = MapArt::ArtHost("ui_cup", row->transform(), {90, 90}, {200, 0});
    // The star has the same size and place as ui_cup and is drawn over it; OW_StageSlot::OnEnable
    // turns it gold or dim.
    slot->cupArt = Shape(ui::CreateUIObject("CupArt", row->transform(), {90, 90}, {200, 0}),
                         ShapeGraphic::Shape::Star, UITheme::Gold);
    slot->noneCupSprite = engine::Sprite::Generated("OverviewNoCup", 90, 90);
    // Five looks, the same number as the animator's combo values, so a row's cup and the large cup
    // run through the same cycle.
    for (int look = 1; look <= 5; ++look)
        slot->cupSpriteList.push_back(
            engine::Sprite::Generated("OverviewCup" + std::to_string(look), 90, 90));
    // Copies begin inactive as well, and OW_StageSlot::Init shows them after it has stored the
    // stage id.
    row->SetActive(false);

    auto* scroll = view->AddComponent<OW_StageScroll>();
    scroll->slotTemplate = row;
    scroll->container = ui::RectOf(content);
    scroll->overviewWindow = overview;
    // This connection feeds the drum: without it the centred index, the country and the cup's
    // timer would not follow the scrolling.
    scrollRect->onValueChanged.AddListener(scroll, &OW_StageScroll::Scroll);
    overview->stageScroll = scroll;
    // The large cup is optional, as the scroller tests both references before use. It starts
    // hidden and appears once scrolling has rested.
    if (overview->cupShow) {
        GameObject* cup = overview->cupShow.Get();
        ui::RectOf(cup)->SetSizeDelta({160, 160});
        ui::RectOf(cup)->SetAnchoredPosition({-300, -330});
        HudLook::Icon("Cup", cup->transform(), HudLook::Kind::Star, UITheme::Gold, {160, 160}, {});
        scroll->go_cup = cup;
        scroll->animator_cup = cup->AddComponent<engine::Animator>();
        cup->SetActive(false);
    }

    // The strip: the previous city above, the next below; a swipe on it moves by a city.
    GameObject* strip = ui::CreateUIObject("OW_CityGroup", panel, {300, 420}, {-300, 40});
    // An invisible surface over the whole strip, so that a swipe also registers between the city
    // cards.
    strip->AddComponent<ui::Image>()->SetColor({0, 0, 0, 0});
    auto* group = strip->AddComponent<OW_CityGroup>();
    // The two hold each other: the strip sends the drum to a city, and the drum tells the strip
    // which city is centred.
    group->stageScroll = scroll;
    scroll->cityGroup = group;
    auto city = [&](const char* name, float y, Vector2 size, engine::Ref<ui::Image>& image,
                    engine::Ref<ui::Text>& text) {
        // The holder carries the resting place and the image sits at 0 inside it.
        // OW_CityGroup::Animate moves the three images to y 0, so without holders they would end
        // up on top of each other in the middle of the strip.
        GameObject* holder =
            ui::CreateUIObject(std::string(name) + "Holder", strip->transform(), size, {0, y});
        GameObject* go = ui::CreateUIObject(name, holder->transform(), size, {});
        // Animate fades this group, which takes the card and the label along with the picture.
        go->AddComponent<ui::CanvasGroup>();
        // The image carries the city's picture where it has one; the drawn card stands under it.
        image = go->AddComponent<ui::Image>();
        image->SetColor({1, 1, 1, 0});
        GameObject* back = ui::CreateStretchedUIObject("Back", go->transform());
        HudLook::AddShape(back, HudLook::Kind::RoundedRect, UITheme::PaletteOf(7), UITheme::kBorder,
                          UITheme::PanelBorder);
        text = HudLook::Label("text", go->transform(), size, {}, "", 40);
    };
    // The places are 130 apart, with the current city larger and in the middle.
    city("img_previousCity", 150, {240, 90}, group->img_previousCity, group->text_previousCity);
    city("img_city", 20, {280, 110}, group->img_city, group->text_city);
    city("img_nextCity", -110, {240, 90}, group->img_nextCity, group->text_nextCity);
}

// The country rows of the country list.
void FillStageOverviewWindow(const UIShell& shell) {
    Transform* root = shell.canvas->transform()->Find("StageOverviewWindow");
    auto* window = root ? root->GetComponent<StageOverviewWindow>() : nullptr;
    Transform* panel = root ? root->Find("Panel") : nullptr;
    // These parts have to exist beforehand; if one is missing, the window is left as it was.
    if (!window || !panel || !window->container) return;
    // The rows outgrow the panel: the list scrolls.
    GameObject* view = ui::CreateUIObject("Scroll", panel, {880, 1140}, {0, -40});
    view->AddComponent<ui::Image>()->SetColor({0, 0, 0, 0});
    GameObject* viewport = ui::CreateStretchedUIObject("Viewport", view->transform());
    viewport->AddComponent<ui::RectMask2D>();
    ui::RectTransform* list = window->container.Get();
    // The window's existing list is moved into the viewport, so the window's own reference to it
    // stays valid. With false, the list does not try to keep its old place on screen; the anchors
    // are set anew right after.
    list->transform()->SetParent(viewport->transform(), false);
    list->SetAnchorsAndSize({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    // The list's height follows its rows, which gives the scroll view its range as rows are added
    // or grow.
    list->gameObject()->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->content = list;
    scroll->viewport = ui::RectOf(viewport);
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = ui::ScrollRect::MovementType::Clamped;

    // The country row: icon and name, the medals, the city rows below.
    GameObject* row = ui::CreateUIObject("SOW_CountrySlot", root, {860, SOW_CountrySlot::kBaseHeight});
    HudLook::AddShape(row, HudLook::Kind::RoundedRect, {0.16f, 0.26f, 0.45f, 1}, UITheme::kBorder,
                      UITheme::PanelBorder);
    auto* country = row->AddComponent<SOW_CountrySlot>();
    // Anchors a part to the row's top edge, so that icon, name and medals keep their place when
    // the row gets taller to make room for its city rows.
    auto top = [&](const char* name, Vector2 size, Vector2 at) {
        GameObject* go = ui::CreateUIObject(name, row->transform());
        ui::RectOf(go)->SetAnchorsAndSize({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, size, at);
        return go;
    };
    GameObject* icon = top("img_icon", {110, 110}, {-360, -80});
    HudLook::AddShape(icon, HudLook::Kind::Disc, UITheme::PaletteOf(3));
    country->img_icon = MapArt::ArtHost("picture", icon->transform(), {110, 110}, {});
    country->text_name =
        HudLook::Label("text_name", top("Name", {200, 60}, {-200, -80})->transform(), {200, 60}, {}, "", 42);
    GameObject* medals = top("container", {480, 120}, {170, -80});
    auto* medalRow = medals->AddComponent<ui::HorizontalLayoutGroup>();
    medalRow->spacing = 8;
    medalRow->childControlWidth = medalRow->childControlHeight = false;
    medalRow->childForceExpandWidth = medalRow->childForceExpandHeight = false;
    medalRow->childAlignment = ui::TextAnchor::MiddleCenter;
    country->container = ui::RectOf(medals);
    GameObject* cities = top("citySlotContainer", {840, 0}, {0, -160});
    // With the pivot at the top, the container starts 160 below the row's upper edge and extends
    // downwards. It has height 0 until it is given city rows.
    ui::RectOf(cities)->SetPivot({0.5f, 1});
    auto* cityColumn = cities->AddComponent<ui::VerticalLayoutGroup>();
    cityColumn->childControlWidth = cityColumn->childControlHeight = false;
    cityColumn->childForceExpandWidth = cityColumn->childForceExpandHeight = false;
    cityColumn->childAlignment = ui::TextAnchor::UpperCenter;
    country->citySlotContainer = ui::RectOf(cities);

    // A medal: the city's name on a disc of its look.
    GameObject* medal = ui::CreateUIObject("SOW_MedalSlot", root, {88, 110});
    auto* medalSlot = medal->AddComponent<SOW_MedalSlot>();
    GameObject* disc = ui::CreateUIObject("Medal", medal->transform(), {70, 70}, {0, 18});
    medalSlot->art = HudLook::AddShape(disc, HudLook::Kind::Disc, UITheme::Grey);
    // Colours and sprites are parallel lists: place 0 is locked, 1 open and 2 all cups. A new look
    // needs an entry in both, at the same place.
    medalSlot->artColors = {UITheme::Grey, UITheme::Cyan, UITheme::Gold};
    medalSlot->img = MapArt::ArtHost("img", disc->transform(), {70, 70}, {});
    medalSlot->spriteList = {engine::Sprite::Generated("MedalLocked", 70, 70),
                             engine::Sprite::Generated("MedalOpen", 70, 70),
                             engine::Sprite::Generated("MedalAllCups", 70, 70)};
    medalSlot->text_cityName =
        HudLook::Label("text_cityName", medal->transform(), {88, 36}, {0, -36}, "", 24);
    medal->SetActive(false);
    country->medalTemplate = medal;

    // A city row: name and cup count, its stages' cups, the badge and the go button.
    GameObject* cityRow = ui::CreateUIObject("SOW_CitySlot", root, {840, SOW_CountrySlot::kCityRowHeight});
    auto* citySlot = cityRow->AddComponent<SOW_CitySlot>();
    HudLook::Panel("Back", cityRow->transform(), {840, 104}, {}, {0.10f, 0.17f, 0.32f, 1});
    citySlot->text_name = HudLook::Label("text_name", cityRow->transform(), {200, 50}, {-310, 16}, "", 38);
    citySlot->text_cupCount =
        HudLook::Label("text_cupCount", cityRow->transform(), {200, 40}, {-310, -28}, "", 36, UITheme::Gold);
    // The cups get a window 440 wide between the name and the go button; a city with more cups
    // than fit is scrolled sideways, and the mask cuts off the rest.
    GameObject* cupView = ui::CreateUIObject("Cups", cityRow->transform(), {440, 104}, {30, 0});
    cupView->AddComponent<ui::RectMask2D>();
    GameObject* cups = ui::CreateUIObject("container", cupView->transform());
    ui::RectOf(cups)->SetAnchorsAndSize({0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    auto* cupRow = cups->AddComponent<ui::HorizontalLayoutGroup>();
    cupRow->childControlWidth = cupRow->childControlHeight = false;
    cupRow->childForceExpandWidth = cupRow->childForceExpandHeight = false;
    cupRow->childAlignment = ui::TextAnchor::MiddleLeft;
    citySlot->container = ui::RectOf(cups);
    auto* cupScroll = cupView->AddComponent<ui::ScrollRect>();
    cupScroll->content = citySlot->container;
    // The view is its own viewport here, because the mask sits on the same object; the larger
    // lists use a separate child for that.
    cupScroll->viewport = ui::RectOf(cupView);
    cupScroll->horizontal = true;
    cupScroll->vertical = false;
    cupScroll->movementType = ui::ScrollRect::MovementType::Clamped;
    // A small red dot at the upper right of the name, kept in the row's go field so that it can be
    // shown or hidden.
    citySlot->go =
        HudLook::Icon("go", cityRow->transform(), HudLook::Kind::Disc, UITheme::Red, {30, 30}, {-220, 36});
    HudLook::MakeButton("btn_go", cityRow->transform(), {130, 90}, {340, 0}, UITheme::ButtonGreen, "GO", 40)
        ->onClick.AddListener(citySlot, &SOW_CitySlot::OnBtn_Go);
    cityRow->SetActive(false);
    country->citySlotTemplate = cityRow;

    // A cup slot: the stage and its cup.
    GameObject* cup = ui::CreateUIObject("SOW_CupSlot", root, {SOW_CitySlot::kCupWidth, 100});
    auto* cupSlot = cup->AddComponent<SOW_CupSlot>();
    // The dim star lies at the same place under the golden one, so hiding go_Cup is enough to show
    // an empty cup.
    HudLook::Icon("Empty", cup->transform(), HudLook::Kind::Star, {0.3f, 0.36f, 0.5f, 1}, {56, 56}, {0, 14});
    cupSlot->go_Cup =
        HudLook::Icon("go_Cup", cup->transform(), HudLook::Kind::Star, UITheme::Gold, {56, 56}, {0, 14});
    cupSlot->text_stage =
        HudLook::Label("text_stage", cup->transform(), {SOW_CitySlot::kCupWidth, 36}, {0, -32}, "", 24);
    cup->SetActive(false);
    citySlot->cupSlotTemplate = cup;

    // The templates form a chain: the window holds the country row, which holds the medal and the
    // city row, which in turn holds the cup. All four are inactive until copies are made.
    row->SetActive(false);
    window->countryRowTemplate = row;
}

// The world map's round button in the node map's entrance column.
void PlaceEntrance(const UIShell& shell) {
    // A null button means that no entrance was added, so there is nothing to decorate or connect.
    engine::ui::Button* button = AddMapEntrance(MapRightEntrances(shell), "WorldMapEntrance",
                                                LocalText("World map"), UITheme::PaletteOf(2));
    if (!button) return;
    // A drawn globe: a disc with a meridian and the equator.
    GameObject* globe = ui::CreateUIObject("Globe", button->transform(), {96, 96});
    Shape(globe, ShapeGraphic::Shape::Disc, UITheme::Cyan);
    // A ring squeezed to 40 by 96 becomes a narrow ellipse, which reads as a meridian on the disc.
    Shape(ui::CreateUIObject("Meridian", globe->transform(), {40, 96}), ShapeGraphic::Shape::Ring,
          UITheme::Navy)
        ->SetBorderWidth(6);
    GameObject* equator = ui::CreateUIObject("Equator", globe->transform(), {96, 6});
    Shape(equator, ShapeGraphic::Shape::RoundedRect, UITheme::Navy)->SetCornerRadius(3);
    button->onClick.AddListener([] {
        MapTools::ClickSound();
        // The panel is looked up at the time of the tap, and before anything is hidden: if there
        // is none, the node map and the main panel stay as they are.
        MapPanel* map = MapPanel::Current();
        if (!map) return;
        MapTools::SetMapShown(false);
        LuaTools::Instance().HideMainPanel();
        map->Show(true, MapPanel::kFadeTime);
    });
}

}  // namespace

// Needs the canvas and the manager, and does nothing without them. The two overview windows have
// to exist already, since their fillers look them up and skip what they do not find. The map panel
// comes before the country panel, which is placed relative to it.
void PlaceWorldMap(const UIShell& shell) {
    if (!shell.canvas || !shell.uiMgr) return;
    BuildMapPanel(shell);
    BuildCountryPanel(shell);
    FillOverviewWindow(shell);
    FillStageOverviewWindow(shell);
    PlaceEntrance(shell);
}

void InstallWorldMapHooks() {
    // The hook looks the panel up when it is called, so it can be installed before the panel is
    // built; without a panel the call does nothing.
    VideoWindow::showWorldMap = [](int lastStage) {
        if (MapPanel* map = MapPanel::Current()) map->Show(lastStage);
    };
}
