/*
 * Builds the object trees of the daily chest window, the two online-bonus popups and their slots
 * in code, and adds four buttons to the map's entrance column. RegisterTimedRewardTemplates ties
 * the tree builders to resource paths. A builder makes a root, adds its controller component
 * there, hangs the drawn parts below and stores pointers to them in the controller's fields, so
 * the controllers work on parts they did not make. The entrances are built into the live map
 * instead, and their controllers are added with the object switched off. InstallOnlineBonusTick is
 * separate: it fills the shared tick services with calls into the bonus services.
 */
#include "rewards/timed/TimedRewards.h"

#include <string>

#include "core/GlobalTimerCtrl.h"
#include "core/LocalizationManager.h"
#include "data/config/GameDefine.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "map/templates/MapArt.h"
#include "map/templates/MapTemplates.h"
#include "rewards/boxes/BoxCtrl.h"
#include "rewards/chests/BoxSlot.h"
#include "rewards/chests/DayBtn.h"
#include "rewards/chests/DayRewardWindow.h"
#include "rewards/chests/TreasureChestArt.h"
#include "rewards/chests/TreasureChestPaths.h"
#include "rewards/online/OnlineBonusEntranceCtrl.h"
#include "rewards/online/OnlineBonusExtraCtrl.h"
#include "rewards/online/OnlineBonusExtraService.h"
#include "rewards/online/OnlineBonusPaths.h"
#include "rewards/online/OnlineBonusService.h"
#include "rewards/online/OnlineBonusSlotCtrl.h"
#include "rewards/online/PWOnlineBonus.h"
#include "rewards/online/PWOnlineBonusExtra.h"
#include "stages/templates/StageArt.h"
#include "ui/ShellScene.h"
#include "ui/UITheme.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::ShapeGraphic;

namespace {

// These sizes depend on one another: two slots of 450 with the grid's gap of 20 make 920, which is
// also the width of the special slot, and leave 40 on either side of the 1000-wide window. Change
// one and the grid in BuildDayRewardWindow has to follow.
const Vector2 kWindow{1000, 1720};
const Vector2 kSlot{450, 420};
const Vector2 kSpecialSlot{920, 300};
const Vector2 kSlotButton{300, 96};
const Vector2 kWideButton{420, 130};
const Color kSlotBack{0.16f, 0.26f, 0.45f, 1};
const Color kDim{0.8f, 0.85f, 0.95f, 1};

engine::ui::Text* ButtonLabel(engine::ui::Button* button) {
    return button->GetComponentInChildren<engine::ui::Text>(true);
}

// A drawn chest of that size whose body (returned) takes the chest's colour.
ShapeGraphic* ChestPicture(Transform* parent, Vector2 size, Vector2 position) {
    StageArt::Chest(parent, size, position);
    // The picture is fetched as the parent's newest child, so this has to come straight after the
    // Chest call, before anything else is added to the same parent.
    Transform* chest = parent->GetChild(parent->childCount() - 1);
    return chest->GetComponent<ShapeGraphic>();
}

// A gold cup: bowl, handles, stem and foot.
void Cup(Transform* parent, float size) {
    // Makes one piece of the cup and returns its graphic, so that the caller can still set a
    // border width or a corner radius on it.
    auto part = [parent](const char* name, Vector2 partSize, Vector2 at, ShapeGraphic::Shape shape,
                         Color color) {
        GameObject* go = engine::ui::CreateUIObject(name, parent, partSize, at);
        auto* shapeGraphic = go->AddComponent<ShapeGraphic>();
        shapeGraphic->SetShape(shape);
        shapeGraphic->SetColor(color);
        // The cup is decoration on a button, so its pieces must not catch the taps meant for the
        // button below.
        shapeGraphic->raycastTarget = false;
        return shapeGraphic;
    };
    // The numbers below are drawn for a cup of size 100 and scaled by s. At size 100 a handle is
    // 34 wide and sits 30 from the middle; at size 50, s is 0.5 and it is 17 wide at 15.
    const float s = size / 100;
    // The handles come before the bowl because later siblings draw on top: the left ring reaches
    // from -47 to -13 and the bowl starts at -27, so the bowl hides the ring's inner side.
    part("HandleL", {34 * s, 34 * s}, {-30 * s, 14 * s}, ShapeGraphic::Shape::Ring, UITheme::GoldDark)
        ->SetBorderWidth(6 * s);
    part("HandleR", {34 * s, 34 * s}, {30 * s, 14 * s}, ShapeGraphic::Shape::Ring, UITheme::GoldDark)
        ->SetBorderWidth(6 * s);
    part("Bowl", {54 * s, 52 * s}, {0, 14 * s}, ShapeGraphic::Shape::RoundedRect, UITheme::Gold)
        ->SetCornerRadius(22 * s);
    // The pieces overlap to leave no gaps: the stem runs from -31 to -9, while the bowl ends at
    // -12 and the foot's top is at -27.
    part("Stem", {12 * s, 22 * s}, {0, -20 * s}, ShapeGraphic::Shape::RoundedRect, UITheme::Gold);
    part("Foot", {42 * s, 10 * s}, {0, -32 * s}, ShapeGraphic::Shape::RoundedRect, UITheme::GoldDark);
}

// ---- the daily chest window ----

void FillSlot(GameObject* root, BoxSlot* slot, Vector2 size, bool wide) {
    // Added first, so that the chest, texts and buttons draw over it.
    slot->bg = UITheme::Panel("Bg", root->transform(), size, {}, kSlotBack);
    Transform* at = root->transform();
    const Vector2 chestSize{150, 112};
    // A wide slot has its chest at the left and a normal one at the top. For the 920 by 300 slot
    // that is x -460 + 120 = -340; for the 450 by 420 slot it is y 210 - 100 = 110.
    const Vector2 chestAt = wide ? Vector2{-size.x / 2 + 120, 20} : Vector2{0, size.y / 2 - 100};
    slot->icon = ChestPicture(at, chestSize, chestAt);
    // In the wide slot the texts run from -220 to 340, clear of the chest, whose right edge is at
    // -265. In the normal slot they are centred, with 15 left free at either side.
    const float textX = wide ? 60 : 0;
    const float textW = wide ? 560 : size.x - 30;
    slot->boxName =
        UITheme::Label("Name", at, {textW, 56}, {textX, wide ? 100.0f : 20.0f}, "", 44, UITheme::Gold);
    slot->boxDescription =
        UITheme::Label("Description", at, {textW, 44}, {textX, wide ? 50.0f : -30.0f}, "", 30, kDim);
    slot->boxCount =
        UITheme::Label("Count", at, {textW, 44}, {textX, wide ? 0.0f : -75.0f}, "", 32, UITheme::Cyan);
    // In the normal slot the button's centre is at -210 + 64 = -146; with half its height, 48, it
    // ends at -194, still 16 above the slot's lower edge.
    const Vector2 buttonAt = wide ? Vector2{textX, -80} : Vector2{0, -size.y / 2 + 64};
    using TreasureChestArt::ButtonColor;
    // The three buttons take the same spot, and while several are active the one added last covers
    // the others, so showing a slot means choosing which of them stays visible.
    UITheme::Button(TreasureChestArt::kBtnGet, at, kSlotButton, buttonAt,
                    ButtonColor(TreasureChestArt::kBtnGet), LocalText("Open"), 40);
    UITheme::Button(TreasureChestArt::kBtnVideo, at, kSlotButton, buttonAt,
                    ButtonColor(TreasureChestArt::kBtnVideo), "▶ " + LocalText("Open"), 40);
    // Built without a caption; the slot keeps the label itself, so the text can be set later
    // without searching for the button.
    engine::ui::Button* cost = UITheme::Button(TreasureChestArt::kBtnCost, at, kSlotButton, buttonAt,
                                               ButtonColor(TreasureChestArt::kBtnCost), "", 40);
    slot->cost = ButtonLabel(cost);
}

GameObject* BuildBoxSlot() {
    // The root has no parent, as it is a template to be placed elsewhere. It has the size of the
    // grid's cells, which FillSlot's positions are worked out for.
    GameObject* root = engine::ui::CreateUIObject("BoxSlot", nullptr, kSlot);
    FillSlot(root, root->AddComponent<BoxSlot>(), kSlot, false);
    return root;
}

// The result panel over the window's panel: the opening chest, the hits still hidden, the revealed
// icon, the rolled hits in a row, and the open, collect and doubling buttons.
void BuildResultPanel(DayRewardWindow* window, Transform* panel) {
    // As large as the window and backed by an opaque-looking panel of its own, so while it is
    // active it hides the chest grid under it.
    GameObject* show = engine::ui::CreateUIObject("BoxShow", panel, kWindow, {});
    UITheme::Panel("Back", show->transform(), kWindow, {}, UITheme::NavyDeep);
    window->boxShow = show;
    Transform* at = show->transform();
    // Shares its centre with the chest and is added before it, so the faint disc, 520 across,
    // shows as a halo around the 340 by 250 picture.
    GameObject* light = engine::ui::CreateUIObject("HighLight", at, {520, 520}, {0, 380});
    UITheme::Shape("Glow", light->transform(), ShapeGraphic::Shape::Disc, {1, 0.85f, 0.3f, 0.18f});
    window->highLight = light;
    window->boxShowChest = ChestPicture(at, {340, 250}, {0, 380});
    window->boxNum = UITheme::Label("BoxNum", at, {200, 80}, {210, 520}, "", 56, UITheme::Cyan);
    // Just an empty holder at this point: the window gets its transform and nothing is put under
    // it here.
    GameObject* front = engine::ui::CreateUIObject("BgFront", at, {260, 300}, {0, 40});
    window->bgFront = front->transform();
    UITheme::Label("Contents", at, {800, 60}, {0, -190}, LocalText("Rewards"), 44, UITheme::Cyan);
    window->rewardShow = MapArt::Row("RewardShow", at, {920, 260}, {0, -360}, 16)->transform();
    // Open is centred and spans -210 to 210, while collect and double span -440 to -20 and 20 to
    // 440. Open therefore overlaps both and cannot be shown together with them.
    window->openButton =
        UITheme::Button("BtnOpen", at, kWideButton, {0, -640}, UITheme::Gold, LocalText("Open"), 52);
    window->getButton = UITheme::Button("BtnGet", at, kWideButton, {-230, -640}, UITheme::ButtonGreen,
                                        LocalText("Collect"), 52);
    window->getDoubleRewardButton = UITheme::Button("BtnDouble", at, kWideButton, {230, -640},
                                                    {0.16f, 0.45f, 0.9f, 1}, "▶ " + LocalText("Double"), 52);
    // Hidden from the start, or the window would come up with the result panel over its chests.
    // The window switches it through boxShow.
    show->SetActive(false);
}

GameObject* BuildDayRewardWindow() {
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("DayRewardWindow", kWindow);
    // The controller and the animator go on the root, while the visible parts go under the frame's
    // panel.
    auto* window = frame.root->AddComponent<DayRewardWindow>();
    window->cg = frame.group;
    window->boxAnimator = frame.root->AddComponent<engine::Animator>();
    Transform* at = frame.panel;
    UITheme::Label("Title", at, {700, 110}, {0, kWindow.y / 2 - 90}, LocalText("Daily chests"),
                   UITheme::kTitleSize, UITheme::Gold);
    window->closeButton = UITheme::CloseButton(at, kWindow);
    // The area fits two columns and two rows exactly: 2 * 450 + 20 = 920 and 2 * 420 + 20 = 860.
    // It stays empty here; the window receives its transform as the place for the normal slots.
    GameObject* grid = engine::ui::CreateUIObject("BoxContent", at, {920, 860}, {0, 190});
    auto* layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
    // The layout forces this size on its children, so it has to equal the size that FillSlot
    // arranged the slot for.
    layout->cellSize = kSlot;
    layout->spacing = {20, 20};
    layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
    window->boxConten = grid->transform();
    // Built in place rather than through the slot template, because it has its own size and the
    // wide arrangement. Its top edge is at -370, 130 below the grid's lower edge at -240.
    GameObject* special = engine::ui::CreateUIObject("SpecialBoxSlot", at, kSpecialSlot, {0, -520});
    auto* specialSlot = special->AddComponent<BoxSlot>();
    FillSlot(special, specialSlot, kSpecialSlot, true);
    // The special chest stands out with a gold border.
    specialSlot->bg->SetBorderColor(UITheme::Gold);
    specialSlot->bg->SetBorderWidth(6);
    window->specialBoxSolt = specialSlot;
    // Comes last so that the result panel is the top sibling and covers the title, the grid and
    // the special slot.
    BuildResultPanel(window, at);
    return frame.root;
}

// ---- the online-bonus popups ----

struct PopupParts {
    // The root is what a builder returns as its template, and the panel is the parent for the
    // popup's visible parts.
    GameObject* root;
    Transform* panel;
};

// Makes what both popups share: a root filling its parent, a backdrop, a centred panel and the
// controller T on the root. The controller comes back through the reference argument, which also
// lets the compiler deduce T from the caller's pointer.
template <typename T>
PopupParts Popup(const std::string& name, Vector2 size, T*& popup) {
    GameObject* root = engine::ui::CreateUIObject(name);
    engine::ui::StretchToParent(engine::ui::RectOf(root));
    // Added before the panel so that it lies behind it.
    MapArt::Backdrop(root->transform());
    ShapeGraphic* panel = UITheme::Panel("Panel", root->transform(), size, {});
    popup = root->AddComponent<T>();
    return {root, panel->transform()};
}

GameObject* BuildRewardSlot() {
    const Vector2 size{900, 210};
    GameObject* root = engine::ui::CreateUIObject("RewardSlot", nullptr, size);
    auto* slot = root->AddComponent<OnlineBonusSlotCtrl>();
    // One group on the root lets the controller affect the look of the whole row at once instead
    // of part by part.
    slot->group = root->AddComponent<engine::ui::CanvasGroup>();
    Transform* at = root->transform();
    // The glow is 912 by 222 behind a 900 by 210 back panel, so what shows is a rim 6 wide. It
    // must be added before the back panel, or it would tint the row.
    GameObject* light = engine::ui::CreateUIObject("Light", at, size + Vector2{12, 12}, {});
    UITheme::Shape("Glow", light->transform(), ShapeGraphic::Shape::RoundedRect, {1, 0.85f, 0.3f, 0.35f});
    slot->light = light;
    UITheme::Panel("Back", at, size, {}, kSlotBack);
    slot->caption = UITheme::Label("Caption", at, {260, 50}, {-310, 40}, "", 34, kDim);
    slot->durationText = UITheme::Label("Minutes", at, {260, 60}, {-310, -20}, "", 44, UITheme::Gold);
    slot->content = MapArt::Row("Content", at, {200, 200}, {-60, 0}, 0)->transform();
    // The parts from here to the ad button share the column at x 250 and overlap: the countdown
    // spans y 15 to 85 and the waiting text -55 to 55. They stand for different states of the slot
    // and are not meant to be read together.
    slot->countdownText = UITheme::Label("Countdown", at, {300, 70}, {250, 50}, "", 52, UITheme::Cyan);
    slot->waitText = UITheme::Label("Wait", at, {300, 110}, {250, 0}, "", 34, kDim);
    slot->availableText = UITheme::Label("Available", at, {300, 50}, {250, 60}, "", 36, UITheme::Green);
    slot->claimedText = UITheme::Label("Claimed", at, {300, 60}, {250, 0}, "", 40, kDim);
    slot->claimButton = UITheme::Button("BtnClaim", at, {260, 90}, {250, -45}, UITheme::ButtonGreen,
                                        LocalText("Collect"), 40);
    // Lies exactly over the claim button; the two differ in colour and in the play sign.
    slot->adButton = UITheme::Button("BtnAd", at, {260, 90}, {250, -45}, {0.16f, 0.45f, 0.9f, 1},
                                     "▶ " + LocalText("Collect"), 40);
    return root;
}

GameObject* BuildOnlineBonusPopup() {
    const Vector2 size{980, 1600};
    PWOnlineBonus* popup = nullptr;
    PopupParts parts = Popup("TimeRewardWindow", size, popup);
    UITheme::Label("Title", parts.panel, {700, 110}, {0, size.y / 2 - 90}, LocalText("Online bonus"),
                   UITheme::kTitleSize, UITheme::Gold);
    // Holds six slots without overflowing: 6 * 210 + 5 * 14 = 1330 of 1360. A seventh would need
    // 1554. The list's top is at 630, below the title, which ends at 655.
    GameObject* list = engine::ui::CreateUIObject("Content", parts.panel, {900, 1360}, {0, -50});
    auto* column = list->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->spacing = 14;
    // With size control and expansion off, the column only positions the rows and leaves them the
    // size BuildRewardSlot gave them.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->childAlignment = engine::ui::TextAnchor::UpperCenter;
    popup->content = list->transform();
    // Both popups put the close button at index 0 of this list, so the order matters to code that
    // tells buttons apart by index.
    popup->_btnList = {UITheme::CloseButton(parts.panel, size)};
    return parts.root;
}

GameObject* BuildDoubleWindow() {
    const Vector2 size{900, 860};
    PWOnlineBonusExtra* popup = nullptr;
    PopupParts parts = Popup("DoubleWindow", size, popup);
    UITheme::Label("Title", parts.panel, {700, 110}, {0, 330}, LocalText("Extra bonus"), UITheme::kTitleSize,
                   UITheme::Gold);
    popup->rewardParent = MapArt::Row("Rewards", parts.panel, {820, 220}, {0, 90}, 24)->transform();
    popup->remainText = UITheme::Label("Remain", parts.panel, {800, 70}, {0, -90}, "", 44, UITheme::Cyan);
    engine::ui::Button* claim = UITheme::Button("BtnAd", parts.panel, kWideButton, {0, -270},
                                                {0.16f, 0.45f, 0.9f, 1}, "▶ " + LocalText("Collect"), 52);
    // The claim button is reachable for the popup through this list alone, at index 1 after the
    // close button.
    popup->_btnList = {UITheme::CloseButton(parts.panel, size), claim};
    return parts.root;
}

// ---- the entrances ----

const Color kChestEntrance{0.55f, 0.3f, 0.12f, 1};
const Color kCupEntrance{0.42f, 0.18f, 0.5f, 1};
const Color kOnlineEntrance{0.1f, 0.45f, 0.5f, 1};
const Color kExtraEntrance{0.7f, 0.2f, 0.3f, 1};

// The entrance's component, added while its object is inactive so that it wakes with its parts set.
template <typename T, typename Fill>
T* AddEntranceComponent(engine::ui::Button* button, Fill fill) {
    GameObject* go = button->gameObject();
    // Adding a component to an active object would wake it at once, with its fields still empty.
    go->SetActive(false);
    T* component = go->AddComponent<T>();
    // The filling function runs before this call returns, which is why callers may capture their
    // local variables by reference.
    fill(component);
    go->SetActive(true);
    return component;
}

// Looks up the mark by name among the button's children and gives null when there is none, so the
// controllers' field may be null.
GameObject* RedPoint(engine::ui::Button* button) {
    Transform* mark = button->transform()->Find("RedPoint");
    return mark ? mark->gameObject() : nullptr;
}

void PlaceDayButton(Transform* column) {
    engine::ui::Button* button = AddMapEntrance(column, "DayBtn", LocalText("Daily chests"), kChestEntrance);
    if (!button) return;
    StageArt::Chest(button->transform(), {96, 72}, {0, 0});
    // The chest was added after the mark and would cover it, so the mark is moved back to the top.
    button->transform()->Find("RedPoint")->SetAsLastSibling();
    AddEntranceComponent<DayBtn>(button, [button](DayBtn* day) {
        day->_btnEnter = button;
        day->_redPoint = RedPoint(button);
    });
}

void PlaceBoxButton(Transform* column) {
    engine::ui::Button* button = AddMapEntrance(column, "BoxCtrl", LocalText("Cup box"), kCupEntrance);
    if (!button) return;
    Transform* at = button->transform();
    GameObject* light = engine::ui::CreateUIObject("Light", at, {190, 190}, {});
    UITheme::Shape("Glow", light->transform(), ShapeGraphic::Shape::Disc, {1, 0.85f, 0.3f, 0.45f});
    // The glow has to go behind the button's existing children, though it still draws over the
    // button's own graphic, since a parent is drawn before its children.
    light->transform()->SetAsFirstSibling();
    light->SetActive(false);
    // Raised by 14 to make room for the progress text: the foot ends at -37 + 14 = -23, right
    // where the label's top edge is, at -22.
    GameObject* cup = engine::ui::CreateUIObject("Cup", at, {100, 100}, {0, 14});
    Cup(cup->transform(), 100);
    engine::ui::Text* progress =
        UITheme::Label("Progress", at, {150, 44}, {0, -44}, "", 34, engine::Color::white);
    auto* animator = button->gameObject()->AddComponent<engine::Animator>();
    // The next box's reward, shown beside the button after a tap with nothing to claim.
    GameObject* preview = engine::ui::CreateUIObject("Preview", at, {110, 110}, {-150, 0});
    engine::ui::Image* icon = MapArt::ArtHost("Icon", preview->transform(), {84, 84}, {0, 10});
    engine::ui::Text* num =
        UITheme::Label("Num", preview->transform(), {110, 40}, {0, -46}, "", 30, UITheme::Gold);
    auto* box = AddEntranceComponent<BoxCtrl>(button, [&](BoxCtrl* ctrl) {
        ctrl->_light = light;
        ctrl->_text = progress;
        ctrl->_animator = animator;
        ctrl->_getAble = animator;
        ctrl->_icon = icon;
        ctrl->_num = num;
    });
    // This controller is not handed its button, unlike those of the other three entrances, so the
    // tap is connected here, once the component exists.
    button->onClick.AddListener(box, &BoxCtrl::Claim);
}

void PlaceOnlineBonusButton(Transform* column) {
    engine::ui::Button* button =
        AddMapEntrance(column, "OnlineBonus", LocalText("Online bonus"), kOnlineEntrance);
    if (!button) return;
    Transform* at = button->transform();
    UITheme::Shape("Clock", at, ShapeGraphic::Shape::Ring, UITheme::Cyan, 22)->SetBorderWidth(8);
    // Brings the mark above the clock ring. The countdown is added afterwards and so lies above
    // both.
    at->Find("RedPoint")->SetAsLastSibling();
    engine::ui::Text* countdown =
        UITheme::Label("Countdown", at, {150, 50}, {0, 0}, "", 36, engine::Color::white);
    AddEntranceComponent<OnlineBonusEntranceCtrl>(button, [&](OnlineBonusEntranceCtrl* entrance) {
        entrance->_btnEnter = button;
        entrance->_redPoint = RedPoint(button);
        entrance->_text = countdown;
    });
}

void PlaceExtraBonusButton(Transform* column) {
    engine::ui::Button* button =
        AddMapEntrance(column, "OnlineBonusExtra", LocalText("Extra bonus"), kExtraEntrance);
    if (!button) return;
    Transform* at = button->transform();
    // The count sits above the middle and the duration below it: 6 to 46 and -44 to 0, so both can
    // show at the same time.
    engine::ui::Text* count = UITheme::Label("Count", at, {150, 40}, {0, 26}, "", 26, engine::Color::white);
    engine::ui::Text* duration = UITheme::Label("Duration", at, {150, 44}, {0, -22}, "", 32, UITheme::Gold);
    AddEntranceComponent<OnlineBonusExtraCtrl>(button, [&](OnlineBonusExtraCtrl* widget) {
        widget->button = button;
        widget->countText = count;
        widget->durationText = duration;
    });
}

}  // namespace

void RegisterTimedRewardTemplates() {
    // The builders are passed uncalled. Registration has to come before the first load of these
    // paths, which would otherwise find no template.
    engine::Templates::Register(TreasureChestPaths::BoxSlot, BuildBoxSlot);
    engine::Templates::Register(GameDefine::DayRewardWindow, BuildDayRewardWindow);
    engine::Templates::Register(OnlineBonusPaths::RewardSlot, BuildRewardSlot);
    engine::Templates::Register(OnlineBonusPaths::Popup(), BuildOnlineBonusPopup);
    engine::Templates::Register(OnlineBonusPaths::ExtraPopup(), BuildDoubleWindow);
}

void PlaceTimedRewardEntrances(const UIShell& shell) {
    // Without an entrance column there is nowhere to put the buttons, and nothing is placed.
    Transform* column = MapRightEntrances(shell);
    if (!column) return;
    // The order of these calls is the order in which the entrances are added to the column.
    PlaceDayButton(column);
    PlaceBoxButton(column);
    PlaceOnlineBonusButton(column);
    PlaceExtraBonusButton(column);
}

void InstallOnlineBonusTick() {
    // Must stay a reference: assigning to a copy would leave the shared services unset.
    OnlineBonusTickServices& services = OnlineBonusTickServices::Current();
    // The functions capture nothing and make a new service object at every call, so they hold no
    // pointer that could go stale.
    services.minusAllOnlineBonus = [](float seconds) {
        return OnlineBonusService().MinusAllOnlineBonus(seconds);
    };
    services.extraBonusCount = [] { return OnlineBonusExtraService().GetCount(); };
    services.extraBonusUpdateCurrentTime = [](float seconds) {
        OnlineBonusExtraService().UpdateCurrentTime(seconds);
    };
}
