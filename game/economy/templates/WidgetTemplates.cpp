// The templates of the economy's widgets: the top-bar counters, the counters inside windows, the
// energy bar, the player profile and the reward slot.
#include <string>

#include "data/config/GameItemConfig.h"
#include "economy/counters/CurrencyCtrls.h"
#include "economy/counters/DiamondsFrame.h"
#include "economy/counters/GameItemSlot.h"
#include "economy/counters/GoldFrame.h"
#include "economy/counters/ItemCountFrame.h"
#include "economy/energy/Energy.h"
#include "economy/energy/PhyFrame.h"
#include "economy/energy/PlayerProfileCtrl.h"
#include "economy/templates/EconomyArt.h"
#include "economy/templates/EconomyTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/res/Sprite.h"
#include "engine/res/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::ShapeGraphic;

namespace {

// Shared by the counters that CounterPill builds. Positions in the pill are offsets from its
// centre, so x runs from -170 to 170.
const Vector2 kCounterSize{340, 120};
constexpr float kCounterIcon = 96;
constexpr int kCounterFont = 44;

// The counter's text right of its icon.
engine::ui::Text* CounterText(engine::Transform* pill, const std::string& name) {
    // The box runs from x -75 to 95 and so ends before the plus badge, which begins at 102. The
    // "0" stands until the counter's component writes its value.
    return UITheme::Label(name, pill, {170, 90}, {10, 0}, "0", kCounterFont);
}

// A pill with an item icon at its left end, optionally a button; the text is the caller's.
GameObject* CounterPill(const std::string& name, int itemID, engine::ui::Button** button) {
    // The root is for the component that the caller adds; the look, the icon and the button sit on
    // the pill inside it.
    GameObject* root = engine::ui::CreateUIObject(name, nullptr, kCounterSize);
    GameObject* pill = EconomyArt::Pill("Pill", root->transform(), kCounterSize, {}, button);
    // Stretched over the root, so that a root given another size takes the pill along.
    engine::ui::StretchToParent(engine::ui::RectOf(pill));
    // -340 / 2 + 62 puts the centre at -108, so the icon, 96 wide, covers x from -156 to -60 and
    // stays 14 clear of the left edge.
    EconomyArt::Icon("Icon", pill->transform(), itemID, kCounterIcon, {-kCounterSize.x / 2 + 62, 0});
    // The plus appears only on pills that can be tapped. It is a Badge and not a PlusButton, so it
    // takes no taps itself and the whole pill stays one button.
    if (button)
        EconomyArt::Badge("Plus", pill->transform(), 56, {kCounterSize.x / 2 - 40, 0}, UITheme::ButtonGreen,
                          "+");
    return root;
}

// T has to derive from TopBarCounter or at least have its _text. The subclasses name their button
// fields differently (_btnGold, _btnDiamond, _btnTicket), so the field comes in as a pointer to
// member and one builder serves them all.
template <typename T>
GameObject* TopBarCounterTemplate(const std::string& name, int itemID,
                                  engine::Ref<engine::ui::Button> T::*field) {
    engine::ui::Button* button = nullptr;
    // CounterPill fills button because its address is not null; the lines below use it without a
    // test.
    GameObject* root = CounterPill(name, itemID, &button);
    auto* counter = root->AddComponent<T>();
    counter->*field = button;
    // The button sits on the pill, so its transform puts the text beside the icon.
    counter->_text = CounterText(button->transform(), "_text");
    return root;
}

GameObject* BuildGoldFrame() {
    engine::ui::Button* button = nullptr;
    GameObject* root = CounterPill("GoldFrame", GameItemIds::Gold, &button);
    auto* frame = root->AddComponent<GoldFrame>();
    frame->btn_add = button;
    frame->text_value = CounterText(button->transform(), "text_value");
    // Found by the name that CounterPill gives the icon; the two names have to change together.
    frame->trans_coin = button->transform()->Find("Icon");
    return root;
}

GameObject* BuildDiamondsFrame() {
    engine::ui::Button* button = nullptr;
    GameObject* root = CounterPill("DiamondsFrame", GameItemIds::Diamonds, &button);
    auto* frame = root->AddComponent<DiamondsFrame>();
    frame->btn_add = button;
    frame->text_value = CounterText(button->transform(), "text_value");
    return root;
}

GameObject* BuildPhyFrame() {
    // Without a button there is no plus, and the pill lets taps through. The pill is then reached
    // by its name, as no button leads to it.
    GameObject* root = CounterPill("PhyFrame", GameItemIds::Energy, nullptr);
    auto* frame = root->AddComponent<PhyFrame>();
    frame->text_value = CounterText(root->transform()->Find("Pill"), "text_value");
    return root;
}

GameObject* BuildItemCountFrame() {
    GameObject* root = CounterPill("ItemCountFrame", GameItemIds::RegretBall, nullptr);
    auto* frame = root->AddComponent<ItemCountFrame>();
    engine::Transform* pill = root->transform()->Find("Pill");
    // The same id as the one given to CounterPill, so that the icon drawn there and the item
    // counted here agree.
    frame->itemID = GameItemIds::RegretBall;
    // This follows the names from CounterPill, first "Pill" and then "Icon"; a renamed object
    // would give no transform to go on from.
    frame->img_icon = pill->Find("Icon")->gameObject()->GetComponent<engine::ui::Image>();
    frame->text_count = CounterText(pill, "text_count");
    return root;
}

GameObject* BuildEnergy() {
    const Vector2 size{600, 140};
    GameObject* root = engine::ui::CreateUIObject("Energy", nullptr, size);
    GameObject* pill = EconomyArt::Pill("Pill", root->transform(), size, {});
    engine::Transform* at = pill->transform();
    EconomyArt::Icon("Bolt", at, GameItemIds::Energy, 100, {-235, 0});
    // The component sits on the root, while the parts it drives are children of the pill.
    auto* bar = root->AddComponent<Energy>();
    // The bar and the label after it share the centre {-20, 12}, so the numbers lie across the
    // bar. Moving one means moving the other.
    bar->powerSlider = EconomyArt::Bar("powerSlider", at, {300, 44}, {-20, 12}, UITheme::Green);
    bar->currentEnergy = UITheme::Label("currentEnergy", at, {300, 50}, {-20, 12}, "0/20", 40);
    // Starts empty; Energy::Refresh fills it and hides it while the energy is full.
    bar->nextTime = UITheme::Label("nextTime", at, {300, 40}, {-20, -38}, "", 36, UITheme::Cyan);
    bar->addPhy = EconomyArt::PlusButton("addPhy", at, 110, {225, 0});
    bar->warning = EconomyArt::Badge("warning", at, 48, {-200, 42}, UITheme::Red, "!");
    // Off until Energy::OnEnable decides; if the energy cannot be read there, the warning stays as
    // it is.
    bar->warning->SetActive(false);
    return root;
}

GameObject* BuildPlayerProfile() {
    const Vector2 size{680, 320};
    GameObject* root = engine::ui::CreateUIObject("PlayerProfile", nullptr, size);
    ShapeGraphic* panel = UITheme::Panel("Panel", root->transform(), size, {});
    panel->raycastTarget = false;
    engine::Transform* at = panel->transform();
    auto* profile = root->AddComponent<PlayerProfileCtrl>();

    // The level and title: a round badge that is also the level button.
    engine::ui::Button* level = UITheme::Button("_btnLevel", at, {200, 200}, {-220, 30}, UITheme::Navy, "");
    // Half of the side of 200, which turns the square button into a circle.
    level->gameObject()->GetComponent<ShapeGraphic>()->SetCornerRadius(100);
    // The picture lies on the button as its child and takes no raycasts, so a tap on it still
    // reaches the button.
    GameObject* title = engine::ui::CreateUIObject("_imgTitle", level->transform(), {150, 150}, {0, 10});
    profile->_imgTitle = title->AddComponent<engine::ui::Image>();
    profile->_imgTitle->raycastTarget = false;
    // Clear until a title picture is given.
    profile->_imgTitle->SetColor({1, 1, 1, 0});
    // The box covers y from -140 to -80 and so lies below the round button, whose lower edge is at
    // -70.
    profile->_txtLevel = UITheme::Label("_txtLevel", at, {200, 60}, {-220, -110}, "Lv.1", 44, UITheme::Gold);

    // Experience.
    profile->_expSlider = EconomyArt::Bar("_expSlider", at, {360, 36}, {90, 90}, UITheme::Gold);
    // Centred on the experience bar. At 44 against 36 the box reaches 4 past the bar above and
    // below.
    profile->_txtExp = UITheme::Label("_txtExp", at, {360, 44}, {90, 90}, "", 32);

    // Energy, its warning, the countdown and the energy button.
    EconomyArt::Icon("Bolt", at, GameItemIds::Energy, 70, {-60, -10});
    // The bar runs from x -40 to 220 and ends just where the energy button begins, at 270 - 50. A
    // wider bar would run under the button.
    profile->_sliderEnergy = EconomyArt::Bar("_sliderEnergy", at, {260, 44}, {90, -10}, UITheme::Green);
    profile->_txtEnergy = UITheme::Label("_txtEnergy", at, {260, 50}, {90, -10}, "0/20", 38);
    profile->_goWarningEnergy = EconomyArt::Badge("_goWarningEnergy", at, 44, {-80, 20}, UITheme::Red, "!");
    // Hidden in the template; UpdateManually shows it according to the energy.
    profile->_goWarningEnergy->SetActive(false);
    profile->_btnEnergy = EconomyArt::PlusButton("_btnEnergy", at, 100, {270, -10});
    // Starts empty; PlayerProfileCtrl::Update writes the time and hides the object at the cap.
    profile->_timeCounter = UITheme::Label("_timeCounter", at, {260, 44}, {90, -70}, "", 36, UITheme::Cyan);
    return root;
}

// Builds the slot from back to front: glow, panel, shine, red bag, icon, count strip, count and
// check mark. They are siblings under one root, so a new piece belongs at its own depth in this
// sequence. The glow, the red bag and the check mark start hidden, and the slot's fields keep hold
// of them.
GameObject* BuildGameItemSlot() {
    const Vector2 size{210, 250};
    GameObject* root = engine::ui::CreateUIObject("GameItemSlot", nullptr, size);
    engine::Transform* at = root->transform();
    auto* slot = root->AddComponent<GameItemSlot>();

    // It has the same centre as the panel of 200 by 200, so the disc of 250 reaches 25 past the
    // middle of each side.
    GameObject* light = engine::ui::CreateUIObject("go_light", at, {250, 250}, {0, 20});
    auto* glow = light->AddComponent<ShapeGraphic>();
    glow->SetShape(ShapeGraphic::Shape::Disc);
    // The theme's gold at a quarter of full opacity; the colour is rebuilt from its parts to
    // change the alpha alone.
    glow->SetColor({UITheme::Gold.r, UITheme::Gold.g, UITheme::Gold.b, 0.25f});
    glow->raycastTarget = false;
    light->SetActive(false);
    slot->go_light = light;

    ShapeGraphic* look = UITheme::Panel("Color_Object", at, {200, 200}, {0, 20});
    look->raycastTarget = false;
    slot->Color_Object = look->gameObject();
    // A faint white band over the top of the panel: it covers y from 60 to 120, and the panel's
    // upper edge is at 20 + 100.
    GameObject* shine = engine::ui::CreateUIObject("go_image", at, {180, 60}, {0, 90});
    auto* shineShape = shine->AddComponent<ShapeGraphic>();
    shineShape->SetColor({1, 1, 1, 0.08f});
    shineShape->raycastTarget = false;
    slot->go_image = shine;

    // The points badge: a red bag with a gold rim, hidden until InitPoints.
    GameObject* redBag = engine::ui::CreateUIObject("go_redBag", at, {300, 300}, {0, 20});
    auto* bagImage = redBag->AddComponent<engine::ui::Image>();
    bagImage->SetSprite(engine::Sprite::Generated("Textures/RedBag", 300, 300));
    // An alpha of 0 makes this image itself invisible; the bag that is seen is the child shape
    // made next.
    bagImage->SetColor({1, 1, 1, 0});
    bagImage->raycastTarget = false;
    ShapeGraphic* bag =
        UITheme::Shape("Bag", redBag->transform(), ShapeGraphic::Shape::RoundedRect, UITheme::Red);
    bag->SetCornerRadius(60);
    bag->SetBorderWidth(10);
    bag->SetBorderColor(UITheme::Gold);
    // Switching off the parent hides the drawn bag with it.
    redBag->SetActive(false);
    slot->go_redBag = redBag;

    GameObject* icon = engine::ui::CreateUIObject("img_icon", at, {150, 150}, {0, 25});
    slot->img_icon = icon->AddComponent<engine::ui::Image>();
    slot->img_icon->raycastTarget = false;

    // The strip covers y from -108 to -52, so it lies half over the panel's lower edge at -80. The
    // count has the same size and place and has to move with it.
    GameObject* countBack = engine::ui::CreateUIObject("textBG_Image", at, {190, 56}, {0, -80});
    slot->textBG_Image = countBack->AddComponent<engine::ui::Image>();
    slot->textBG_Image->SetColor({UITheme::NavyDeep.r, UITheme::NavyDeep.g, UITheme::NavyDeep.b, 0.85f});
    slot->textBG_Image->raycastTarget = false;
    slot->text_count = UITheme::Label("text_count", at, {190, 56}, {0, -80}, "", 42, UITheme::Gold);

    // At {75, 95} and 64 across, the badge reaches 7 past the panel's right and upper edges and so
    // sits on its corner.
    GameObject* hook = EconomyArt::Badge("go_hook", at, 64, {75, 95}, UITheme::ButtonGreen, "√");
    hook->SetActive(false);
    slot->go_hook = hook;
    return root;
}

// The path constants are string views, so the key is turned into a string here once for all the
// calls below.
void Register(std::string_view path, engine::Templates::Builder builder) {
    engine::Templates::Register(std::string(path), std::move(builder));
}

}  // namespace

void RegisterWidgetTemplates() {
    // Nothing is built here: each path gets a builder that makes a new object when it is called.
    // Builders take no arguments, so the three top-bar counters wrap their name, item id and
    // button field in a lambda, while the plain functions below fit as they are.
    Register(EconomyPaths::GoldCtrl, [] {
        return TopBarCounterTemplate<GoldCtrl>("GoldCtrl", GameItemIds::Gold, &GoldCtrl::_btnGold);
    });
    Register(EconomyPaths::DiamondCtrl, [] {
        return TopBarCounterTemplate<DiamondCtrl>("DiamondCtrl", GameItemIds::Diamonds,
                                                  &DiamondCtrl::_btnDiamond);
    });
    Register(EconomyPaths::TicketCtrl, [] {
        return TopBarCounterTemplate<TicketCtrl>("TicketCtrl", GameItemIds::ChallengeTicket,
                                                 &TicketCtrl::_btnTicket);
    });
    Register(EconomyPaths::GoldFrame, BuildGoldFrame);
    Register(EconomyPaths::DiamondsFrame, BuildDiamondsFrame);
    Register(EconomyPaths::PhyFrame, BuildPhyFrame);
    Register(EconomyPaths::ItemCountFrame, BuildItemCountFrame);
    Register(EconomyPaths::Energy, BuildEnergy);
    Register(EconomyPaths::PlayerProfile, BuildPlayerProfile);
    Register(EconomyPaths::GameItemSlot, BuildGameItemSlot);
}
