/*
 * Builds the towns' interface in code: the panel with its town rows and slot cards, the build
 * list, the level preview, the production ranking and small effects. Each builder makes a tree of
 * objects, puts the controlling component on it and stores the parts that component needs in its
 * fields; the data comes later. RegisterTownTemplates ties the builders to their paths and has to
 * run before PlaceTownScreens, which asks for the towns panel by path. Siblings created later lie
 * on top, so the order of creation is part of the layout.
 */
#include "towns/templates/TownTemplates.h"

#include <string>

#include "core/LocalizationManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/res/Sprite.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Mask.h"
#include "engine/ui/graphics/Shadow.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "hud/HudLook.h"
#include "map/templates/MapArt.h"
#include "map/templates/MapTemplates.h"
#include "towns/build/BlockCtrl.h"
#include "towns/build/BlockPreviewCtrl.h"
#include "towns/build/BlocksCtrl.h"
#include "towns/build/PWBlockView.h"
#include "towns/entry/TownEntryCtrl.h"
#include "towns/management/ChangeToManagement.h"
#include "towns/panel/BlockSlotCtrl.h"
#include "towns/panel/PWGetReward.h"
#include "towns/panel/TownSlotCtrl.h"
#include "towns/panel/TownsCtrl.h"
#include "towns/ranking/ProductionRankingSlot.h"
#include "towns/ranking/ProductionRankingWindow.h"
#include "towns/ranking/UpRankingFrame.h"
#include "towns/templates/TownTemplatePaths.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"
#include "ui/WindowMgr.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::ShapeGraphic;
namespace ui = engine::ui;

namespace {

const Vector2 kPanel{1000, 1760};
// Two cards and the gap of 20 make 940, exactly the width of the grid in a town row. Change one
// and the other has to follow.
const Vector2 kSlot{460, 340};
const Vector2 kBlockRow{920, 200};
// Four tiles with gaps of 16 take 908 of the preview row's 940.
const Vector2 kTile{215, 330};
// Also the size of the holders in the rank-up box, so that a row fits them exactly.
const Vector2 kRankRow{900, 130};
const Color kCard{0.16f, 0.26f, 0.45f, 1};
const Color kCardDeep{0.11f, 0.18f, 0.33f, 1};
const Color kDim{0.02f, 0.04f, 0.09f, 0.72f};
const Color kMuted{0.7f, 0.76f, 0.88f, 1};

// Fills its parent, so positions inside it count from the same centre as the parent's own. The
// cards use such groups to show or hide all parts of one state with a single switch.
GameObject* Group(const std::string& name, Transform* parent) {
    return ui::CreateStretchedUIObject(name, parent);
}

ui::Text* Label(const std::string& name, Transform* parent, Vector2 size, Vector2 at, const std::string& text,
                int fontSize, const Color& color = Color::white) {
    return UITheme::Label(name, parent, size, at, text, fontSize, color);
}

// A gold coin: a disc with a darker rim.
GameObject* Coin(const std::string& name, Transform* parent, float size, Vector2 at) {
    GameObject* coin = ui::CreateUIObject(name, parent, {size, size}, at);
    ShapeGraphic* disc = UITheme::Shape("Disc", coin->transform(), ShapeGraphic::Shape::Disc, UITheme::Gold);
    // The rim grows with the coin: 4.4 for a coin of 44, 16 for one of 160.
    disc->SetBorderWidth(size / 10);
    disc->SetBorderColor(UITheme::GoldDark);
    return coin;
}

// A storefront: a red and white striped awning over a white front with a door.
GameObject* Storefront(const std::string& name, Transform* parent, float size) {
    GameObject* shop = ui::CreateUIObject(name, parent, {size, size});
    // The parts are laid out on a drawing 96 wide and scaled by u, so a size of 48 halves every
    // extent, position and corner alike.
    const float u = size / 96;
    auto part = [&](const std::string& part, Vector2 extent, Vector2 at, const Color& color, float corner) {
        GameObject* go =
            ui::CreateUIObject(part, shop->transform(), {extent.x * u, extent.y * u}, {at.x * u, at.y * u});
        UITheme::Shape("Shape", go->transform(), ShapeGraphic::Shape::RoundedRect, color)
            ->SetCornerRadius(corner * u);
    };
    part("Front", {72, 48}, {0, -18}, Color::white, 6);
    part("Door", {22, 34}, {0, -25}, HudLook::kButtonTeal, 4);
    // The strips are 21 wide with centres at -31.5, -10.5, 10.5 and 31.5, so they join edge to
    // edge from -42 to 42, in red, white, red, white. The roof, 88 wide, reaches 2 past them on
    // each side.
    for (int i = 0; i < 4; ++i)
        part("Awning" + std::to_string(i + 1), {21, 24}, {-31.5f + 21 * i, 14},
             i % 2 ? Color::white : UITheme::Red, 5);
    part("Roof", {88, 8}, {0, 29}, UITheme::Red, 4);
    return shop;
}

GameObject* Diamond(const std::string& name, Transform* parent, float size, Vector2 at) {
    GameObject* gem = ui::CreateUIObject(name, parent, {size, size}, at);
    UITheme::Shape("Rhombus", gem->transform(), ShapeGraphic::Shape::Rhombus, UITheme::Cyan);
    return gem;
}

// A padlock: a ring for the shackle over a rounded body.
GameObject* Lock(const std::string& name, Transform* parent, float size, Vector2 at) {
    GameObject* lock = ui::CreateUIObject(name, parent, {size, size}, at);
    // Made before the body, which hides its lower end. At a size of 100 the ring spans -10 to 50
    // and the body -45.5 to 9.5, so just the upper arc shows.
    GameObject* shackle =
        ui::CreateUIObject("Shackle", lock->transform(), {size * 0.6f, size * 0.6f}, {0, size * 0.2f});
    ShapeGraphic* ring =
        UITheme::Shape("Ring", shackle->transform(), ShapeGraphic::Shape::Ring, UITheme::Grey);
    ring->SetBorderWidth(size * 0.1f);
    GameObject* body =
        ui::CreateUIObject("Body", lock->transform(), {size * 0.8f, size * 0.55f}, {0, -size * 0.18f});
    UITheme::Shape("Back", body->transform(), ShapeGraphic::Shape::RoundedRect, UITheme::Grey)
        ->SetCornerRadius(10);
    return lock;
}

// A picture host: an Image whose sprite the code sets.
ui::Image* Picture(const std::string& name, Transform* parent, Vector2 size, Vector2 at) {
    ui::Image* image = ui::CreateUIObject(name, parent, size, at)->AddComponent<ui::Image>();
    // Pictures let taps through to the card or row behind them, which holds the button.
    image->raycastTarget = false;
    return image;
}

// A vertical list in a masked viewport: the content grows with its rows.
ui::ScrollRect* ScrollList(Transform* parent, Vector2 size, Vector2 at, float spacing, Transform*& content) {
    GameObject* view = ui::CreateUIObject("ScrollView", parent, size, at);
    // Invisible, but it gives the whole view a surface to drag on, also in the gaps between rows.
    view->AddComponent<ui::Image>()->SetColor({0, 0, 0, 0});
    GameObject* viewport = ui::CreateStretchedUIObject("Viewport", view->transform());
    viewport->AddComponent<ui::RectMask2D>();
    GameObject* list = ui::CreateUIObject("Content", viewport->transform());
    // Tied to the top edge with the pivot there too: the list is as wide as the viewport, starts
    // at its top and grows downwards.
    ui::RectOf(list)->SetAnchorsAndSize({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* column = list->AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = spacing;
    column->childAlignment = ui::TextAnchor::UpperCenter;
    column->childControlWidth = false;
    // The column sets the rows' heights but leaves their widths alone. A row therefore has to
    // report a preferred height, through a LayoutElement or a layout group of its own, or it
    // collapses.
    column->childControlHeight = true;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    // Makes the content as high as its rows together; the scroll range follows from that height.
    list->AddComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->content = ui::RectOf(list);
    scroll->viewport = ui::RectOf(viewport);
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = ui::ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = 80;
    // Handed back through the reference, because callers add their rows here and not to the scroll
    // view.
    content = list->transform();
    return scroll;
}

// A popup of the towns: the backdrop, the navy panel, the title, with T on the root.
template <typename T>
T* PopupFrame(const std::string& name, Vector2 size, const std::string& title, Transform*& panel) {
    GameObject* root = ui::CreateUIObject(name);
    ui::StretchToParent(ui::RectOf(root));
    // Comes before the panel, so it lies behind it and covers the screen around it.
    MapArt::Backdrop(root->transform());
    panel = UITheme::Panel("Panel", root->transform(), size, {})->transform();
    // The title is 300 narrower than the panel, which leaves 150 free at each side, enough to keep
    // it clear of the close button in the corner. BuildBuildingView finds this label by its name.
    Label("Title", panel, {size.x - 300, 100}, {0, size.y / 2 - 80}, title, UITheme::kTitleSize,
          UITheme::Gold);
    // T goes on once the frame stands, but its fields are still unset at that moment; the caller
    // fills them after this returns.
    return root->AddComponent<T>();
}

// ---- the towns panel ----

void BuildSlotBuilt(BlockSlotCtrl& slot, Transform* card) {
    // Parent of everything a built slot shows, so the card can switch the whole state through
    // _builded. The fields are set on the slot passed in, which sits on the card's root.
    GameObject* built = Group("_builded", card);
    Transform* b = built->transform();
    slot._builded = built;
    slot._txtBlockLevel = Label("_txtBlockLevel", b, {200, 50}, {-120, 86}, "", 38, UITheme::Cyan);
    slot._imgBlock = Picture("_imgBlock", b, {150, 150}, {-120, -14});
    Label("ProduceCaption", b, {230, 44}, {100, 86}, LocalText("Gold per second"), 34, kMuted);
    slot._txtProduce = Label("_txtProduce", b, {230, 50}, {100, 44}, "", 42, UITheme::Gold);
    GameObject* bar = ui::CreateUIObject("_sliderProduce", b, {230, 44}, {100, -6});
    HudLook::AddShape(bar, HudLook::Kind::RoundedRect, UITheme::NavyDeep)->SetCornerRadius(22);
    GameObject* fill = ui::CreateStretchedUIObject("Fill", bar->transform());
    HudLook::AddShape(fill, HudLook::Kind::RoundedRect, UITheme::GoldDark)->SetCornerRadius(22);
    auto* slider = bar->AddComponent<ui::Slider>();
    slider->fillRect = ui::RectOf(fill);
    // The slider only displays the store; without this the player could drag it.
    slider->SetInteractable(false);
    slot._sliderProduce = slider;
    // A child of the bar made after the fill, so the number stays readable on top of it.
    slot._txtStore = Label("_txtStore", bar->transform(), {230, 44}, {}, "0", 34);
    GameObject* full = ui::CreateUIObject("_imgFull", b, {56, 56}, {196, 24});
    slot._imgFull = full->AddComponent<ui::Image>();
    // The field needs an Image, but what the player sees is the red disc below it. Clear colour
    // keeps the image itself from showing as a square, and switching the object hides disc and
    // mark together.
    slot._imgFull->SetColor({0, 0, 0, 0});
    UITheme::Shape("Badge", full->transform(), ShapeGraphic::Shape::Disc, UITheme::Red);
    Label("Mark", full->transform(), {56, 56}, {}, "满", 34);
    full->SetActive(false);
    slot._txtDuration = Label("_txtDuration", b, {230, 40}, {100, -50}, "00:60", 34, kMuted);

    // This group and _ad use the same strip at the bottom of the card, with their buttons at the
    // same spot and of the same size. Only one may be active at a time; the card starts with the
    // upgrade and _ad switched off.
    GameObject* upgrade = Group("_upgrade", b);
    slot._upgrade = upgrade;
    Coin("Coin", upgrade->transform(), 44, {-190, -120});
    slot._txtCost = Label("_txtCost", upgrade->transform(), {150, 50}, {-100, -120}, "", 40, UITheme::Gold);
    slot._btnUpgradeBuild = UITheme::Button("_btnUpgradeBuild", upgrade->transform(), {230, 96}, {100, -120},
                                            UITheme::ButtonGreen, LocalText("Upgrade"), 42);
    GameObject* ad = Group("_ad", b);
    slot._ad = ad;
    slot._txtRemainCD =
        Label("_txtRemainCD", ad->transform(), {200, 50}, {-110, -120}, "", 40, UITheme::Cyan);
    slot._btnADUpgrade = UITheme::Button("_btnADUpgrade", ad->transform(), {230, 96}, {100, -120},
                                         HudLook::kButtonViolet, LocalText("Speed up"), 40);
    ad->SetActive(false);
    slot._btnSlotPreview =
        UITheme::Button("_btnSlotPreview", b, {84, 84}, {180, 124}, HudLook::kButtonBlue, "i", 44);
    // Half of the button's 84, which makes it a circle.
    slot._btnSlotPreview->GetComponent<ShapeGraphic>()->SetCornerRadius(42);
}

GameObject* BuildBuildingSlot() {
    GameObject* root = ui::CreateUIObject("BuildingSlot", nullptr, kSlot);
    auto* slot = root->AddComponent<BlockSlotCtrl>();
    // The back takes the taps for the button on the root, so the whole card is the target. Buttons
    // inside the card lie above it and are hit first.
    UITheme::Panel("Back", root->transform(), kSlot, {}, kCard)->raycastTarget = true;
    slot->_openBuildListBtn = root->AddComponent<ui::Button>();
    Transform* card = root->transform();
    slot->_slotTitle = Label("_slotTitle", card, {320, 56}, {-50, 126}, "空地", 44);

    // The card holds three states in the same place: empty, locked and built. It leaves here with
    // only the empty one active, so whoever fills it must switch one on and the other two off.
    GameObject* empty = Group("_empty", card);
    slot->_empty = empty;
    GameObject* plus = ui::CreateUIObject("Plus", empty->transform(), {130, 130}, {0, -4});
    UITheme::Shape("Disc", plus->transform(), ShapeGraphic::Shape::Disc, UITheme::ButtonGreen);
    Label("Sign", plus->transform(), {130, 130}, {}, "+", 96);
    Label("Caption", empty->transform(), {300, 50}, {0, -110}, LocalText("Build"), 40, kMuted);

    GameObject* locked = Group("_locked", card);
    slot->_locked = locked;
    Lock("Lock", locked->transform(), 110, {0, 10});
    slot->_btnADUnlock = UITheme::Button("_btnADUnlock", locked->transform(), {320, 100}, {0, -112},
                                         HudLook::kButtonViolet, LocalText("Unlock by ad"), 40);
    locked->SetActive(false);

    BuildSlotBuilt(*slot, card);
    slot->_builded->SetActive(false);
    // The last child, so whatever is put under it shows above all three states. It stays active
    // whichever of them is on.
    slot->_animRoot = Group("_animRoot", card)->transform();
    return root;
}

GameObject* BuildTownSlot() {
    GameObject* root = ui::CreateUIObject("TownSlot", nullptr, {960, 100});
    auto* town = root->AddComponent<TownSlotCtrl>();
    ShapeGraphic* back = UITheme::Panel("Back", root->transform(), {960, 100}, {}, UITheme::Navy);
    // The back is a child of the column but not one of its rows. Without this it would take up a
    // row of its own; stretched instead, it grows along with the town's slots.
    back->gameObject()->AddComponent<ui::LayoutElement>()->SetIgnoreLayout(true);
    ui::StretchToParent(ui::RectOf(back->gameObject()));
    auto* column = root->AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = 12;
    column->childAlignment = ui::TextAnchor::UpperCenter;
    column->childControlWidth = false;
    // Lets the header and the grid set the row's height, which the list outside reads as this
    // row's preferred height.
    column->childControlHeight = true;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;

    GameObject* header = ui::CreateUIObject("Header", root->transform(), {940, 100});
    header->AddComponent<ui::LayoutElement>()->SetPreferredHeight(100);
    town->_txtTownTitle =
        Label("_txtTownTitle", header->transform(), {600, 80}, {0, 0}, "", 56, UITheme::Gold);

    // Starts with no height, since the column gives it what the grid asks for. Five slots make
    // three lines: 3 * 340 + 2 * 20 = 1060, and the whole row becomes 100 + 12 + 1060 = 1172 high.
    GameObject* slots = ui::CreateUIObject("_blockContent", root->transform(), {940, 0});
    auto* grid = slots->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = kSlot;
    grid->spacing = {20, 20};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    town->_blockContent = slots->transform();

    // Over the whole row while the town is locked: its slots show through, but take no taps.
    GameObject* mask = ui::CreateStretchedUIObject("_unlockMask", root->transform());
    // Kept out of the column like the back, but created last, so it lies over the header and the
    // slots.
    mask->AddComponent<ui::LayoutElement>()->SetIgnoreLayout(true);
    mask->AddComponent<ui::Image>()->SetColor(kDim);
    Lock("Lock", mask->transform(), 120, {0, 60});
    town->_txtUnlockTip =
        Label("_txtUnlockTip", mask->transform(), {800, 70}, {0, -40}, "", 48, Color::white);
    town->_unlockMask = mask;
    return root;
}

GameObject* BuildTownsPanel() {
    GameObject* root = ui::CreateUIObject("TownsPanel");
    ui::StretchToParent(ui::RectOf(root));
    MapArt::Backdrop(root->transform());
    auto* towns = root->AddComponent<TownsCtrl>();
    Transform* panel = UITheme::Panel("Panel", root->transform(), kPanel, {0, -20})->transform();
    // Positions count from the panel's centre, so this is 880 and the title sits at 800.
    const float top = kPanel.y / 2;
    Label("Title", panel, {600, 100}, {0, top - 80}, LocalText("Towns"), UITheme::kTitleSize, UITheme::Gold);
    towns->_btnClose = UITheme::CloseButton(panel, kPanel);
    GameObject* gold = Coin("_goGold", panel, 80, {-400, top - 80});
    towns->_goGold = gold->transform();
    Label("ProduceCaption", panel, {420, 56}, {-160, top - 180}, LocalText("Gold per second"), 44, kMuted);
    towns->_txtTotalProduce =
        Label("_txtTotalProduce", panel, {300, 70}, {160, top - 180}, "0", 56, UITheme::Gold);
    Transform* content = nullptr;
    // Spans 630 down to -670: it begins just below the caption line, which ends at 672, and stops
    // 45 above the buttons, whose upper edge is at -715. A higher list would run into one of them.
    ScrollList(panel, {960, 1300}, {0, -20}, 28, content);
    towns->content = content;
    towns->_btnClaimAll = UITheme::Button("_btnClaimAll", panel, {420, 130}, {-230, -top + 100},
                                          UITheme::GoldDark, LocalText("Claim all"), 48);
    towns->_btnOpenChart = UITheme::Button("_btnOpenChart", panel, {420, 130}, {230, -top + 100},
                                           HudLook::kButtonViolet, LocalText("Production ranking"), 44);
    auto* explode = root->AddComponent<ExplodeCollectComponent>();
    explode->root = root;
    explode->range = 1.5f;
    towns->_explode = explode;
    // Built hidden, so placing the panel at start does not show it.
    root->SetActive(false);
    return root;
}

GameObject* BuildGetRewards() {
    Transform* panel = nullptr;
    auto* popup = PopupFrame<PWGetReward>("GetRewards", {820, 760}, LocalText("Gold waiting"), panel);
    Coin("Coin", panel, 160, {0, 90});
    popup->_txtTotalStore = Label("_txtTotalStore", panel, {700, 110}, {0, -60}, "0", 88, UITheme::Gold);
    // Claim is entry 0 and Claim double entry 1. Keep the order, because the list itself does not
    // say which button is which.
    popup->_btnList.emplace_back(UITheme::Button("BtnClaim", panel, {340, 130}, {-190, -260},
                                                 HudLook::kButtonBlue, LocalText("Claim"), 48));
    popup->_btnList.emplace_back(UITheme::Button("BtnDouble", panel, {340, 130}, {190, -260},
                                                 UITheme::ButtonGreen, LocalText("Claim double"), 44));
    return popup->gameObject();
}

// ---- the build list and the level preview ----

GameObject* BuildBlockRow() {
    GameObject* root = ui::CreateUIObject("BuildListSlot", nullptr, kBlockRow);
    // The build list controls its rows' heights and needs this value to keep the row at 200.
    root->AddComponent<ui::LayoutElement>()->SetPreferredHeight(kBlockRow.y);
    auto* row = root->AddComponent<BlockCtrl>();
    // Makes the whole row the tap target of the button on its root.
    UITheme::Panel("Back", root->transform(), kBlockRow, {}, kCard)->raycastTarget = true;
    row->_button = root->AddComponent<ui::Button>();
    Transform* at = root->transform();
    row->_imgBlcok = Picture("_imgBlcok", at, {160, 160}, {-360, 0});
    row->_txtName = Label("_txtName", at, {330, 60}, {-110, 50}, "", 48);
    row->_txtProduce = Label("_txtProduce", at, {330, 50}, {-110, -4}, "", 40, UITheme::Gold);
    row->_txtHasBuilded = Label("_txtHasBuilded", at, {330, 44}, {-110, -56}, "", 36, kMuted);
    // Shares the right end of the row with the tips of the locked group, so only one of the two
    // groups should be active.
    row->_unlocked = Group("_unlocked", at);
    Coin("Coin", row->_unlocked->transform(), 60, {300, 0});

    GameObject* locked = Group("_locked", at);
    row->_locked = locked;
    ui::Image* shade = locked->AddComponent<ui::Image>();
    shade->SetColor({0, 0, 0, 0.35f});
    // The shade covers the whole row, so it must let taps through for a locked block to be
    // selectable; the diamond button above it still gets its own.
    shade->raycastTarget = false;
    // A locked block shows one of two tips, the stage to finish or the diamond price. Both lie at
    // the right end and both start active inside the hidden group, so one has to be switched off
    // before the group is shown.
    GameObject* stage = Group("_unlockTipStage", locked->transform());
    row->_unlockTipStage = stage;
    Lock("Lock", stage->transform(), 70, {130, 0});
    row->_txtUnlockTips =
        Label("_txtUnlockTips", stage->transform(), {290, 90}, {315, 0}, "", 36, UITheme::Red);
    GameObject* diamond = Group("_unlockTipDiamond", locked->transform());
    row->_unlockTipDiamond = diamond;
    row->_btnDiamondUnlcok = UITheme::Button("_btnDiamondUnlcok", diamond->transform(), {260, 110}, {300, 0},
                                             HudLook::kButtonTeal, "", 44);
    // The gem and the price are children of the button, so they move and vanish with it; the
    // button's own caption is empty to leave them room.
    Diamond("Diamond", row->_btnDiamondUnlcok->transform(), 56, {-80, 0});
    row->_txtUnlockDiamond =
        Label("_txtUnlockDiamond", row->_btnDiamondUnlcok->transform(), {160, 80}, {30, 0}, "", 48);
    locked->SetActive(false);

    GameObject* selected = ui::CreateStretchedUIObject("_selected", at);
    // A frame without a fill: the clear shape leaves the row visible and only its border of 8 is
    // drawn.
    ShapeGraphic* frame =
        UITheme::Shape("Frame", selected->transform(), ShapeGraphic::Shape::RoundedRect, {0, 0, 0, 0});
    frame->SetCornerRadius(UITheme::kCornerRadius);
    frame->SetBorderWidth(8);
    frame->SetBorderColor(UITheme::Cyan);
    selected->SetActive(false);
    row->_selected = selected;
    return root;
}

GameObject* BuildBuildList() {
    const Vector2 size{1000, 1560};
    Transform* panel = nullptr;
    auto* list = PopupFrame<BlocksCtrl>("BuildList", size, LocalText("Choose a block"), panel);
    list->_btnList.emplace_back(UITheme::CloseButton(panel, size));
    Transform* content = nullptr;
    // Reaches from 600 down to -480 and leaves the bottom of the panel, around -640, for the hint
    // or the build buttons.
    list->scrollView = ScrollList(panel, {940, 1080}, {0, 60}, 16, content);
    list->content = content;
    // The hint and the _selected group take turns in the footer. The list opens with nothing
    // chosen, so the hint is on and the cost, preview and build parts are off.
    GameObject* unselected = Group("_unSelected", panel);
    Label("Hint", unselected->transform(), {800, 60}, {0, -640}, LocalText("Choose a block"), 44, kMuted);
    list->_unSelected = unselected;
    GameObject* selected = Group("_selected", panel);
    Coin("Coin", selected->transform(), 60, {-420, -640});
    list->_txtCost = Label("_txtCost", selected->transform(), {200, 70}, {-290, -640}, "", 52, UITheme::Gold);
    list->_btnPreview = UITheme::Button("_btnPreview", selected->transform(), {240, 130}, {0, -640},
                                        HudLook::kButtonBlue, LocalText("Preview"), 46);
    list->_btnBuild = UITheme::Button("_btnBuild", selected->transform(), {300, 130}, {300, -640},
                                      UITheme::ButtonGreen, LocalText("Build"), 52);
    list->_selected = selected;
    selected->SetActive(false);
    return list->gameObject();
}

GameObject* BuildLevelTile() {
    GameObject* root = ui::CreateUIObject("LevelShowSlot", nullptr, kTile);
    auto* tile = root->AddComponent<BlockPreviewCtrl>();
    // 20 larger than the tile, so it stands out by 10 on each side, the width of its border. It is
    // made first and lies behind the tile's back.
    GameObject* light = ui::CreateUIObject("_light", root->transform(), kTile + Vector2{20, 20}, {});
    ShapeGraphic* glow =
        UITheme::Shape("Glow", light->transform(), ShapeGraphic::Shape::RoundedRect, {0, 0, 0, 0});
    glow->SetCornerRadius(UITheme::kCornerRadius);
    glow->SetBorderWidth(10);
    glow->SetBorderColor(UITheme::Gold);
    light->SetActive(false);
    tile->_light = light;
    UITheme::Panel("Back", root->transform(), kTile, {}, kCard);
    tile->_imgIcon = Picture("_imgIcon", root->transform(), {180, 180}, {0, 40});
    tile->_txtLevel = Label("_txtLevel", root->transform(), {200, 50}, {0, -110}, "", 38);
    // Made after the picture and the level text, so its dim layer covers both while the level is
    // locked.
    GameObject* locked = Group("_locked", root->transform());
    locked->AddComponent<ui::Image>()->SetColor(kDim);
    Lock("Lock", locked->transform(), 90, {0, 40});
    locked->SetActive(false);
    tile->_locked = locked;
    return root;
}

GameObject* BuildBuildingView() {
    const Vector2 size{1000, 760};
    Transform* panel = nullptr;
    // The title is left empty here, and its label is handed to the view to be filled with the
    // text.
    auto* view = PopupFrame<PWBlockView>("BuildingView", size, "", panel);
    // Looks up the label PopupFrame made; the name has to stay the same in both places.
    view->_txtTitle = panel->Find("Title")->GetComponent<ui::Text>();
    view->_btnList.emplace_back(UITheme::CloseButton(panel, size));
    GameObject* row = ui::CreateUIObject("_content", panel, {940, 360}, {0, -60});
    auto* layout = row->AddComponent<ui::HorizontalLayoutGroup>();
    layout->spacing = 16;
    layout->childAlignment = ui::TextAnchor::MiddleCenter;
    // Tiles keep their own size and are centred as a group, so a short row of levels is neither
    // stretched nor pushed to the left.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    view->_content = row->transform();
    return view->gameObject();
}

// ---- the production ranking ----

ui::Text* OutlinedLabel(const std::string& name, Transform* parent, Vector2 size, Vector2 at, int fontSize) {
    ui::Text* text = Label(name, parent, size, at, "", fontSize);
    // The outline is a component of its own beside the text, which lets the ranking row colour the
    // two separately.
    text->gameObject()->AddComponent<ui::Outline>();
    return text;
}

GameObject* BuildRankRow(Transform* parent) {
    GameObject* root = ui::CreateUIObject("ProductionRankingSlot", parent, kRankRow);
    // Counts when the row stands in the scrolling list; the player's own row lies outside any
    // layout group and keeps the size it was created with.
    root->AddComponent<ui::LayoutElement>()->SetPreferredHeight(kRankRow.y);
    auto* row = root->AddComponent<ProductionRankingSlot>();
    row->img_frame = root->AddComponent<ui::Image>();
    row->img_frame->raycastTarget = false;
    row->frameColorList = {{0.12f, 0.42f, 0.50f, 1}, {0.36f, 0.27f, 0.10f, 1}, kCard};
    // Medal 1 lands at index 0, so the sprite for a place is found at place - 1.
    for (int medal = 1; medal <= ProductionRankingSlot::kMedals; ++medal)
        row->medalSpriteList.push_back(engine::Sprite::Generated("Ranking/" + std::to_string(medal), 96, 96));
    // The medal and the rank number lie on the same spot, so a row should show one of them and
    // hide the other.
    row->img_medal = Picture("img_medal", root->transform(), {96, 96}, {-385, 0});
    row->text_ranking = Label("text_ranking", root->transform(), {110, 70}, {-385, 0}, "", 48, kMuted);
    row->img_icon = Picture("img_icon", root->transform(), {100, 100}, {-260, 0});
    row->text_name = OutlinedLabel("text_name", root->transform(), {380, 70}, {-10, 0}, 46);
    row->text_value = OutlinedLabel("text_value", root->transform(), {230, 70}, {320, 0}, 46);
    row->topColor = UITheme::Gold;
    row->topColor_outline = UITheme::GoldDark;
    row->normalProduceColor = UITheme::Gold;
    row->normalNameColor_outline = row->normalProduceColor_outline = UITheme::NavyDeep;
    return root;
}

GameObject* BuildRankingWindow() {
    const Vector2 size{1000, 1760};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("ProductionRankingWindow", size);
    auto* window = frame.root->AddComponent<ProductionRankingWindow>();
    window->cg = frame.group;
    Label("Title", frame.panel, {640, 100}, {0, size.y / 2 - 80}, LocalText("Production ranking"),
          UITheme::kTitleSize, UITheme::Gold);
    window->btnClose = UITheme::CloseButton(frame.panel, size);
    // One hidden row is the pattern for both the list and the rank-up box. It hangs on the
    // window's root and not in the list, so clearing the list's children cannot remove it.
    GameObject* rowTemplate = BuildRankRow(frame.root->transform());
    rowTemplate->SetActive(false);
    window->rowTemplate = rowTemplate;
    Transform* content = nullptr;
    ScrollList(frame.panel, {920, 1260}, {0, 70}, 10, content);
    window->slotContainer = content;
    GameObject* player = BuildRankRow(frame.panel);
    // BuildRankRow takes no position, so the row is moved afterwards: -880 + 110 puts it at -770,
    // fixed below the list, which ends at -560. The player's place stays in view while the list
    // scrolls.
    ui::RectOf(player)->SetAnchoredPosition({0, -size.y / 2 + 110});
    window->playerRankingSlot = player->GetComponent<ProductionRankingSlot>();

    // Covers the whole window and is made after the panel, so it lies on top of the ranking until
    // it is closed.
    GameObject* up = ui::CreateStretchedUIObject("UpRankingFrame", frame.root->transform());
    up->AddComponent<ui::Image>()->SetColor(UITheme::Backdrop);
    auto* upFrame = up->AddComponent<UpRankingFrame>();
    Transform* box = UITheme::Panel("Panel", up->transform(), {960, 760}, {})->transform();
    Label("Title", box, {700, 100}, {0, 290}, LocalText("Rank up"), UITheme::kTitleSize, UITheme::Gold);
    // Holders are 130 high and 150 apart, which leaves 20 between the rows put into them.
    auto holder = [&](const char* name, float y) {
        return ui::CreateUIObject(name, box, kRankRow, {0, y})->transform();
    };
    upFrame->lastContianer = holder("lastContianer", 150);
    upFrame->oldContainer = holder("oldContainer", 0);
    upFrame->newContainer = holder("newContainer", -150);
    upFrame->rowTemplate = rowTemplate;
    upFrame->btnClose =
        UITheme::Button("btnOK", box, {300, 120}, {0, -290}, UITheme::ButtonGreen, LocalText("OK"));
    up->SetActive(false);
    window->upRankingFrame = upFrame;
    // The window leaves here hidden, and so does the rank-up frame inside it, which has to be
    // switched on separately.
    frame.root->SetActive(false);
    return frame.root;
}

// ---- the effects ----

GameObject* Effect(const std::string& name, Vector2 size, ShapeGraphic::Shape shape, const Color& color,
                   float border) {
    GameObject* root = ui::CreateUIObject(name, nullptr, size);
    ShapeGraphic* look = UITheme::Shape("Look", root->transform(), shape, color);
    // A border of 0 leaves the shape as UITheme made it, as the star does; the rings pass 10 and
    // 8.
    if (border > 0) look->SetBorderWidth(border);
    root->AddComponent<engine::Animator>();
    return root;
}

GameObject* BuildCoinFly() {
    GameObject* root = ui::CreateUIObject("gold_fly", nullptr, {64, 64});
    Coin("Coin", root->transform(), 64, {});
    // Hidden at first, so a coin made from this does not show before it is switched on.
    root->SetActive(false);
    return root;
}

}  // namespace

void RegisterTownTemplates() {
    using Paths = std::string_view;
    // Takes a plain function pointer. The effects below can still be lambdas because they capture
    // nothing; one that captured a variable would not compile here.
    auto put = [](Paths path, GameObject* (*build)()) {
        engine::Templates::Register(std::string(path), build);
    };
    put(TownTemplatePaths::TownsPanel, BuildTownsPanel);
    put(TownTemplatePaths::TownSlot, BuildTownSlot);
    put(TownTemplatePaths::BuildingSlot, BuildBuildingSlot);
    put(TownTemplatePaths::GetRewards, BuildGetRewards);
    put(TownTemplatePaths::BuildList, BuildBuildList);
    put(TownTemplatePaths::BuildListSlot, BuildBlockRow);
    put(TownTemplatePaths::BuildingView, BuildBuildingView);
    put(TownTemplatePaths::LevelShowSlot, BuildLevelTile);
    put(TownTemplatePaths::ProductionRankingWindow, BuildRankingWindow);
    put(TownTemplatePaths::GoldFly, BuildCoinFly);
    put(TownTemplatePaths::BuildingCompleteEffect, [] {
        return Effect("buildingCompleteEffect", kSlot, ShapeGraphic::Shape::Ring, UITheme::Green, 10);
    });
    put(TownTemplatePaths::BuildingLvUpUI, [] {
        return Effect("buildingLvUpUI", {170, 170}, ShapeGraphic::Shape::Ring, UITheme::Cyan, 8);
    });
    put(TownTemplatePaths::BuildingLvUpMap, [] {
        return Effect("buildingLvUpMap", {160, 160}, ShapeGraphic::Shape::Star, UITheme::Gold, 0);
    });
    // Registers the management scene's pieces as well, so one call covers both sets.
    RegisterManagementTemplates();
}

void PlaceTownScreens(const UIShell& shell) {
    // Without the manager there is nobody to hold the panel, so nothing at all is placed.
    if (!shell.uiMgr) return;
    // The manager's field is set only when the panel was really placed; otherwise it keeps its
    // value.
    if (auto* panel = PlaceWindow<TownsCtrl>(TownTemplatePaths::TownsPanel, shell))
        shell.uiMgr->TownsCtrl = panel;
    // Without the map's left column both entrances are left out, but the host for the culture
    // panels at the end is still created.
    if (Transform* column = MapLeftEntrances(shell)) {
        if (ui::Button* button = AddMapEntrance(column, "TownEntry", LocalText("Towns"), UITheme::GoldDark)) {
            // The icon is made after the button's other children, so it is moved to the front of
            // the list to lie behind the caption and the red mark.
            Coin("Coin", button->transform(), 80, {})->transform()->SetSiblingIndex(0);
            auto* entry = button->gameObject()->AddComponent<TownEntryCtrl>();
            entry->_button = button;
            // The mark is found by name among the entrance's children; if there is none, the
            // entry's field stays unset.
            if (Transform* mark = button->transform()->Find("RedPoint"))
                entry->_redPoint = mark->gameObject();
        }
        if (ui::Button* button =
                AddMapEntrance(column, "ChangeToManagement", LocalText("Mall"), HudLook::kButtonTeal)) {
            Storefront("Icon", button->transform(), 96)->transform()->SetSiblingIndex(0);
            auto* change = button->gameObject()->AddComponent<ChangeToManagement>();
            // This click is connected here, while the towns entry above just receives its button
            // in a field.
            button->onClick.AddListener(change, &ChangeToManagement::ChangeScene);
        }
    }
    // Culture panels open under it, above the windows.
    ui::CreateStretchedUIObject("BeautyWindow", shell.canvas->transform());
}
