/*
 * Builds the object tree of the item dice window in code and registers the builder under a
 * template key. Frames are made in the order in which they need each other: the bet frame first,
 * then the item slots and the amount dialog that hold pointers to it, and the result dialog last.
 * The dialogs are filled while active and switched off as their last step. Most labels start
 * empty; ItemDiceWindow::UpdateRecord writes the odds, the record caption and the start text.
 */
#include "rewards/dice/ItemDiceTemplates.h"

#include "core/LocalizationManager.h"
#include "economy/templates/EconomyArt.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "map/templates/MapArt.h"
#include "rewards/dice/DiceArt.h"
#include "rewards/dice/ItemDiceWindow.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::ShapeGraphic;

namespace {

// Shared by the window frame and the close button, so both work from the same size.
const Vector2 kWindow{1000, 1760};
// The slots stand 230 apart, so a width of 200 leaves a gap of 30 between neighbours.
const Vector2 kSlot{200, 260};

// A WindowBase child panel with its canvas group, hidden.
template <typename T>
T* Modal(const char* name, engine::Transform* parent, Vector2 size, Vector2 at, const engine::Color& color) {
    // T has to be a component with a cg field that takes the canvas group. Group and frame sit on
    // the panel's own object, so fading or switching off that object covers everything built under
    // it.
    ShapeGraphic* panel = UITheme::Panel(name, parent, size, at, color);
    auto* group = panel->gameObject()->AddComponent<engine::ui::CanvasGroup>();
    auto* frame = panel->gameObject()->AddComponent<T>();
    frame->cg = group;
    return frame;
}

// Builds one stake slot in two layers. Card, icon and texts hang under the inner "Item" object,
// which the slot keeps as rectItem; the copies row and the clear button hang on the root, so
// moving or scaling rectItem leaves them where they are.
StakeItemSlot* StakeSlot(engine::Transform* parent, Vector2 at, ItemDiceWindow* window,
                         IDW_OperateFrame* operate, IDW_SelectItemFrame* select) {
    GameObject* root = engine::ui::CreateUIObject("StakeItemSlot", parent, kSlot, at);
    auto* slot = root->AddComponent<StakeItemSlot>();
    GameObject* raised = engine::ui::CreateUIObject("Item", root->transform(), kSlot);
    ShapeGraphic* card = UITheme::Panel("Card", raised->transform(), kSlot, {}, UITheme::NavyDeep);
    // The button sits on the card's object, so the card has to take pointer hits for clicks to
    // arrive.
    card->raycastTarget = true;
    auto* button = card->gameObject()->AddComponent<engine::ui::Button>();
    button->targetGraphic = card;
    slot->btn = button;
    slot->rectItem = raised->transform();
    slot->img_icon = EconomyArt::Icon("Icon", raised->transform(), 100, 100, {0, 40});
    slot->text_itemName = UITheme::Label("Name", raised->transform(), {190, 50}, {0, -40}, "", 36);
    slot->text_count =
        UITheme::Label("Count", raised->transform(), {190, 50}, {0, -90}, "", 40, UITheme::Gold);
    slot->click_text =
        UITheme::Label("Click", raised->transform(), {190, 40}, {0, 110}, "", 30, UITheme::Cyan);
    GameObject* copies = MapArt::Row("Copies", root->transform(), {200, 36}, {0, -150}, -14);
    slot->iconSlotContainer = copies->transform();
    // The copy that serves as iconPrefab is a sibling of the "Copies" row and not a child of it,
    // so clearing the row's children cannot destroy it. It stays inactive, so whatever clones it
    // has to activate the clone.
    engine::ui::Image* copy = MapArt::ArtHost("Copy", root->transform(), {36, 36}, {});
    copy->gameObject()->SetActive(false);
    slot->iconPrefab = copy->gameObject();
    engine::ui::Button* clear =
        UITheme::Button("BtnClear", root->transform(), {70, 70}, {85, 115}, UITheme::Red, "×", 44);
    clear->gameObject()->SetActive(false);
    slot->go_clear = clear;
    slot->itemDiceWindow = window;
    slot->operateFrame = operate;
    slot->selectItemFrame = select;
    return slot;
}

// Makes a complete, separate tree on each call and returns its root. The frames refer to each
// other by pointer, so moving a block up or down must keep every frame after the ones it is given.
GameObject* BuildItemDiceWindow() {
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("ItemDiceWindow", kWindow);
    GameObject* root = frame.root;
    auto* window = root->AddComponent<ItemDiceWindow>();
    window->cg = frame.group;
    engine::Transform* at = frame.panel;
    UITheme::Label("Title", at, {800, 110}, {0, 790}, LocalText("Item dice"), UITheme::kTitleSize,
                   UITheme::Gold);

    ShapeGraphic* record = UITheme::Panel("RecordFrame", at, {920, 330}, {0, 540}, UITheme::NavyDeep);
    window->title_text =
        UITheme::Label("Caption", record->transform(), {300, 50}, {-290, 130}, "", 40, UITheme::Cyan);
    // This row is the model that UpdateRecord clones and activates once per record. It belongs to
    // the panel and not to the list container, because UpdateRecord destroys all children of the
    // container and would take the model with them on its first run.
    window->recordSlotPrefab = DiceArt::RecordSlot(record->transform());
    window->recordSlotPrefab->SetActive(false);
    window->recordSlotContainer = DiceArt::RecordList(record->transform(), {900, 250}, {0, -30});
    window->recordFrame = record->gameObject();

    // Parent for the dice that OnEnable loads; the window's own transform stands in if it is not
    // set.
    window->gameTransform = engine::ui::CreateUIObject("Dice", at, {640, 420}, {0, 160})->transform();

    // The bets and their stake places.
    auto* operate = Modal<IDW_OperateFrame>("OperateFrame", at, {960, 560}, {0, -300}, {0, 0, 0, 0});
    // The zero colour makes the panel invisible, leaving just the bets on it to be seen. The item
    // picker below uses the same position, so the two overlap when both are on.
    operate->itemDiceWindow = window;
    auto* group = operate->gameObject()->AddComponent<engine::ui::ToggleGroup>();
    // Lets the player take back a bet, so code that reads the group must cope with no toggle being
    // on.
    group->allowSwitchOff = true;
    operate->toggleGroup = group;
    // This order is a contract: toggleList, flyPosList and the odds pointers are filled by it, and
    // the result marks further down repeat it. Change one and the others have to follow.
    const char* keys[3] = {"dice Min", "dice Max", "dice Leopard"};
    // Small goes left, big right and the triple in the middle. With toggles 290 wide and 310
    // apart, the row covers 910 of the frame's 960.
    const float xs[3] = {-310, 310, 0};
    // Addresses of the window's own fields, in the order of the keys, so the loop can store each
    // odds text straight into small_text, big_text or anyTriple_text.
    engine::Ref<engine::ui::Text>* odds[3] = {&window->small_text, &window->big_text,
                                              &window->anyTriple_text};
    for (int i = 0; i < 3; ++i) {
        // The name is localized here, while the odds are passed empty and get their "×2" or "×20"
        // from UpdateRecord.
        engine::ui::Toggle* toggle = DiceArt::BetToggle(keys[i], operate->transform(), {290, 480}, {xs[i], 0},
                                                        LocalText(keys[i]), "", group);
        *odds[i] = toggle->transform()->Find("Odds")->GetComponent<engine::ui::Text>();
        if (auto* title = toggle->transform()->Find("Title"))
            title->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 180});
        if (auto* o = toggle->transform()->Find("Odds"))
            o->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({0, 120});
        operate->toggleList.emplace_back(toggle);
        // A child of its toggle, so the point follows the toggle when that moves. It has the same
        // index in flyPosList as the toggle has in toggleList.
        operate->flyPosList.emplace_back(
            engine::ui::CreateUIObject("FlyPos", toggle->transform(), {1, 1}, {0, -60})->transform());
    }
    window->operateFrame = operate;

    engine::ui::Button* start =
        UITheme::Button("BtnStart", at, {520, 140}, {0, -670}, UITheme::ButtonGreen, "", 56);
    // The button is created without a caption; its text component is looked up here so that
    // UpdateRecord can fill it later.
    window->start_text = start->GetComponentInChildren<engine::ui::Text>(true);
    // The button starts switched off, as there is no stake yet. The bet frame gets the same object
    // as go_start, and OnBtn_Start switches it off again once a throw begins.
    start->gameObject()->SetActive(false);
    window->btn_start = start;
    operate->go_start = start->gameObject();
    window->btn_close = UITheme::CloseButton(at, kWindow);

    // The stakeable items.
    auto* select = Modal<IDW_SelectItemFrame>("SelectItemFrame", at, {960, 420}, {0, -300}, UITheme::Navy);
    // Four slots centred on the frame: x runs -345, -115, 115, 345. They all share the same
    // window, bet frame and picker.
    for (int i = 0; i < 4; ++i)
        select->slotList.emplace_back(
            StakeSlot(select->transform(), {-345 + 230 * static_cast<float>(i), 0}, window, operate, select));
    select->gameObject()->SetActive(false);
    window->selectItemFrame = select;

    // The amount dialog.
    auto* count = Modal<IDW_SelectCountModal>("SelectCountModal", at, {900, 560}, {0, -200}, UITheme::Navy);
    // The dialog needs both frames, so it can be built only after operate and select exist.
    count->operateFrame = operate;
    count->selectItemFrame = select;
    count->text_count =
        UITheme::Label("Count", count->transform(), {600, 90}, {0, 180}, "", 72, UITheme::Gold);
    engine::ui::Slider* slider =
        EconomyArt::Bar("Slider", count->transform(), {700, 50}, {0, 60}, UITheme::Gold);
    // The bar is made interactable because here the player drags it to set the amount.
    slider->SetInteractable(true);
    count->slider = slider;
    count->btnMin =
        UITheme::Button("BtnMin", count->transform(), {220, 110}, {-260, -60}, UITheme::Grey, "", 44);
    // As with the other captions of this dialog, the text is taken from the button just made, so
    // each lookup has to come after its button.
    count->min_text = count->btnMin->GetComponentInChildren<engine::ui::Text>(true);
    count->btnMax =
        UITheme::Button("BtnMax", count->transform(), {220, 110}, {260, -60}, UITheme::Grey, "", 44);
    count->max_text = count->btnMax->GetComponentInChildren<engine::ui::Text>(true);
    count->btnConfirm =
        UITheme::Button("BtnOK", count->transform(), {300, 120}, {-170, -200}, UITheme::ButtonGreen, "", 48);
    count->yes_text = count->btnConfirm->GetComponentInChildren<engine::ui::Text>(true);
    count->btnCancel =
        UITheme::Button("BtnQuit", count->transform(), {300, 120}, {170, -200}, UITheme::Red, "", 48);
    count->quit_text = count->btnCancel->GetComponentInChildren<engine::ui::Text>(true);
    count->gameObject()->SetActive(false);
    window->selectCountModal = count;

    // The result and the payout.
    auto* result = Modal<IDW_ResultModal>("ResultModal", at, {900, 900}, {0, -120}, UITheme::Navy);
    result->itemDiceWindow = window;
    // Three dice centred on the dialog: (i - 1) * 180 gives x = -180, 0 and 180, and a size of 140
    // leaves 40 between them. They are named Dice1 to Dice3.
    for (int i = 0; i < 3; ++i)
        result->imgList.emplace_back(DiceArt::Die("Dice" + std::to_string(i + 1), result->transform(), 140,
                                                  {(static_cast<float>(i) - 1) * 180, 300}));
    result->imgDesc = UITheme::Label("Desc", result->transform(), {600, 80}, {0, 170}, "", 56, UITheme::Gold);
    // All three marks have the same position, so only one should be visible at a time. Their order
    // matches the bets above.
    for (const char* key : {"dice Min", "dice Max", "dice Leopard"}) {
        GameObject* mark =
            UITheme::Label(key, result->transform(), {300, 50}, {0, 110}, "", 36, UITheme::Cyan)
                ->gameObject();
        result->resultSpriteList.emplace_back(mark);
    }
    // The win and fail frames take up the same area of the dialog. Both start switched off, so the
    // outcome decides which one appears.
    GameObject* win = engine::ui::CreateUIObject("WinFrame", result->transform(), {800, 260}, {0, -40});
    auto* winFrame = win->AddComponent<IDW_WinFrame>();
    winFrame->operateFrame = operate;
    UITheme::Label("Won", win->transform(), {700, 90}, {0, 80}, LocalText("dice win"), 64, UITheme::Green);
    winFrame->img_icon = EconomyArt::Icon("Icon", win->transform(), 100, 100, {-120, -40});
    winFrame->text_count =
        UITheme::Label("Count", win->transform(), {300, 90}, {80, -40}, "", 64, UITheme::Gold);
    win->SetActive(false);
    result->winFrame = winFrame;
    GameObject* fail = engine::ui::CreateUIObject("FailFrame", result->transform(), {800, 260}, {0, -40});
    // Its only label is fixed and localized here, so this frame has nothing else to be wired.
    result->failFrame = fail->AddComponent<IDW_FailFrame>();
    UITheme::Label("Lost", fail->transform(), {700, 120}, {}, LocalText("dice lose"), 64, UITheme::Red);
    fail->SetActive(false);
    result->btnAgain = UITheme::Button("BtnAgain", result->transform(), {340, 130}, {-190, -330},
                                       UITheme::ButtonGreen, "", 48);
    result->againBtn_text = result->btnAgain->GetComponentInChildren<engine::ui::Text>(true);
    result->btnClose =
        UITheme::Button("BtnClose", result->transform(), {340, 130}, {190, -330}, UITheme::Red, "", 48);
    result->closeBtn_text = result->btnClose->GetComponentInChildren<engine::ui::Text>(true);
    result->gameObject()->SetActive(false);
    window->resultModal = result;
    return root;
}

}  // namespace

void RegisterItemDiceTemplates() {
    // Passes the function itself and not a finished tree, so every call of it yields a fresh
    // window.
    engine::Templates::Register("GameWindow/ItemDiceWindow", BuildItemDiceWindow);
}
