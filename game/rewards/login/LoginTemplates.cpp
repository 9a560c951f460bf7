/*
 * Builds the two login windows and the map's login button in code, creating each object and
 * filling the script fields by hand. The window builders are registered by name, and each returns
 * the root of a finished tree; the seven-day one gets its slots from BuildDaySlot, which makes the
 * state labels with StateLook. The day, count and state texts start empty, since the slots write
 * them in their own UpdateUI from the activity table. Slots have to be added in day order, because
 * both windows number them by their place in the list.
 */
#include "rewards/login/LoginTemplates.h"

#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "map/templates/MapArt.h"
#include "map/templates/MapTemplates.h"
#include "rewards/login/LoginBonusCtrl.h"
#include "rewards/login/LoginRewards.h"
#include "rewards/login/SevenDaysWindow.h"
#include "rewards/login/WeekLoginWindow.h"
#include "ui/ItemArt.h"
#include "ui/ShellScene.h"
#include "ui/UITheme.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::ShapeGraphic;
namespace ui = engine::ui;

namespace {

// Sets the number of weekly rows and marks which seven-day slot gets the wide layout.
constexpr int kDays = 7;
// Three slots of width 280 set 300 apart run from -440 to 440, which is the 880 of the seventh
// slot, so the wide slot lines up with the grid above it.
const Vector2 kDaySlot{280, 360};
const Vector2 kSeventhSlot{880, 300};
// The claimable looks by the reward's kind (ItemType - 1), then the waiting look.
const std::vector<Color> kBackgrounds = {
    {0.55f, 0.4f, 0.08f, 1}, {0.1f, 0.42f, 0.5f, 1}, {0.16f, 0.26f, 0.45f, 1}};
// Day 7 keeps this colour in every state, as SevenLoginSlot changes the background colour of the
// other days only.
const Color kSeventhBack{0.36f, 0.18f, 0.46f, 1};

// A state look of a day: a small rounded label.
GameObject* StateLook(const std::string& name, Transform* parent, Vector2 position, const Color& color) {
    // The look is its own object so that SetState can switch it on and off as a whole, together
    // with the text inside it.
    GameObject* go = ui::CreateUIObject(name, parent, {230, 70}, position);
    auto* back = go->AddComponent<ShapeGraphic>();
    back->SetShape(ShapeGraphic::Shape::RoundedRect);
    back->SetCornerRadius(30);
    back->SetColor(color);
    // The label lies over the slot's button, so it must not catch the tap itself.
    back->raycastTarget = false;
    UITheme::Label("Text", go->transform(), {230, 70}, {}, "", 36);
    return go;
}

// Builds one slot for either layout, with positions measured from the slot's centre. For days 1 to
// 6 top is 180, which puts the day label at y 136 and the state label at y -130; for day 7 top is
// 150, and the day label moves to x -300, y 106.
SevenLoginSlot* BuildDaySlot(Transform* parent, int day, Vector2 position) {
    const bool seventh = day == kDays;
    const Vector2 size = seventh ? kSeventhSlot : kDaySlot;
    GameObject* root = ui::CreateUIObject("Day" + std::to_string(day), parent, size, position);
    auto* slot = root->AddComponent<SevenLoginSlot>();
    ShapeGraphic* back =
        UITheme::Panel("Bg", root->transform(), size, {}, seventh ? kSeventhBack : kBackgrounds[2]);
    slot->_imgBg = back;
    // The whole palette is handed over because the slot picks from it by index: entry 2 while
    // waiting, ItemType - 1 while claimable.
    slot->bg_list = kBackgrounds;
    slot->button = root->AddComponent<ui::Button>();
    slot->button->targetGraphic = back;
    const float top = size.y / 2;
    slot->_txtDay = UITheme::Label("Day", root->transform(), {260, 60}, {seventh ? -300.0f : 0.0f, top - 44},
                                   "", 44, UITheme::Gold);
    const Vector2 icon = seventh ? Vector2{-300, -30} : Vector2{0, 30};
    slot->_imgIcon = MapArt::ArtHost("Icon", root->transform(), {130, 130}, icon);
    // The count hangs 90 below the icon in both layouts, so moving the icon moves it too.
    slot->_txtCount = UITheme::Label("Count", root->transform(), {240, 50}, {icon.x, icon.y - 90}, "", 40);
    const Vector2 state = seventh ? Vector2{250, -80} : Vector2{0, -top + 50};
    // The order must follow ReceiveStateType, since SetState uses the enum value as the index
    // here. All three share one position, as only one of them is shown at a time.
    slot->receiveStateObjectArr = {StateLook("WillGet", root->transform(), state, UITheme::Grey),
                                   StateLook("Claim", root->transform(), state, UITheme::ButtonGreen),
                                   StateLook("Done", root->transform(), state, UITheme::Grey)};
    if (seventh) {
        // The extra gift of day 7 and the frame around the wide slot.
        GameObject* extra = ui::CreateUIObject("Extra", root->transform(), {300, 190}, {10, 10});
        ui::Image* gift = MapArt::ArtHost("Gift", extra->transform(), {130, 130}, {0, 20});
        ItemArt::Show(gift, LoginRewards::kSevenDayExtraItem);
        UITheme::Label("Plus", extra->transform(), {90, 90}, {-130, 20}, "+", 72, UITheme::Gold);
        // This has to come after the three state looks: SetState expects the extra gift at index
        // 3.
        slot->receiveStateObjectArr.push_back(extra);
        // The wide slot's own panel, framed in gold, is its day-7 frame.
        back->SetBorderWidth(8);
        back->SetBorderColor(UITheme::Gold);
        // Frame and background are the same graphic here, so dimming day7Frame fades the whole
        // wide panel.
        slot->day7Frame = back;
    }
    // The mark sits 44 in from the top right corner, at (96, 136) in a narrow slot and (396, 106)
    // in the wide one. It stays hidden until UpdateUI finds the day taken.
    slot->gotten = MapArt::DoneMark("Gotten", root->transform(), 80, {size.x / 2 - 44, top - 44});
    slot->gotten->SetActive(false);
    return slot;
}

GameObject* BuildSevenDaysWindow() {
    const Vector2 size{980, 1560};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("SevenDaysWindow", size);
    auto* window = frame.root->AddComponent<SevenDaysWindow>();
    window->cg = frame.group;
    UITheme::Label("Title", frame.panel, {700, 100}, {0, 680}, LocalText("Seven-day login"),
                   UITheme::kTitleSize, UITheme::Gold);
    window->btnClose = UITheme::CloseButton(frame.panel, size);
    // Days 1 to 6 fill two rows of three. Day 5 gives column 1 and row 1, so it lands at x 0, y
    // -10.
    for (int day = 1; day < kDays; ++day) {
        const int column = (day - 1) % 3;
        const int row = (day - 1) / 3;
        window->sevenLoginSlot.push_back(
            BuildDaySlot(frame.panel, day, {-300.0f + 300.0f * column, 380.0f - 390.0f * row}));
    }
    // Added after the loop so that it is seventh in the list and Init gives it day 7.
    window->sevenLoginSlot.push_back(BuildDaySlot(frame.panel, kDays, {0, -520}));
    return frame.root;
}

GameObject* BuildWeekLoginWindow() {
    const Vector2 size{900, 1400};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("WeekLoginWindow", size);
    auto* window = frame.root->AddComponent<WeekLoginWindow>();
    window->cg = frame.group;
    UITheme::Label("Title", frame.panel, {700, 100}, {0, 600}, LocalText("Week login"), UITheme::kTitleSize,
                   UITheme::Gold);
    window->btnClose = UITheme::CloseButton(frame.panel, size);
    // One row per day with a step of 160 for a height of 140, leaving a gap of 20; day 1 is at y
    // 430 and day 7 at y -530. Day 7 gets no special layout here.
    for (int day = 1; day <= kDays; ++day) {
        GameObject* row = ui::CreateUIObject("Day" + std::to_string(day), frame.panel, {800, 140},
                                             {0, 430.0f - 160.0f * (day - 1)});
        ShapeGraphic* back = UITheme::Panel("Back", row->transform(), {800, 140}, {}, kBackgrounds[2]);
        auto* slot = row->AddComponent<WeekLoginSlot>();
        slot->button = row->AddComponent<ui::Button>();
        slot->button->targetGraphic = back;
        slot->_txtDay = UITheme::Label("Day", row->transform(), {220, 60}, {-270, 0}, "", 44, UITheme::Gold);
        slot->_txtName = UITheme::Label("Name", row->transform(), {300, 60}, {0, 0}, "", 42);
        slot->_txtCount =
            UITheme::Label("Count", row->transform(), {200, 60}, {270, 0}, "", 42, UITheme::Cyan);
        // The mask stretches over the whole row and carries the done mark as its child, so
        // switching this one object shows or hides both.
        GameObject* mask = ui::CreateStretchedUIObject("ReceiveMask", row->transform());
        auto* shade = mask->AddComponent<ShapeGraphic>();
        shade->SetShape(ShapeGraphic::Shape::RoundedRect);
        shade->SetCornerRadius(UITheme::kCornerRadius);
        shade->SetColor({0, 0, 0, 0.55f});
        // The shade covers the row's button, so it is kept out of the tap test.
        shade->raycastTarget = false;
        MapArt::DoneMark("Done", mask->transform(), 80, {330, 0});
        mask->SetActive(false);
        slot->go_receiveMask = mask;
        window->weekLoginSlot.push_back(slot);
    }
    return frame.root;
}

}  // namespace

// The names must match those used to open the windows. Only the builder functions are handed over
// here; no window is built by this call itself.
void RegisterLoginTemplates() {
    engine::Templates::Register("GameWindow/SevenDaysWindow", BuildSevenDaysWindow);
    engine::Templates::Register("GameWindow/WeekLoginWindow", BuildWeekLoginWindow);
}

void PlaceLoginEntrance(const UIShell& shell) {
    ui::Button* button = AddMapEntrance(MapRightEntrances(shell), "LoginBonus", LocalText("Seven-day login"),
                                        UITheme::PaletteOf(7));
    // Without a button there is nothing to hang the icon or the controller on, so the entrance is
    // left out.
    if (!button) return;
    // A drawn calendar leaf showing day 7.
    ShapeGraphic* page = UITheme::Panel("Icon", button->transform(), {84, 84}, {0, -4}, engine::Color::white);
    // The leaf and its band are decoration on top of the button, and taps have to reach the button
    // below.
    page->raycastTarget = false;
    Transform* leaf = page->transform();
    GameObject* band = ui::CreateUIObject("Band", leaf, {84, 22}, {0, 31});
    auto* top = band->AddComponent<ShapeGraphic>();
    top->SetColor(UITheme::Red);
    top->raycastTarget = false;
    UITheme::Label("Day", leaf, {84, 60}, {0, -10}, "7", 48, UITheme::NavyDeep);
    // Its parts are set before it wakes.
    GameObject* go = button->gameObject();
    go->SetActive(false);
    auto* login = go->AddComponent<LoginBonusCtrl>();
    login->button = button;
    // The red point is looked up by its child name; if the button has no such child, the field
    // stays unset.
    if (Transform* mark = button->transform()->Find("RedPoint")) login->redPoint = mark->gameObject();
    go->SetActive(true);
}
