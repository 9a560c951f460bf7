/*
 * Assembles the windows of the dice gambles in code and registers their builders by template name.
 * Each builder makes a window frame, adds the window component to its root, then creates the
 * children and stores them in that component's fields, which is how the window later finds them.
 * The sub-panels get references back to the window, and the win and loss frames share one counter.
 * Panels that appear later are built complete and then deactivated. ResultPanel and FinalPanel
 * hold the parts common to the paired win and loss panels.
 */
#include "rewards/dice/DiceTemplates.h"

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "rewards/dice/DiceArt.h"
#include "rewards/dice/GuessDiceWindow.h"
#include "rewards/dice/ItemDiceTemplates.h"
#include "rewards/dice/StartDiceWindow.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::ShapeGraphic;

namespace {

const Vector2 kWindow{1000, 1720};

// A panel over the dice with the throw's three dice and its result.
template <typename T>
T* ResultPanel(const char* name, engine::Transform* parent, const std::string& title,
               const engine::Color& tint) {
    // T needs imgList and imgDesc. The tint, used for border and title, is what tells the win
    // panel from the loss panel; the callers add the buttons and links.
    ShapeGraphic* panel = UITheme::Panel(name, parent, {900, 700}, {0, -60}, UITheme::Navy);
    panel->SetBorderColor(tint);
    auto* frame = panel->gameObject()->AddComponent<T>();
    UITheme::Label("Title", panel->transform(), {800, 110}, {0, 250}, title, UITheme::kTitleSize, tint);
    // Order matters: Show puts faces[i] on imgList[i], here at x = -180, 0 and 180.
    for (int i = 0; i < 3; ++i)
        frame->imgList.emplace_back(DiceArt::Die("Dice" + std::to_string(i + 1), panel->transform(), 140,
                                                 {(static_cast<float>(i) - 1) * 180, 70}));
    frame->imgDesc = UITheme::Label("Desc", panel->transform(), {600, 80}, {0, -60}, "", 56, UITheme::Gold);
    // Has to stay inactive until a throw is decided: the win and loss frames book a result in the
    // counter each time they are enabled, so one showing must stand for one throw.
    panel->gameObject()->SetActive(false);
    return frame;
}

// The closing panel of a whole challenge, with a fixed text and one button. T needs
// guessDiceWindow and btnClose; the button's handler, set in T's Awake, closes the window through
// that reference.
template <typename T>
T* FinalPanel(const char* name, engine::Transform* parent, const std::string& text, const engine::Color& tint,
              GuessDiceWindow* window) {
    ShapeGraphic* panel = UITheme::Panel(name, parent, {860, 560}, {0, -60}, UITheme::NavyDeep);
    panel->SetBorderColor(tint);
    auto* frame = panel->gameObject()->AddComponent<T>();
    frame->guessDiceWindow = window;
    UITheme::Label("Text", panel->transform(), {780, 200}, {0, 100}, text, UITheme::kTitleSize, tint);
    frame->btnClose = UITheme::Button("BtnClose", panel->transform(), {420, 140}, {0, -150},
                                      UITheme::ButtonGreen, LocalText("OK"));
    // Inactive for the same reason as the result panels: enabling it writes the outcome into the
    // window's isWin.
    panel->gameObject()->SetActive(false);
    return frame;
}

GameObject* BuildGuessDiceWindow() {
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("GuessDiceWindow", kWindow);
    GameObject* root = frame.root;
    auto* window = root->AddComponent<GuessDiceWindow>();
    window->cg = frame.group;
    engine::Transform* at = frame.panel;
    UITheme::Label("Title", at, {800, 110}, {0, 770}, LocalText("Guess dice"), UITheme::kTitleSize,
                   UITheme::Gold);

    // The record of the last throws.
    ShapeGraphic* record = UITheme::Panel("Record", at, {920, 330}, {0, 520}, UITheme::NavyDeep);
    auto* records = record->gameObject()->AddComponent<GDW_RecordFrame>();
    UITheme::Label("Caption", record->transform(), {300, 50}, {-290, 130}, LocalText("Record"), 40,
                   UITheme::Cyan);
    // The row to copy is made in place and switched off. It is a child of the record panel and not
    // of the container, because a rebuild destroys all the container's children and would take the
    // row with it.
    records->slotPrefab = DiceArt::RecordSlot(record->transform());
    records->slotPrefab->SetActive(false);
    // At 250 high the list holds three rows of 64 with gaps of 6, 204 in all; a fourth would need
    // 274.
    records->container = DiceArt::RecordList(record->transform(), {900, 250}, {0, -30});
    window->go_record = record->gameObject();

    // An empty mount as large as the dice templates' root, 640 x 420.
    window->diceParent = engine::ui::CreateUIObject("Dice", at, {640, 420}, {0, 130})->transform();

    // The chances left, one dot per throw.
    GameObject* count = engine::ui::CreateUIObject("CountFrame", at, {900, 80}, {0, -130});
    auto* counter = count->AddComponent<GDW_CountFrame>();
    counter->text_surplusCount = UITheme::Label("Text", count->transform(), {420, 70}, {-170, 0}, "", 44);
    // Dots at x = 150, 230 and 310. The counter colours them by index, so the first dot belongs to
    // the first throw: green for a win, red for a loss, grey while open.
    for (int i = 0; i < 3; ++i) {
        GameObject* dot = engine::ui::CreateUIObject("Dot" + std::to_string(i + 1), count->transform(),
                                                     {56, 56}, {150 + 80 * static_cast<float>(i), 0});
        auto* image = dot->AddComponent<engine::ui::Image>();
        image->SetColor(UITheme::Grey);
        image->raycastTarget = false;
        UITheme::Shape("Ring", dot->transform(), ShapeGraphic::Shape::Ring, engine::Color::white);
        counter->toggleList.emplace_back(image);
    }
    window->countFrame = counter;

    // The bets and the throw button.
    GameObject* operate = engine::ui::CreateUIObject("OperateFrame", at, {940, 520}, {0, -470});
    auto* group = operate->AddComponent<engine::ui::ToggleGroup>();
    // Lets the player take a bet back, so the group may have no toggle on at all.
    group->allowSwitchOff = true;
    window->toggleGroup = group;
    // The toggles are added in the order of StakeType: Min 0, Max 1, Leopard 2. The ranges on the
    // cards repeat the rule in DiceRules, where a total of 10 is still Min and 11 is Max, and must
    // change along with it.
    window->toggles.emplace_back(DiceArt::BetToggle("Min", operate->transform(), {290, 220}, {-310, 120},
                                                    LocalText("dice Min"), "3-10", group));
    window->toggles.emplace_back(DiceArt::BetToggle("Max", operate->transform(), {290, 220}, {0, 120},
                                                    LocalText("dice Max"), "11-18", group));
    window->toggles.emplace_back(DiceArt::BetToggle("Leopard", operate->transform(), {290, 220}, {310, 120},
                                                    LocalText("dice Leopard"), "x4", group));
    window->btnBegin = UITheme::Button("BtnBegin", operate->transform(), {520, 150}, {0, -140},
                                       UITheme::ButtonGreen, LocalText("click throw"), 56);
    window->go_operateFrame = operate;
    window->btnClose = UITheme::CloseButton(at, kWindow);

    // The result panel at once, then the win or loss frame.
    GDW_Result* result = nullptr;
    {
        ShapeGraphic* panel = UITheme::Panel("Result", at, {700, 260}, {0, -160}, UITheme::NavyDeep);
        result = panel->gameObject()->AddComponent<GDW_Result>();
        // The three captions lie on the same spot and GDW_Result::Show leaves on the one whose
        // index equals the StakeType value. Reordering these keys would announce the wrong result.
        for (const char* key : {"dice Min", "dice Max", "dice Leopard"})
            result->descSpriteList.emplace_back(UITheme::Label(key, panel->transform(), {600, 120}, {0, 40},
                                                               LocalText(key), 80, UITheme::Gold)
                                                    ->gameObject());
        result->btnClose = UITheme::Button("BtnClose", panel->transform(), {300, 90}, {0, -70}, UITheme::Grey,
                                           LocalText("Click to close"), 36);
        result->guessDiceWindow = window;
        panel->gameObject()->SetActive(false);
    }
    window->resultFrame = result;

    auto* win = ResultPanel<GDW_WinFrame>("WinFrame", at, LocalText("dice win"), UITheme::Green);
    // The same counter goes to the loss frame below, so wins and losses add up in one list across
    // the throws.
    win->countFrame = counter;
    win->guessDiceWindow = window;
    win->go_Continue = UITheme::Button("BtnContinue", win->transform(), {380, 130}, {-200, -230},
                                       UITheme::ButtonGreen, LocalText("Continue"), 48);
    // Shown only once two wins are reached. It does not close the window itself but opens
    // DiceWinFrame, whose button does.
    win->go_Close = UITheme::Button("BtnClose", win->transform(), {380, 130}, {200, -230}, UITheme::Gold,
                                    LocalText("Collect"), 48);
    window->winFrame = win;

    auto* fail = ResultPanel<GDW_FailFrame>("FailFrame", at, LocalText("dice lose"), UITheme::Red);
    fail->countFrame = counter;
    fail->guessDiceWindow = window;
    fail->go_countinue = UITheme::Button("BtnContinue", fail->transform(), {380, 130}, {-200, -230},
                                         UITheme::ButtonGreen, LocalText("Continue"), 48);
    // The frame shows either this button or Continue, depending on whether two wins are still
    // possible; this one leads on to DiceFailWindow.
    fail->go_close = UITheme::Button("BtnClose", fail->transform(), {380, 130}, {200, -230}, UITheme::Red,
                                     LocalText("Quit"), 48);
    window->failFrame = fail;

    // Centred 84 in from the left and top edges, at (-416, 776); with a half size of 60 that
    // leaves a margin of 24.
    window->btnRules = UITheme::Button("BtnRules", at, {120, 120}, {-kWindow.x / 2 + 84, kWindow.y / 2 - 84},
                                       UITheme::PanelBorder, "?", 64);
    // A radius of half the 120 side turns the square button into a circle.
    window->btnRules->GetComponent<ShapeGraphic>()->SetCornerRadius(60);
    {
        ShapeGraphic* panel = UITheme::Panel("IntroduceModal", at, {900, 900}, {0, 0}, UITheme::NavyDeep);
        // Makes the panel itself a pointer target, so presses on it do not fall through to the
        // bets and buttons it covers.
        panel->raycastTarget = true;
        auto* rules = panel->gameObject()->AddComponent<GDW_IntroduceModal>();
        rules->cg = panel->gameObject()->AddComponent<engine::ui::CanvasGroup>();
        UITheme::Label("Title", panel->transform(), {800, 110}, {0, 340}, LocalText("Guess dice"),
                       UITheme::kTitleSize, UITheme::Gold);
        engine::ui::Text* text = UITheme::Label("Text", panel->transform(), {800, 480}, {0, 30},
                                                LocalText("Guess dice rules"), 42);
        text->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
        rules->btnClose = UITheme::Button("BtnClose", panel->transform(), {420, 140}, {0, -330},
                                          UITheme::ButtonGreen, LocalText("OK"));
        panel->gameObject()->SetActive(false);
        window->introduceModal = rules;
    }

    // The win and loss frames open these two through the window's fields, so both must be set for
    // their close buttons to lead anywhere.
    window->diceWinFrame = FinalPanel<GDW_DiceWinFrame>("DiceWinFrame", at, LocalText("dice challenge won"),
                                                        UITheme::Gold, window);
    window->diceFailWindow = FinalPanel<GDW_DiceFailWindow>(
        "DiceFailWindow", at, LocalText("dice challenge lost"), UITheme::Red, window);
    return root;
}

// The city selection's one throw: the dice, a short text and the throw button; the result dialog.
GameObject* BuildStartDiceWindow() {
    const Vector2 size{1000, 1300};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("StartDiceWindow", size);
    auto* dice = frame.root->AddComponent<StartDiceWindow>();
    dice->cg = frame.group;
    engine::Transform* at = frame.panel;
    // The dice mount again has the size of the dice templates' root, leaving the texts and the
    // button below it.
    dice->gameTransform = engine::ui::CreateUIObject("Dice", at, {640, 420}, {0, 250})->transform();
    GameObject* texts = engine::ui::CreateUIObject("Window", at, {900, 300}, {0, -150});
    dice->desc_text = UITheme::Label("Desc", texts->transform(), {860, 200}, {0, 40}, "", 44);
    dice->window = texts;
    // The caption is left empty here and the button's own text is kept in click_text, so it can be
    // set later. The search includes inactive children.
    dice->begin_btn = UITheme::Button("BtnBegin", at, {520, 150}, {0, -460}, UITheme::ButtonGreen, "", 56);
    dice->click_text = dice->begin_btn->GetComponentInChildren<engine::ui::Text>(true);
    ShapeGraphic* panel = UITheme::Panel("ResultModal", at, {860, 420}, {0, -250}, UITheme::NavyDeep);
    auto* group = panel->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    // This dialog has a single outcome text, the won one, and starts hidden until the throw is
    // over.
    auto* result = panel->gameObject()->AddComponent<IDW_ResultGameStart>();
    result->cg = group;
    UITheme::Label("Text", panel->transform(), {780, 120}, {0, 90}, LocalText("dice win"),
                   UITheme::kTitleSize, UITheme::Gold);
    result->btnClose = UITheme::Button("BtnClose", panel->transform(), {420, 140}, {0, -100},
                                       UITheme::ButtonGreen, LocalText("OK"));
    panel->gameObject()->SetActive(false);
    dice->resultModal = result;
    return frame.root;
}

}  // namespace

// Registers everything the dice windows need in one call: the dice themselves, the two windows
// built here, and the item dice templates, which have their own function.
void RegisterDiceTemplates() {
    DiceArt::RegisterDiceObjects();
    engine::Templates::Register("GameWindow/GuessDiceWindow", BuildGuessDiceWindow);
    engine::Templates::Register("GameWindow/StartDiceWindow", BuildStartDiceWindow);
    RegisterItemDiceTemplates();
}
