/*
 * Builds the map's popup windows and the small items shown in them, and registers a builder for
 * each template path. A window builder lets MakeWindowFrame create the root, the panel and the
 * popup component, fills the panel with labels, rows and buttons, and stores in the popup what it
 * must reach at run time. Texts known in advance are set here, while labels created empty are left
 * for the popup. Rows for rewards and tasks also stay empty, and two windows carry a hidden
 * template object to fill them from. Positions are offsets from the centre of the parent.
 */
#include <memory>
#include <string>

#include "core/LocalizationManager.h"
#include "economy/counters/BonusItemCtrl.h"
#include "economy/counters/GameItemSlot.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "map/popups/AIBossStageWindow.h"
#include "map/popups/PWBoxReward.h"
#include "map/popups/PWNormalStage.h"
#include "map/popups/PWTreasure.h"
#include "map/popups/PWTreasureBox.h"
#include "map/popups/PWTreasureReport.h"
#include "map/popups/normalThreeStarStageWindow.h"
#include "map/templates/MapArt.h"
#include "map/templates/MapTemplatePaths.h"
#include "map/templates/MapTemplates.h"
#include "stages/templates/StageArt.h"
#include "stages/windows/stageTaskSlot.h"
#include "ui/UITheme.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::ShapeGraphic;

namespace {

const Vector2 kWideButton{460, 150};
const Vector2 kHalfButton{380, 140};
constexpr float kCloseSize = 120;

using Frame = UITheme::WindowFrame;

// The round close button in the panel's upper right corner.
engine::ui::Button* CloseButton(const Frame& frame) {
    // Keeps 24 between the button and the panel's edges. For a 940 by 1240 panel this gives x =
    // 470 - 60 - 24 = 386 and y = 620 - 60 - 24 = 536.
    const Vector2 at{frame.size.x / 2 - kCloseSize / 2 - 24, frame.size.y / 2 - kCloseSize / 2 - 24};
    engine::ui::Button* button =
        UITheme::Button("BtnClose", frame.panel, {kCloseSize, kCloseSize}, at, UITheme::Red, "×", 64);
    // A corner radius of half the size turns the square into a circle. The result isn't tested for
    // null, so the button's own object must carry the ShapeGraphic.
    button->GetComponent<ShapeGraphic>()->SetCornerRadius(kCloseSize / 2);
    return button;
}

engine::ui::Text* ButtonLabel(engine::ui::Button* button) {
    // Finds the label that UITheme::Button put below the button, so that a popup can set its text
    // later. The argument true includes inactive children in the search.
    return button->GetComponentInChildren<engine::ui::Text>(true);
}

engine::ui::Text* Title(const Frame& frame, const std::string& key, float y) {
    // The label is 260 narrower than the panel, 680 for a 940 window. The key is resolved while
    // the window is being built, so a text set here doesn't follow a later change of language on
    // its own.
    return UITheme::Label("Title", frame.panel, {frame.size.x - 260, 110}, {0, y}, LocalText(key),
                          UITheme::kTitleSize, UITheme::Gold);
}

engine::ui::Text* Caption(const Frame& frame, const std::string& key, float y) {
    return UITheme::Label("Caption", frame.panel, {frame.size.x - 80, 70}, {0, y}, LocalText(key), 44,
                          UITheme::Cyan);
}

// A chest picture of a colour: a body with a gold band and rim.
GameObject* Chest(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                  const Color& body) {
    // Band and lock are derived from the size, so one method serves chests of different
    // dimensions. For 180 by 150 the band is 21 high and 12 above the centre, and the lock 32.4
    // wide and 3 above it.
    GameObject* chest = engine::ui::CreateUIObject(name, parent, size, position);
    auto* box = UITheme::Shape("Box", chest->transform(), ShapeGraphic::Shape::RoundedRect, body);
    box->SetBorderWidth(6);
    box->SetBorderColor(UITheme::Gold);
    GameObject* band =
        engine::ui::CreateUIObject("Band", chest->transform(), {size.x, size.y * 0.14f}, {0, size.y * 0.08f});
    auto* shape = band->AddComponent<ShapeGraphic>();
    shape->SetColor(UITheme::Gold);
    shape->raycastTarget = false;
    // Both sides of the lock come from the width; using the height for one of them would stretch
    // the disc into an oval.
    GameObject* lock = engine::ui::CreateUIObject("Lock", chest->transform(),
                                                  {size.x * 0.18f, size.x * 0.18f}, {0, size.y * 0.02f});
    auto* disc = lock->AddComponent<ShapeGraphic>();
    disc->SetShape(ShapeGraphic::Shape::Disc);
    disc->SetColor(UITheme::GoldDark);
    disc->raycastTarget = false;
    return chest;
}

GameObject* BuildBonusItem() {
    GameObject* root = engine::ui::CreateUIObject("BonusItem", nullptr, {170, 200});
    UITheme::Panel("Back", root->transform(), {170, 200}, {}, {0.16f, 0.26f, 0.45f, 1});
    auto* view = root->AddComponent<BonusItemCtrl>();
    view->_imgIcon = MapArt::ArtHost("Icon", root->transform(), {112, 112}, {0, 22});
    view->_text = UITheme::Label("Amount", root->transform(), {160, 60}, {0, -66}, "", 42, UITheme::Gold);
    // The 64 wide mark sits on the upper right corner and sticks out slightly: its right edge is
    // at 90 against the tile's 85, its top at 102 against 100.
    view->_goComplete = MapArt::DoneMark("Complete", root->transform(), 64, {58, 70});
    view->_goComplete->SetActive(false);
    return root;
}

GameObject* BuildItemSlot() {
    // Used in two ways: registered as a template of its own, and called by BuildRewardsWindow for
    // that window's slot template. A change here shows in both.
    GameObject* root = engine::ui::CreateUIObject("GameItemSlot", nullptr, {210, 250});
    auto* slot = root->AddComponent<GameItemSlot>();
    slot->Color_Object =
        UITheme::Panel("Color_Object", root->transform(), {210, 250}, {}, {0.16f, 0.26f, 0.45f, 1})
            ->gameObject();
    GameObject* light = engine::ui::CreateUIObject("Light", root->transform(), {230, 230}, {0, 20});
    UITheme::Shape("Glow", light->transform(), ShapeGraphic::Shape::Disc, {1, 0.85f, 0.3f, 0.15f});
    // Light, red bag and hook start hidden, so a new slot is a plain tile with an icon and an
    // empty count. The light is 230 wide on a 210 tile, which lets its glow show past the edges.
    light->SetActive(false);
    slot->go_light = light;
    GameObject* redBag = engine::ui::CreateUIObject("RedBag", root->transform(), {180, 220}, {});
    redBag->AddComponent<engine::ui::Image>()->SetColor(UITheme::Red);
    redBag->SetActive(false);
    slot->go_redBag = redBag;
    // The icon is wrapped in a holder, so hiding go_image removes the picture as a whole, whatever
    // lies below it.
    GameObject* image = engine::ui::CreateUIObject("Image", root->transform(), {150, 150}, {0, 30});
    slot->go_image = image;
    slot->img_icon = MapArt::ArtHost("Icon", image->transform(), {140, 140}, {});
    GameObject* countBack = engine::ui::CreateUIObject("TextBG", root->transform(), {180, 64}, {0, -82});
    // Lies at the same centre as the count and is created before it, so it darkens the ground
    // behind the digits.
    slot->textBG_Image = countBack->AddComponent<engine::ui::Image>();
    slot->textBG_Image->SetColor({0, 0, 0, 0.35f});
    slot->textBG_Image->raycastTarget = false;
    slot->text_count =
        UITheme::Label("Count", root->transform(), {200, 64}, {0, -82}, "", 42, engine::Color::white);
    slot->go_hook = MapArt::DoneMark("Hook", root->transform(), 64, {64, 86});
    slot->go_hook->SetActive(false);
    return root;
}

GameObject* BuildNormalStage() {
    // MakeWindowFrame takes the pointer by reference, works out the component type from it and
    // sets it, so popup must not be used before that call.
    PWNormalStage* popup = nullptr;
    Frame frame = UITheme::MakeWindowFrame("PopupWindowNormalStage", {940, 1240}, popup);
    UITheme::Label("Stage", frame.panel, {600, 70}, {0, 520}, LocalText("Stage"), 48, UITheme::Cyan);
    popup->_title = UITheme::Label("Title", frame.panel, {600, 140}, {0, 420}, "", 120, UITheme::Gold);
    popup->_title->SetFontStyle(engine::ui::FontStyle::Bold);
    Caption(frame, "Stage rewards", 270);
    // The row is left empty; the popup gets its transform as the parent for the reward items. The
    // same goes for the all-combo row below.
    popup->bonusContainer = MapArt::Row("BonusContainer", frame.panel, {860, 210}, {0, 140}, 28)->transform();
    Caption(frame, "All-combo rewards", -20);
    popup->pellarContainer =
        MapArt::Row("PellarContainer", frame.panel, {860, 210}, {0, -150}, 28)->transform();
    engine::ui::Button* start =
        UITheme::Button("BtnStart", frame.panel, kWideButton, {0, -440}, UITheme::ButtonGreen, "", 56);
    // The start button is created without a text, and its label is given to the popup, which has
    // to fill it.
    popup->into_text = ButtonLabel(start);
    UITheme::Label("Cost", frame.panel, {460, 50}, {0, -545}, LocalText("Costs one energy"), 36,
                   {0.8f, 0.85f, 0.95f, 1});
    // The order matters to code that tells buttons apart by index: start is 0 and close is 1, as
    // in the other windows with a start button.
    popup->_btnList = {start, CloseButton(frame)};
    return frame.root;
}

// The pre-duel popup: the opponent's picture and name, the stage number, the node's stars.
GameObject* BuildAIBossStage() {
    // The start label comes from a fixed key here, unlike in BuildNormalStage, while title, name
    // and picture are left for the popup to fill.
    AIBossStageWindow* popup = nullptr;
    Frame frame = UITheme::MakeWindowFrame("AIBossStageWindow", {940, 1120}, popup);
    popup->_title =
        UITheme::Label("Title", frame.panel, {700, 110}, {0, 440}, "", UITheme::kTitleSize, UITheme::Gold);
    popup->_title->SetFontStyle(engine::ui::FontStyle::Bold);
    // The frame is 340 and the picture 310, so 15 show on each side, 8 of them the red border.
    ShapeGraphic* border = UITheme::Panel("IconFrame", frame.panel, {340, 340}, {0, 190}, UITheme::NavyDeep);
    border->SetBorderColor(UITheme::Red);
    border->SetBorderWidth(8);
    GameObject* icon = engine::ui::CreateUIObject("image_Icon", frame.panel, {310, 310}, {0, 190});
    popup->image_Icon = icon->AddComponent<engine::ui::Image>();
    popup->image_Icon->raycastTarget = false;
    popup->text_Name = UITheme::Label("text_Name", frame.panel, {760, 90}, {0, -30}, "", 60);
    GameObject* stars = MapArt::Row("Stars", frame.panel, {420, 110}, {0, -150}, 20);
    for (int i = 0; i < 3; ++i) {
        GameObject* place =
            MapArt::Star("Place" + std::to_string(i + 1), stars->transform(), 100, {}, UITheme::Grey);
        // Nested in its place with no offset: hiding the lit star uncovers the grey one, and the
        // row's own children stay the same.
        GameObject* lit = MapArt::Star("Star", place->transform(), 100, {}, UITheme::Gold);
        lit->SetActive(false);
        popup->starList.emplace_back(lit);
    }
    engine::ui::Button* start = UITheme::Button("BtnStart", frame.panel, kWideButton, {0, -380},
                                                UITheme::ButtonGreen, LocalText("ai_popup_start"), 56);
    popup->_btnList = {start, CloseButton(frame)};
    return frame.root;
}

GameObject* BuildTreasureWindow(const std::string& name, const std::string& titleKey) {
    // The treasure and the boss window share this builder and the PWTreasure component; just the
    // object name and the title key differ.
    PWTreasure* popup = nullptr;
    Frame frame = UITheme::MakeWindowFrame(name, {940, 860}, popup);
    Title(frame, titleKey, 310);
    Caption(frame, "Treasure stars", 200);
    for (int i = 0; i < 3; ++i) {
        // Gives the three columns x = -280, 0 and 280. Base, chest, needed stars and done mark all
        // use this x, so a column moves as one.
        const float x = (static_cast<float>(i) - 1) * 280;
        // The base is 26 high at y = 2, so its top is at 15. The chest below is 150 high at y = 90
        // and its bottom is at 15 too, so it stands right on the base; move the two together.
        GameObject* base =
            engine::ui::CreateUIObject("BoxBase" + std::to_string(i + 1), frame.panel, {230, 26}, {x, 2});
        auto* image = base->AddComponent<engine::ui::Image>();
        image->SetColor({0.05f, 0.09f, 0.18f, 1});
        image->raycastTarget = false;
        popup->_imageBoxBase.emplace_back(image);
        Chest("Chest" + std::to_string(i + 1), frame.panel, {190, 150}, {x, 90},
              i == 2 ? Color{0.75f, 0.6f, 0.15f, 1} : Color{0.55f, 0.33f, 0.16f, 1});
        // The stars the chest needs.
        GameObject* needs = MapArt::Row("Needs" + std::to_string(i + 1), frame.panel, {240, 60}, {x, -50}, 2);
        // Chest i needs i + 1 stars, so the loop draws 1, 2 and 3 from left to right. These stars
        // show the price and aren't kept by the popup, so they don't change with progress.
        for (int k = 0; k <= i; ++k)
            MapArt::Star("Star", needs->transform(), 52, {}, UITheme::Gold);
        GameObject* done = MapArt::DoneMark("Done" + std::to_string(i + 1), frame.panel, 76, {x + 70, 140});
        done->SetActive(false);
        // Bases and flags are added in the same pass, so the same index in _imageBoxBase and
        // _goDoneFlags means the same chest.
        popup->_goDoneFlags.emplace_back(done);
    }
    engine::ui::Button* start =
        UITheme::Button("BtnStart", frame.panel, kWideButton, {0, -260}, UITheme::ButtonGreen, "", 56);
    // The start button is stored twice, by name and as the first entry of the list; both point to
    // the same object.
    popup->start_btn = start;
    popup->_btnList = {start, CloseButton(frame)};
    return frame.root;
}

// The report's stars: the animator's "Star" lights that many of them, and picks the title.
std::shared_ptr<engine::AnimatorController> ReportStars() {
    auto controller = std::make_shared<engine::AnimatorController>("TreasureReport");
    controller->AddParameter("Star", engine::AnimatorControllerParameterType::Int);
    // One state for each result from 0 to 3. With "Star" at 2, the first two stars turn gold, the
    // third stays grey and the win title shows. A value outside the range matches no transition
    // and leaves the report as it was.
    for (int stars = 0; stars <= 3; ++stars) {
        controller->AddState("Star" + std::to_string(stars)).OnEnter([stars](engine::Animator& animator) {
            // The paths start at the window's root, where the animator sits. "Panel",
            // "Stars/Star1" to "Stars/Star3", "LoseTitle" and "WinTitle" have to keep these names.
            engine::Transform* panel = animator.transform()->Find("Panel");
            if (!panel) return;
            for (int i = 0; i < 3; ++i) {
                if (engine::Transform* star = panel->Find("Stars/Star" + std::to_string(i + 1)))
                    star->GetComponent<ShapeGraphic>()->SetColor(i < stars ? UITheme::Gold : UITheme::Grey);
            }
            if (engine::Transform* lose = panel->Find("LoseTitle")) lose->gameObject()->SetActive(stars == 0);
            if (engine::Transform* win = panel->Find("WinTitle")) win->gameObject()->SetActive(stars > 0);
        });
        // From any state, so the result may change in whichever direction. The parameter keeps its
        // value, and without the ban on self transitions the same state would be entered again.
        controller->AddAnyStateTransition("Star" + std::to_string(stars))
            .Equals("Star", stars)
            .CanTransitionToSelf(false);
    }
    // Until "Star" is set, the report shows the lose title and three grey stars.
    controller->SetDefaultState("Star0");
    return controller;
}

// Quit and play-again buttons side by side; their labels are the popup's texts.
std::pair<engine::ui::Button*, engine::ui::Button*> QuitAndAgain(engine::Transform* parent, float y) {
    // At 380 wide and centred 210 to each side, the buttons leave a gap of 40 and take 800 in all.
    // Quit comes first in the pair; the callers unpack it in that order and store both in _btnList
    // the same way.
    engine::ui::Button* quit =
        UITheme::Button("BtnQuit", parent, kHalfButton, {-210, y}, UITheme::Red, "", 52);
    engine::ui::Button* again =
        UITheme::Button("BtnPlayAgain", parent, kHalfButton, {210, y}, UITheme::ButtonGreen, "", 52);
    return {quit, again};
}

GameObject* BuildTreasureReport() {
    PWTreasureReport* popup = nullptr;
    Frame frame = UITheme::MakeWindowFrame("TreasureReport", {940, 900}, popup);
    // Both titles lie at the same spot and the animator shows one of them. The popup gets just the
    // lose title, since the win title has a fixed text.
    popup->loseTitle_text =
        UITheme::Label("LoseTitle", frame.panel, {700, 110}, {0, 320}, "", UITheme::kTitleSize, UITheme::Red);
    UITheme::Label("WinTitle", frame.panel, {700, 110}, {0, 320}, LocalText("Stage cleared"),
                   UITheme::kTitleSize, UITheme::Gold)
        ->gameObject()
        ->SetActive(false);
    GameObject* stars = MapArt::Row("Stars", frame.panel, {700, 170}, {0, 130}, 30);
    for (int i = 0; i < 3; ++i)
        MapArt::Star("Star" + std::to_string(i + 1), stars->transform(), 150, {}, UITheme::Grey);
    popup->boxContainer =
        engine::ui::CreateUIObject("BoxContainer", frame.panel, {800, 160}, {0, -60})->transform();
    GameObject* buttons = engine::ui::CreateUIObject("BtnContainer", frame.panel, {900, 160}, {0, -300});
    // The height is 0 because the container already carries the offset of -300.
    auto [quit, again] = QuitAndAgain(buttons->transform(), 0);
    popup->close_text = ButtonLabel(quit);
    popup->playagain_text = ButtonLabel(again);
    popup->_btnList = {quit, again};
    // Hides both buttons at once; the popup brings them up through btnContainer. The labels were
    // fetched before this step.
    buttons->SetActive(false);
    popup->btnContainer = buttons;
    popup->anim = frame.root->AddComponent<engine::Animator>();
    // Set after titles and stars have been built, so the first state finds them in place.
    popup->anim->SetRuntimeAnimatorController(ReportStars());
    return frame.root;
}

GameObject* BuildBox() {
    PWTreasureBox* popup = nullptr;
    Frame frame = UITheme::MakeWindowFrame("Box", {960, 1200}, popup);
    Title(frame, "Treasure chests", 500);
    // Colours and names belong together by index, and the loop below counts to six: a new kind of
    // chest needs an entry in both arrays and a higher limit.
    const Color bodies[] = {{0.72f, 0.42f, 0.2f, 1}, {0.62f, 0.66f, 0.72f, 1}, {0.85f, 0.66f, 0.12f, 1},
                            {0.5f, 0.72f, 0.78f, 1}, {0.25f, 0.8f, 0.9f, 1},   {0.55f, 0.35f, 0.85f, 1}};
    const char* names[] = {"Copper", "Silver", "Gold", "Platinum", "Diamond", "Star"};
    GameObject* chests = MapArt::Row("Chests", frame.panel, {880, 190}, {0, 310}, 24);
    for (int i = 0; i < 6; ++i) {
        GameObject* chest = Chest(names[i], chests->transform(), {180, 150}, {}, bodies[i]);
        // All six are built and hidden, and _arrBoxes keeps the order of the names, from Copper at
        // 0 to Star at 5. The popup activates the ones it wants to show.
        chest->SetActive(false);
        popup->_arrBoxes.emplace_back(chest);
    }
    popup->open_Text = UITheme::Label("OpenText", frame.panel, {800, 70}, {0, 170}, "", 44, UITheme::Cyan);
    popup->_bonusContainer = MapArt::Row("BonusContainer", frame.panel, {880, 210}, {0, 10}, 24)->transform();
    // Kept in a field of its own and not in _btnList, so code that walks the list doesn't reach
    // this button.
    popup->_btnTripleReward = UITheme::Button("BtnTripleReward", frame.panel, kWideButton, {0, -220},
                                              UITheme::Gold, LocalText("Triple reward"), 52);
    // Placed straight on the panel, so these two are visible from the start, unlike those of the
    // report.
    auto [quit, again] = QuitAndAgain(frame.panel, -440);
    popup->close_text = ButtonLabel(quit);
    popup->playagain_text = ButtonLabel(again);
    popup->_btnList = {quit, again};
    popup->anim = frame.root->AddComponent<engine::Animator>();
    return frame.root;
}

GameObject* BuildRewardsWindow() {
    PWBoxReward* popup = nullptr;
    Frame frame = UITheme::MakeWindowFrame("RewardsWindow", {940, 940}, popup);
    Title(frame, "Rewards", 360);
    GameObject* content = engine::ui::CreateUIObject("Content", frame.panel, {860, 540}, {0, 20});
    auto* grid = content->AddComponent<engine::ui::GridLayoutGroup>();
    // The cell has the size of an item slot, 210 by 250. Three columns take 3 * 210 + 2 * 20 = 670
    // of the 860 width, while a fourth would need 900; two rows take 520 of the 540 height. Six
    // rewards fill the area.
    grid->cellSize = {210, 250};
    grid->spacing = {20, 20};
    grid->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    popup->content = content->transform();
    GameObject* slot = BuildItemSlot();
    // The template is parked on the window's root and not in Content, where it would be one of the
    // grid's children. It is inactive and belongs to the window, so it goes when the window goes.
    // The false keeps its local placement instead of its world position.
    slot->transform()->SetParent(frame.root->transform(), false);
    slot->SetActive(false);
    popup->slotTemplate = slot;
    // This window has no round close button; the wide one is its single way out in _btnList, and
    // the popup supplies its text.
    engine::ui::Button* close =
        UITheme::Button("BtnClose", frame.panel, kWideButton, {0, -350}, UITheme::ButtonGreen, "", 52);
    popup->close_text = ButtonLabel(close);
    popup->_btnList = {close};
    return frame.root;
}

// A task row of the three-star pre-stage window: the star place (gold once earned) and the task text.
GameObject* BuildTaskRow(engine::Transform* parent) {
    // The star place spans x = -312 to -248 and the text -230 to 310, which leaves a gap of 18
    // within the 640 wide row. A wider text has to be shifted to the right as well.
    GameObject* root = engine::ui::CreateUIObject("stageTaskSlot", parent, {640, 70});
    auto* row = root->AddComponent<stageTaskSlot>();
    GameObject* place = engine::ui::CreateUIObject("StarPlace", root->transform(), {64, 64}, {-280, 0});
    row->img_star = place->AddComponent<engine::ui::Image>();
    // The image exists for the component's img_star field and is transparent, so what one sees are
    // the star shapes below it.
    row->img_star->SetColor({1, 1, 1, 0});
    row->img_star->raycastTarget = false;
    MapArt::Star("Place", place->transform(), 60, {}, {0.2f, 0.24f, 0.32f, 1});
    row->star = MapArt::Star("Star", place->transform(), 60, {}, UITheme::Gold);
    row->star->SetActive(false);
    row->text_msg = UITheme::Label("text_msg", root->transform(), {540, 70}, {40, 0}, "", 40);
    row->text_msg->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    return root;
}

GameObject* BuildNormalThreeStarStageWindow() {
    normalThreeStarStageWindow* popup = nullptr;
    Frame frame = UITheme::MakeWindowFrame("normalThreeStarStageWindow", {960, 1560}, popup);
    popup->_title = UITheme::Label("Title", frame.panel, {700, 110}, {0, 690}, "", 80, UITheme::Gold);
    popup->_title->SetFontStyle(engine::ui::FontStyle::Bold);
    Caption(frame, "Stage rewards", 580);
    popup->bonusContainer = MapArt::Row("BonusContainer", frame.panel, {880, 200}, {0, 460}, 28)->transform();
    Caption(frame, "All-combo rewards", 330);
    popup->pellarContainer =
        MapArt::Row("PellarContainer", frame.panel, {880, 200}, {0, 210}, 28)->transform();
    Caption(frame, "Star tasks", 80);
    GameObject* tasks = engine::ui::CreateUIObject("TaskList", frame.panel, {800, 300}, {0, -60});
    auto* column = tasks->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->spacing = 14;
    // The layout leaves the rows at their own 640 by 70 and adds no extra space between them.
    // Three rows with two gaps of 14 take 238 of the 300 high list.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    popup->TaskList = tasks->transform();
    // Kept under the window's root and inactive, so that the task list doesn't lay out the
    // template as a row.
    GameObject* row = BuildTaskRow(frame.root->transform());
    row->SetActive(false);
    popup->stageTaskSlot = row;

    Caption(frame, "Reward box", -250);
    popup->BoxReward_Transform =
        MapArt::Row("BoxReward_Transform", frame.panel, {600, 150}, {-110, -380}, 14)->transform();
    // The rewards row spans x = -410 to 190, which leaves the right side of the panel for the box
    // at 340. The popup keeps what RewardBox returns as the handle for the box's animation.
    popup->ShowBox_Anim = StageArt::RewardBox(frame.panel, {340, -380});

    engine::ui::Button* start = UITheme::Button("BtnStart", frame.panel, kWideButton, {0, -620},
                                                UITheme::ButtonGreen, LocalText("Start"), 56);
    UITheme::Label("Cost", frame.panel, {460, 50}, {0, -725}, LocalText("Costs one energy"), 36,
                   {0.8f, 0.85f, 0.95f, 1});
    popup->_btnList = {start, CloseButton(frame)};
    return frame.root;
}

}  // namespace

void RegisterPopupTemplates() {
    // Makes the local builders available under their paths, so it has to run before one of these
    // popups is requested. The treasure and the boss window go through lambdas, which supply the
    // name and title key for their common builder.
    engine::Templates::Register(MapTemplatePaths::BonusItem, BuildBonusItem);
    engine::Templates::Register(MapTemplatePaths::ItemSlot, BuildItemSlot);
    engine::Templates::Register(MapTemplatePaths::PopupWindowNormalStage, BuildNormalStage);
    engine::Templates::Register(MapTemplatePaths::AIBossStageWindow, BuildAIBossStage);
    engine::Templates::Register(MapTemplatePaths::PWTreasureWindow,
                                [] { return BuildTreasureWindow("PWTreasureWindow", "Treasure stage"); });
    engine::Templates::Register(MapTemplatePaths::PWBossWindow,
                                [] { return BuildTreasureWindow("PWBossWindow", "Boss stage"); });
    engine::Templates::Register(MapTemplatePaths::TreasureReport, BuildTreasureReport);
    engine::Templates::Register(MapTemplatePaths::Box, BuildBox);
    engine::Templates::Register(MapTemplatePaths::RewardsWindow, BuildRewardsWindow);
    engine::Templates::Register(MapTemplatePaths::NormalThreeStarStageWindow,
                                BuildNormalThreeStarStageWindow);
}
