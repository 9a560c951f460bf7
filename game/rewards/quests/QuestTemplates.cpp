/*
 * Builds the quest window, its slots and the map's quest button as object trees, and connects them
 * to their controllers by filling the controllers' fields. RegisterQuestTemplates files the
 * builders under their paths, and PlaceQuestWindow later asks for the window by the same path. The
 * window builder makes both pages and pairs them with their tabs by index. Many labels start empty
 * because their text is set at run time.
 */
#include "rewards/quests/QuestTemplates.h"

#include <string>

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Mask.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "map/templates/MapArt.h"
#include "map/templates/MapTemplates.h"
#include "rewards/quests/QuestContainerCtrl.h"
#include "rewards/quests/QuestCtrl.h"
#include "rewards/quests/QuestEnterance.h"
#include "rewards/quests/QuestFactory.h"
#include "rewards/quests/QuestPointBonusCtrl.h"
#include "rewards/quests/QuestWindow.h"
#include "rewards/titles/TitleConditionCtrl.h"
#include "rewards/titles/TitleContainerCtrl.h"
#include "rewards/titles/TitleFactory.h"
#include "rewards/titles/TitleRewardWindowCtrl.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::ShapeGraphic;
namespace ui = engine::ui;

namespace {

// Shared by the panel and both pages, so positions on a page line up with the panel behind it.
// With a height of 1640, y runs from -820 at the bottom to 820 at the top.
const Vector2 kPanel{980, 1640};
// Also the cell size of the quest list, so the slot's inner positions hold only while both use
// this value.
const Vector2 kSlot{900, 200};
const Color kSlotBack{0.16f, 0.26f, 0.45f, 1};
const Color kTrack{0.05f, 0.09f, 0.18f, 1};
const Color kBarCounting = UITheme::Cyan;
const Color kBarFull = UITheme::Green;
const Color kTabOff{0.12f, 0.2f, 0.36f, 1};
// The chests' looks: closed, glowing (claimable), open; the 100-point chest is a richer purple.
const Color kChestClosed{0.42f, 0.27f, 0.14f, 1};
const Color kChestBigClosed{0.38f, 0.2f, 0.5f, 1};
const Color kChestClaimable{0.93f, 0.55f, 0.12f, 1};
const Color kChestBigClaimable{0.78f, 0.35f, 0.95f, 1};
const Color kChestOpen{0.3f, 0.3f, 0.34f, 1};

// A bar of that size: a dark track and a fill; the fill's graphic is returned through fill.
ui::Slider* Bar(const std::string& name, Transform* parent, Vector2 size, Vector2 position,
                const Color& color, ShapeGraphic** fill = nullptr) {
    GameObject* go = ui::CreateUIObject(name, parent, size, position);
    auto* track = go->AddComponent<ShapeGraphic>();
    track->SetShape(ShapeGraphic::Shape::RoundedRect);
    // Half the height gives fully round ends: a bar 30 high gets a radius of 15.
    track->SetCornerRadius(size.y / 2);
    track->SetColor(kTrack);
    // The bar only displays a value, so touches pass through to whatever lies behind it.
    track->raycastTarget = false;
    GameObject* area = ui::CreateStretchedUIObject("Fill Area", go->transform());
    GameObject* bar = ui::CreateStretchedUIObject("Fill", area->transform());
    auto* shape = bar->AddComponent<ShapeGraphic>();
    shape->SetShape(ShapeGraphic::Shape::RoundedRect);
    shape->SetCornerRadius(size.y / 2);
    shape->SetColor(color);
    shape->raycastTarget = false;
    auto* slider = go->AddComponent<ui::Slider>();
    slider->fillRect = ui::RectOf(bar);
    slider->SetInteractable(false);
    // Only the quest slot asks for the fill, to hand it to its controller along with two colours;
    // the other bars leave it out.
    if (fill) *fill = shape;
    return slider;
}

// A vertical list that scrolls, one cell wide; returns its content.
Transform* ScrollList(const std::string& name, Transform* parent, Vector2 size, Vector2 position,
                      Vector2 cell, float spacing) {
    GameObject* view = ui::CreateUIObject(name, parent, size, position);
    // The transparent image gives the view a surface to touch, so a drag can also begin in the
    // gaps between cells.
    view->AddComponent<ui::Image>()->SetColor(Color::clear);
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ui::ScrollRect::MovementType::Clamped;
    scroll->scrollSensitivity = 80;
    GameObject* viewport = ui::CreateStretchedUIObject("Viewport", view->transform());
    viewport->AddComponent<ui::RectMask2D>();
    GameObject* content = ui::CreateUIObject("Content", viewport->transform());
    // Anchored along the viewport's top edge with the pivot at the top middle: the content takes
    // the viewport's width and grows downwards as cells are added.
    ui::RectOf(content)->SetAnchorsAndSize({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* grid = content->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {spacing, spacing};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    // The height follows the cells. In the quest list, five slots of 200 with gaps of 16 need
    // 1064, just over the view's 1060, so scrolling starts with the fifth quest.
    content->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = ui::RectOf(content);
    scroll->viewport = ui::RectOf(viewport);
    return content->transform();
}

GameObject* BuildQuestSlot() {
    // Made without a parent; whoever uses the template puts it in place.
    GameObject* root = ui::CreateUIObject("TaskCenterSlot", nullptr, kSlot);
    UITheme::Panel("Back", root->transform(), kSlot, {}, kSlotBack);
    auto* slot = root->AddComponent<QuestCtrl>();
    slot->_alpha = root->AddComponent<ui::CanvasGroup>();
    slot->_rewardParent = ui::CreateUIObject("Reward", root->transform(), {170, 200}, {-350, 0})->transform();
    // Shrinks the 170 by 200 holder to 144.5 by 170, which leaves a margin inside the 200-high
    // slot.
    slot->_rewardParent->SetLocalScale({0.85f, 0.85f, 1});
    slot->_txtName = UITheme::Label("Name", root->transform(), {420, 60}, {-50, 56}, "", 46, UITheme::Gold);
    slot->_txtName->SetAlignment(ui::TextAnchor::MiddleLeft);
    slot->_txtPoint = UITheme::Label("Point", root->transform(), {220, 50}, {160, 56}, "", 36, UITheme::Cyan);
    slot->_txtDesc = UITheme::Label("Desc", root->transform(), {480, 50}, {-20, 4}, "", 36);
    slot->_txtDesc->SetAlignment(ui::TextAnchor::MiddleLeft);
    ShapeGraphic* fill = nullptr;
    slot->_slider = Bar("Slider", root->transform(), {280, 30}, {-120, -56}, kBarCounting, &fill);
    slot->_sliderImage = fill;
    // The order is counting, then full, and the fill starts in the first colour. Keep the order,
    // since the controller receives only the pair.
    slot->_spSlider = {kBarCounting, kBarFull};
    slot->_txtCount = UITheme::Label("Count", root->transform(), {220, 46}, {140, -56}, "", 36);
    ui::Button* go = UITheme::Button("BtnGoto", root->transform(), {190, 110}, {340, 0},
                                     UITheme::PaletteOf(2), LocalText("Go to"), 44);
    ui::Button* claim = UITheme::Button("BtnClaim", root->transform(), {190, 110}, {340, 0},
                                        UITheme::ButtonGreen, LocalText("Claim"), 44);
    GameObject* done = MapArt::DoneMark("Done", root->transform(), 110, {340, 0});
    // The finished mark is made a button only so that it fits the same list as the other two; it
    // cannot be pressed.
    auto* doneButton = done->AddComponent<ui::Button>();
    doneButton->SetInteractable(false);
    // The order is go-to, claim, done. All three sit at the same spot, so they overlap unless just
    // one is shown.
    slot->_arrButton = {go, claim, doneButton};
    return root;
}

GameObject* BuildChest() {
    GameObject* root = ui::CreateUIObject("ActivityAwardSlot", nullptr, {150, 170});
    auto* chest = root->AddComponent<QuestPointBonusCtrl>();
    // Created before the chest's body so that the glow is drawn behind it.
    GameObject* light = ui::CreateUIObject("Light", root->transform(), {170, 170}, {0, 14});
    UITheme::Shape("Glow", light->transform(), ShapeGraphic::Shape::Star, {1, 0.85f, 0.3f, 0.55f});
    chest->_lightBox = light;
    GameObject* body = ui::CreateUIObject("Chest", root->transform(), {110, 80}, {0, 4});
    auto* box = body->AddComponent<ShapeGraphic>();
    box->SetShape(ShapeGraphic::Shape::RoundedRect);
    box->SetCornerRadius(14);
    box->SetBorderWidth(5);
    box->SetBorderColor(UITheme::Gold);
    // No fill colour is set on the body here; the controller gets the graphic together with the
    // colour pairs below.
    chest->_buttonImage = box;
    chest->_button = body->AddComponent<ui::Button>();
    GameObject* band = ui::CreateUIObject("Band", body->transform(), {110, 12}, {0, 6});
    auto* gold = band->AddComponent<ShapeGraphic>();
    gold->SetColor(UITheme::Gold);
    // Band and lid take no touches, so the body's own graphic, which carries the button, is what a
    // tap hits.
    gold->raycastTarget = false;
    // The body's top edge is at 40 and the lid spans 31 to 61, so it overlaps the body by 9 and
    // leaves no gap.
    GameObject* lid = ui::CreateUIObject("Lid", body->transform(), {120, 30}, {0, 46});
    auto* top = lid->AddComponent<ShapeGraphic>();
    top->SetShape(ShapeGraphic::Shape::RoundedRect);
    top->SetCornerRadius(10);
    top->SetColor(UITheme::GoldDark);
    top->raycastTarget = false;
    chest->_lid = lid;
    // In each pair the ordinary chest comes first and the 100-point chest second.
    chest->_spNormal = {kChestClosed, kChestBigClosed};
    chest->_spComplete = {kChestClaimable, kChestBigClaimable};
    // Both chests look alike once open; the colour is given twice so that the same index works in
    // all three pairs.
    chest->_spOpen = {kChestOpen, kChestOpen};
    chest->_txtPoint = UITheme::Label("Point", root->transform(), {150, 46}, {0, -64}, "", 38, UITheme::Gold);
    return root;
}

GameObject* BuildConditionSlot() {
    // Matches the cell size of the condition grid on the title page; change the two together.
    GameObject* root = ui::CreateUIObject("TitleConditionSlot", nullptr, {840, 90});
    UITheme::Panel("Back", root->transform(), {840, 90}, {}, kSlotBack);
    auto* row = root->AddComponent<TitleConditionCtrl>();
    row->_txtName = UITheme::Label("Name", root->transform(), {360, 60}, {-220, 0}, "", 38);
    row->_txtName->SetAlignment(ui::TextAnchor::MiddleLeft);
    row->_slider = Bar("Slider", root->transform(), {220, 26}, {110, 0}, kBarCounting);
    row->_txtProcess =
        UITheme::Label("Process", root->transform(), {160, 60}, {320, 0}, "", 38, UITheme::Cyan);
    row->_complete = MapArt::DoneMark("Complete", root->transform(), 64, {110, 0});
    // The mark is centred on the same point as the bar and would cover its middle, so a new row
    // starts without it.
    row->_complete->SetActive(false);
    return root;
}

// A tab: a rounded panel with its label, lit in gold while on.
ui::Toggle* Tab(const std::string& name, Transform* parent, Vector2 position, const std::string& label,
                ui::ToggleGroup* group) {
    const Vector2 size{420, 110};
    GameObject* go = ui::CreateUIObject(name, parent, size, position);
    auto* back = go->AddComponent<ShapeGraphic>();
    back->SetShape(ShapeGraphic::Shape::RoundedRect);
    back->SetCornerRadius(UITheme::kCornerRadius);
    back->SetColor(kTabOff);
    // Covers the whole tab and is made before the label, so the text stays readable on top when
    // the tab is lit.
    GameObject* lit = ui::CreateStretchedUIObject("Checkmark", go->transform());
    auto* on = lit->AddComponent<ShapeGraphic>();
    on->SetShape(ShapeGraphic::Shape::RoundedRect);
    on->SetCornerRadius(UITheme::kCornerRadius);
    on->SetColor(UITheme::GoldDark);
    on->raycastTarget = false;
    UITheme::Label("Label", go->transform(), size, {}, label, 50);
    auto* toggle = go->AddComponent<ui::Toggle>();
    toggle->targetGraphic = back;
    toggle->graphic = on;
    toggle->toggleTransition = ui::Toggle::ToggleTransition::None;
    // Switched off silently and before joining the group, so neither sees a change.
    // QuestWindow::Start relies on the tab being off: turning on the first one is then a real
    // change that reaches its listener.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetGroup(group);
    return toggle;
}

GameObject* BuildQuestPage(Transform* root, QuestWindow* window) {
    GameObject* page = ui::CreateUIObject("QuestPage", root, kPanel, {});
    auto* quests = page->AddComponent<QuestContainerCtrl>();
    // This caption belongs to the window, not to the page's controller, which is why the builder
    // needs the window.
    window->liveness_text =
        UITheme::Label("Liveness", page->transform(), {220, 50}, {-370, 470}, "", 40, UITheme::Cyan);
    quests->_txtQuestPoint =
        UITheme::Label("Points", page->transform(), {220, 90}, {-370, 400}, "0", 72, UITheme::Gold);
    // Centred on the same x as the chest row, so the chests stand above the bar.
    quests->_sliderQuestPoint = Bar("PointBar", page->transform(), {680, 34}, {100, 330}, UITheme::Gold);
    GameObject* chests = MapArt::Row("BonusBoxContent", page->transform(), {700, 170}, {100, 450}, 24);
    quests->bonusBoxContent = chests->transform();
    // Spans y 280 to -780: it begins below the point bar, whose lower edge is at 313, and ends
    // inside the panel's edge at -820.
    quests->content = ScrollList("QuestList", page->transform(), {920, 1060}, {0, -250}, kSlot, 16);
    return page;
}

GameObject* BuildTitlePage(Transform* root) {
    GameObject* page = ui::CreateUIObject("TitlePage", root, kPanel, {});
    auto* titles = page->AddComponent<TitleContainerCtrl>();
    Transform* at = page->transform();
    titles->_txtPreCaption = UITheme::Label("PreCaption", at, {360, 60}, {-230, 470}, "", 44, UITheme::Cyan);
    titles->_txtCurCaption = UITheme::Label("CurCaption", at, {360, 60}, {230, 470}, "", 44, UITheme::Cyan);
    titles->_imgPreTitle = MapArt::ArtHost("PreTitle", at, {220, 220}, {-230, 300});
    titles->_imgCurTitle = MapArt::ArtHost("CurTitle", at, {220, 220}, {230, 300});
    UITheme::Label("Arrow", at, {120, 100}, {0, 300}, "→", 80, UITheme::Gold);
    titles->_txtConditionCaption =
        UITheme::Label("ConditionCaption", at, {840, 60}, {0, 140}, "", 48, UITheme::Gold);
    // This line covers y 30 to 90, and the first condition row below covers 10 to 100, so the two
    // overlap if both are filled.
    titles->_txtCondition = UITheme::Label("Condition", at, {840, 60}, {0, 60}, "", 42);
    // The area does not scroll. Four rows of 90 with gaps of 14 take 402 of the 420 available; a
    // fifth would need 506.
    GameObject* rows = ui::CreateUIObject("Conditions", at, {840, 420}, {0, -110});
    auto* grid = rows->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {840, 90};
    grid->spacing = {0, 14};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    titles->_conditionRoot = rows->transform();
    titles->_txtRewardCaption =
        UITheme::Label("RewardCaption", at, {840, 60}, {0, -360}, "", 48, UITheme::Gold);
    titles->_rewardRoot = MapArt::Row("Rewards", at, {840, 200}, {0, -490}, 30)->transform();
    titles->_btnClaim = UITheme::Button("BtnClaim", at, {420, 130}, {0, -690}, UITheme::ButtonGreen, "", 52);
    // The button is made with an empty label, and its text component is looked up so that the
    // controller can set the caption.
    titles->_txtClaim = titles->_btnClaim->GetComponentInChildren<ui::Text>();

    // The reward window over the page, shown after a claim.
    GameObject* reward = ui::CreateStretchedUIObject("TitleRewardWindow", at);
    // The reward window is the page's last child, so its backdrop and panel are drawn over
    // everything built above.
    MapArt::Backdrop(reward->transform());
    auto* window = reward->AddComponent<TitleRewardWindowCtrl>();
    Transform* box = UITheme::Panel("Panel", reward->transform(), {760, 760}, {})->transform();
    // The caption is handed to the page's controller, while the picture, rewards and close button
    // go to the reward window's own.
    titles->_txtRewardWindowCaption =
        UITheme::Label("Caption", box, {700, 90}, {0, 300}, "", 64, UITheme::Gold);
    window->_imgTitle = MapArt::ArtHost("Title", box, {240, 240}, {0, 110});
    window->_rewardRoot = MapArt::Row("Rewards", box, {700, 220}, {0, -130}, 30)->transform();
    window->_btnClose =
        UITheme::Button("BtnClose", box, {300, 120}, {0, -300}, UITheme::ButtonGreen, LocalText("OK"), 48);
    titles->_rewardWindow = window;
    // Hidden once its parts are assigned, so the page opens without it.
    reward->SetActive(false);
    return page;
}

GameObject* BuildQuestWindow() {
    GameObject* root = ui::CreateUIObject("QuestWindow");
    ui::StretchToParent(ui::RectOf(root));
    MapArt::Backdrop(root->transform());
    Transform* panel = UITheme::Panel("Panel", root->transform(), kPanel, {})->transform();
    auto* window = root->AddComponent<QuestWindow>();
    window->_txtTitle =
        UITheme::Label("Title", panel, {700, 100}, {0, 730}, "", UITheme::kTitleSize, UITheme::Gold);
    window->_btnClose = UITheme::CloseButton(panel, kPanel);
    auto* group = root->AddComponent<ui::ToggleGroup>();
    // The pages are the window's own children: a go-to hides the window by hiding the page's parent.
    GameObject* questPage = BuildQuestPage(root->transform(), window);
    GameObject* titlePage = BuildTitlePage(root->transform());
    // Matches its tab, which starts off.
    titlePage->SetActive(false);
    window->_arrToggles = {Tab("TabQuests", panel, {-225, 600}, LocalText("Quests"), group),
                           Tab("TabTitles", panel, {225, 600}, LocalText("Title page"), group)};
    // The same order as the tabs: QuestWindow::Awake links them by index, so a new page needs its
    // tab at the same position.
    window->_arrPages = {questPage, titlePage};
    return root;
}

void Register(const char* path, engine::Templates::Builder builder) {
    engine::Templates::Register(path, std::move(builder));
}

}  // namespace

void RegisterQuestTemplates() {
    Register(QuestFactory::kQuestSlot, BuildQuestSlot);
    Register(QuestFactory::kPointBonusSlot, BuildChest);
    Register(TitleFactory::kConditionSlot, BuildConditionSlot);
    // PlaceQuestWindow repeats this path as text, so both must change together.
    Register("GameWindow/QuestWindow", BuildQuestWindow);
}

void PlaceQuestWindow(const UIShell& shell) {
    // Without a UI manager there is nowhere to keep the window, so neither it nor the map button
    // is made.
    if (!shell.uiMgr) return;
    shell.uiMgr->questWindow = PlaceWindow<QuestWindow>("GameWindow/QuestWindow", shell);
    ui::Button* button = AddMapEntrance(MapRightEntrances(shell), "QuestEnterance", LocalText("Quests"),
                                        UITheme::PaletteOf(5));
    // The window is already placed by now; without an entrance it merely has no button on the map.
    if (!button) return;
    // A drawn scroll of tasks: a parchment with three lines and a gold star.
    ShapeGraphic* parchment =
        UITheme::Panel("Icon", button->transform(), {76, 90}, {-6, 4}, {0.96f, 0.91f, 0.78f, 1});
    parchment->raycastTarget = false;
    Transform* art = parchment->transform();
    for (int line = 0; line < 3; ++line) {
        // The lines sit at y 24, 4 and -16, 20 apart, inside the 90-high parchment.
        GameObject* bar = ui::CreateUIObject("Line", art, {44, 8}, {0, 24.0f - 20.0f * line});
        auto* shape = bar->AddComponent<ShapeGraphic>();
        shape->SetColor(UITheme::GoldDark);
        shape->raycastTarget = false;
    }
    // A child of the button, not of the parchment, and made after it, so the star is drawn over
    // the parchment's lower right corner.
    GameObject* star = ui::CreateUIObject("Star", button->transform(), {52, 52}, {30, -30});
    UITheme::Shape("Art", star->transform(), ShapeGraphic::Shape::Star, UITheme::Gold);
    // Its parts are set before it wakes.
    GameObject* go = button->gameObject();
    // A component added to an active object would wake at once, before its button is assigned;
    // switching the object off delays that until SetActive(true).
    go->SetActive(false);
    auto* entrance = go->AddComponent<QuestEnterance>();
    entrance->button = button;
    // The red point is optional: if the button has no child of that name, the field stays unset.
    if (Transform* mark = button->transform()->Find("RedPoint")) entrance->redPoint = mark->gameObject();
    go->SetActive(true);
}
