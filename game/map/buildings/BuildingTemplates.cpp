/*
 * Builds the building views, the gamble popup, the level-up and new-building windows and the
 * level-up bursts in code, and registers each builder under the path by which it is loaded. A
 * builder creates the object tree, then hands its parts to the public fields of the controller on
 * the root, which fills in texts and switches parts on and off later. Names, button order and
 * durations are therefore shared with the controllers and have to change together.
 * RegisterBuildingTemplates has to run before a map page or window asks for one of these paths.
 */
#include <memory>

#include "core/LocalizationManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "map/buildings/BuildingArt.h"
#include "map/buildings/BuildingContainerCtrl.h"
#include "map/buildings/BuildingNodeCtrl.h"
#include "map/buildings/BuildingShowWindow.h"
#include "map/buildings/BuildingUpLvWindow.h"
#include "map/buildings/PWBuildingGambling.h"
#include "map/goldmachine/GoldMachineCtrl.h"
#include "map/templates/MapArt.h"
#include "map/templates/MapTemplates.h"
#include "ui/ClickScaleCtl.h"
#include "ui/UITheme.h"
#include "ui/effects/ExplodeCollectComponent.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::ShapeGraphic;

namespace {

// The picture is placed 20 above the middle, so in a view 300 high it spans y -95 to 135. That
// leaves room for the hint, which starts at -102 and runs down to -158.
const Vector2 kViewSize{260, 300};
const Vector2 kPicture{230, 230};
constexpr float kCoinSize = 120;
// One duration drives the growth, the fade and the removal of a burst, so it vanishes just as it
// is fully faded.
constexpr float kBurstTime = 1.0f;

// A gold coin with a darker rim.
ShapeGraphic* Coin(const char* name, engine::Transform* parent, float size, Vector2 at) {
    GameObject* go = engine::ui::CreateUIObject(name, parent, {size, size}, at);
    auto* coin = go->AddComponent<ShapeGraphic>();
    coin->SetShape(ShapeGraphic::Shape::Disc);
    coin->SetColor(UITheme::Gold);
    // The rim grows with the coin: 9.6 for a size of 120, 4.8 for 60.
    coin->SetBorderWidth(size * 0.08f);
    coin->SetBorderColor(UITheme::GoldDark);
    // Coins lie on top of buttons and panels, so they must not catch the taps meant for those.
    coin->raycastTarget = false;
    return coin;
}

// The locked look fades out once "unlock" is set.
std::shared_ptr<engine::AnimatorController> UnlockController() {
    auto controller = std::make_shared<engine::AnimatorController>("BuildingNode");
    // PlayActived sets this trigger by name, so the two strings have to match.
    controller->AddParameter("unlock", engine::AnimatorControllerParameterType::Trigger);
    // Entering the state restores full opacity, whatever alpha the group had before.
    controller->AddState("Locked").OnEnter([](engine::Animator& animator) {
        if (auto* group = animator.GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(1);
    });
    // The fade lasts exactly as long as PlayActived waits before switching the locked object off,
    // so nothing visible pops away at the end.
    controller->AddState("Unlock").OnEnter([](engine::Animator& animator) {
        if (auto* group = animator.GetComponent<engine::ui::CanvasGroup>())
            engine::TweenFade(group, 0, BuildingNodeCtrl::kUnlockTime);
    });
    controller->SetDefaultState("Locked");
    // There is no transition back: once unlocked, the animator stays in "Unlock".
    controller->AddTransition("Locked", "Unlock").If("unlock");
    return controller;
}

// The gold machine over the building: a coin with the gold held and the countdown beneath.
GoldMachineCtrl* GoldMachine(engine::Transform* parent) {
    // The controller sits on the outer holder and switches the inner object through goldMachineGO,
    // so hiding the machine leaves the component's own object active. With the holder at y 190 and
    // the coin 20 higher, the coin's lower edge is at 150, the top edge of the building view.
    GameObject* holder =
        engine::ui::CreateUIObject("GoldMachine", parent, {kCoinSize, kCoinSize + 60}, {0, 190});
    auto* machine = holder->AddComponent<GoldMachineCtrl>();
    GameObject* shown =
        engine::ui::CreateUIObject("Machine", holder->transform(), {kCoinSize, kCoinSize + 60});
    engine::ui::Image* hit =
        MapArt::ArtHost("Btn", shown->transform(), {kCoinSize, kCoinSize}, {0, 20}, true);
    auto* button = hit->gameObject()->AddComponent<engine::ui::Button>();
    button->transition = engine::ui::Selectable::Transition::None;
    hit->gameObject()->AddComponent<ClickScaleCtl>()->selectable = button;
    Coin("Coin", hit->transform(), kCoinSize, {});
    machine->_txtAmount =
        UITheme::Label("TxtAmount", hit->transform(), {kCoinSize, 60}, {}, "", 40, UITheme::NavyDeep);
    machine->_txtAmount->SetFontStyle(engine::ui::FontStyle::Bold);
    ShapeGraphic* pill =
        UITheme::Panel("TimeBack", shown->transform(), {110, 46}, {0, -60}, UITheme::NavyDeep);
    // Half the height of 46, which makes the ends fully round. The hint below does the same with
    // 28 of 56, and the level-up button becomes a circle with 60 of 120.
    pill->SetCornerRadius(23);
    machine->_txtTime = UITheme::Label("TxtTime", pill->transform(), {110, 46}, {}, "", 36, UITheme::Gold);
    machine->_btn = button;
    machine->goldMachineGO = shown;
    auto* explode = holder->AddComponent<ExplodeCollectComponent>();
    // The effect is rooted at the holder and not at the inner object, so it does not hang on the
    // part that gets hidden.
    explode->root = holder;
    explode->range = 60;
    machine->_explode = explode;
    return machine;
}

// Both building kinds share this tree and differ only in the view class T, which must derive from
// BuildingNodeCtrl or offer the same fields. Texts start empty and are filled by InitNode.
template <typename T>
GameObject* BuildBuildingNode(const char* name) {
    GameObject* root = engine::ui::CreateUIObject(name, nullptr, kViewSize);
    // Fully transparent: it draws nothing but gives the button the whole view as its tap area.
    root->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
    auto* button = root->AddComponent<engine::ui::Button>();
    button->transition = engine::ui::Selectable::Transition::None;
    root->AddComponent<ClickScaleCtl>()->selectable = button;
    auto* view = root->AddComponent<T>();
    view->_btn = button;
    engine::Transform* t = root->transform();

    view->_imgBright = BuildingArt::Draw("Bright", t, kPicture, {0, 20}, false);
    // Holder and bright picture are the same image, so a sprite set through one field shows in the
    // other.
    view->_imgHolder = view->_imgBright;
    view->_txtLevel = UITheme::Label("TxtLevel", t, {200, 50}, {0, 8}, "", 40, engine::Color::white);
    view->_txtLevel->SetFontStyle(engine::ui::FontStyle::Bold);

    // The grey picture has the same size and place as the bright one and covers it until it fades.
    GameObject* locked = engine::ui::CreateUIObject("Locked", t, kViewSize);
    // The group lets the whole locked look fade with one alpha value. It does not block raycasts,
    // so a tap on a locked building still reaches the root button and brings up the unlock hint.
    locked->AddComponent<engine::ui::CanvasGroup>()->blocksRaycasts = false;
    view->_imgGray = BuildingArt::Draw("Gray", locked->transform(), kPicture, {0, 20}, true);
    auto* lock = UITheme::Shape("Lock", view->_imgGray->transform(), ShapeGraphic::Shape::Disc,
                                {0.2f, 0.22f, 0.28f, 0.9f}, 80);
    (void)lock;
    UITheme::Label("LockMark", view->_imgGray->transform(), {80, 80}, {}, "?", 56, {0.8f, 0.82f, 0.88f, 1});
    // The animator has to sit on the same object as the canvas group, because the controller's
    // states look the group up from the animator. SetAcitve also hides the locked look through
    // this animator's object.
    auto* animator = locked->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(UnlockController());
    view->_anim = animator;

    // The hint hangs on the root and not on the locked group, so it keeps its full opacity during
    // the fade and goes when SetAcitve(true) runs.
    ShapeGraphic* tipBack = UITheme::Panel("Tip", t, {300, 56}, {0, -130}, UITheme::Navy);
    tipBack->SetCornerRadius(28);
    view->_tipBack = tipBack->gameObject();
    view->_textTip =
        UITheme::Label("TextTip", tipBack->transform(), {300, 56}, {}, "", 36, engine::Color::white);

    // A red flag: the building can be challenged.
    GameObject* stage = engine::ui::CreateUIObject("StageFlag", t, {70, 70}, {95, 120});
    UITheme::Shape("Disc", stage->transform(), ShapeGraphic::Shape::Disc, UITheme::Red)->SetBorderWidth(4);
    UITheme::Label("Mark", stage->transform(), {70, 70}, {}, "!", 48, engine::Color::white)
        ->SetFontStyle(engine::ui::FontStyle::Bold);
    // The marks and the level-up button start hidden; UpdateState shows those that fit the node's
    // state.
    stage->SetActive(false);
    view->_stageFlag = stage;
    GameObject* finish = MapArt::DoneMark("FinishFlag", t, 64, {-100, 120});
    finish->SetActive(false);
    view->_finishFlag = finish;

    engine::ui::Button* up =
        UITheme::Button("BtnLevelUp", t, {120, 120}, {120, -100}, UITheme::ButtonGreen, "Lv+", 36);
    up->GetComponent<ShapeGraphic>()->SetCornerRadius(60);
    up->gameObject()->SetActive(false);
    view->_btnLevelUp = up;
    // Hidden until the building has a machine record, which only gold-machine buildings get.
    view->goldMachineCtr = GoldMachine(t);
    return root;
}

// A gold star burst that grows, fades and goes away by itself.
GameObject* BuildBurst(const char* name) {
    GameObject* root = engine::ui::CreateUIObject(name, nullptr, {300, 300});
    MapArt::Star("Burst", root->transform(), 300, {}, UITheme::Gold);
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddState("Play", kBurstTime).OnEnter([](engine::Animator& animator) {
        engine::Transform* burst = animator.transform()->Find("Burst");
        if (!burst) return;
        // The scale is set before the tween, which starts from the current value: the star of 300
        // grows from 90 to 390.
        burst->SetLocalScale(engine::Vector3::one * 0.3f);
        engine::TweenScale(burst, 1.3f, kBurstTime);
        if (auto* star = burst->GetComponent<ShapeGraphic>()) engine::TweenFade(star, 0, kBurstTime);
        // The burst removes its own root, so whoever instantiates it need not keep a reference, as
        // OnLevelupClosed does not.
        engine::Destroy(animator.gameObject(), kBurstTime);
    });
    controller->SetDefaultState("Play");
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return root;
}

engine::ui::Button* Close(engine::Transform* panel, Vector2 size) {
    return UITheme::CloseButton(panel, size);
}

GameObject* BuildGamblePopup() {
    const Vector2 size{900, 980};
    GameObject* root = engine::ui::CreateUIObject("PopupWindowBuildingGambling");
    // The root fills its parent, so that the backdrop can cover everything behind the panel.
    engine::ui::StretchToParent(engine::ui::RectOf(root));
    MapArt::Backdrop(root->transform());
    engine::Transform* panel = UITheme::Panel("Panel", root->transform(), size, {})->transform();
    auto* popup = root->AddComponent<PWBuildingGambling>();
    UITheme::Label("Title", panel, {700, 110}, {0, 390}, LocalText("Building challenge"), UITheme::kTitleSize,
                   UITheme::Gold);
    UITheme::Label("Desc", panel, {780, 160}, {0, 230}, LocalText("Building challenge desc"), 40);
    Coin("Coin", panel, 90, {-130, 50});
    popup->_needGold = UITheme::Label("NeedGold", panel, {300, 90}, {60, 50}, "", 64, UITheme::Gold);
    popup->_needGold->SetFontStyle(engine::ui::FontStyle::Bold);
    engine::ui::Button* gamble = UITheme::Button("BtnGamble", panel, {600, 140}, {0, -150},
                                                 UITheme::ButtonGreen, LocalText("Gamble"), 52);
    // The 30 is written into the label and does not follow BuildingNodeCtrl::kBuyPrice, so a new
    // price has to be entered in both places. The spaces after it leave room for the diamond.
    engine::ui::Button* buy = UITheme::Button("BtnBuy", panel, {600, 140}, {0, -330},
                                              {0.12f, 0.55f, 0.75f, 1}, LocalText("Buy out") + " 30  ", 52);
    GameObject* diamond = engine::ui::CreateUIObject("Diamond", buy->transform(), {50, 50}, {200, 0});
    auto* rhombus = diamond->AddComponent<ShapeGraphic>();
    rhombus->SetShape(ShapeGraphic::Shape::Rhombus);
    rhombus->SetColor(UITheme::Cyan);
    // The diamond lies on the buy button and would otherwise take taps from it.
    rhombus->raycastTarget = false;
    // The order is fixed: PopupWindow passes its actions as close, gamble, buy.
    popup->_btnList = {Close(panel, size), gamble, buy};
    return root;
}

// Icon, level and gold per minute of one level.
GameObject* LevelFrame(const char* name, engine::Transform* panel, Vector2 at,
                       engine::Ref<engine::ui::Image>& icon, engine::Ref<engine::ui::Text>& lv,
                       engine::Ref<engine::ui::Text>& produce) {
    // The icon, lv and produce parameters are references to the window's own fields, so building a
    // frame also wires it to the window.
    ShapeGraphic* frame = UITheme::Panel(name, panel, {380, 520}, at, UITheme::NavyDeep);
    icon = BuildingArt::Draw("Icon", frame->transform(), {260, 260}, {0, 80}, false);
    lv = UITheme::Label("Lv", frame->transform(), {300, 70}, {0, -110}, "", 52, engine::Color::white);
    produce = UITheme::Label("Produce", frame->transform(), {360, 60}, {0, -190}, "", 38, UITheme::Gold);
    return frame->gameObject();
}

GameObject* BuildUpLvWindow() {
    const Vector2 size{960, 1200};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("BuildingUpLvWindow", size);
    auto* window = frame.root->AddComponent<BuildingUpLvWindow>();
    window->cg = frame.group;
    engine::Transform* at = frame.panel;
    UITheme::Label("Title", at, {700, 110}, {0, 500}, LocalText("Building level up"), UITheme::kTitleSize,
                   UITheme::Gold);
    // The frames are 380 wide and centred at -225 and 225, so each ends 35 from the middle, which
    // leaves a gap of 70 for the arrow and a margin of 65 to the panel's edge.
    window->nowFrame =
        LevelFrame("NowFrame", at, {-225, 110}, window->now_icon, window->now_lv, window->now_produce);
    window->nextFrame =
        LevelFrame("NextFrame", at, {225, 110}, window->next_icon, window->next_lv, window->next_produce);
    // At -225 inside the next frame the arrow stands in the middle of the panel. As a child of
    // that frame it disappears with it when the frame is switched off.
    UITheme::Label("Arrow", window->nextFrame->transform(), {80, 80}, {-225, 0}, "▶", 60, UITheme::Cyan);
    window->go_max = UITheme::Label("Max", at, {400, 90}, {0, -340}, "MAX", 72, UITheme::Gold)->gameObject();
    window->go_max->SetActive(false);
    window->text_upLvNeedGold = UITheme::Label("NeedGold", at, {300, 70}, {40, -230}, "", 52, UITheme::Gold);
    // The coin belongs to the price label, so hiding the label hides both.
    Coin("Coin", window->text_upLvNeedGold->transform(), 60, {-160, 0});
    window->btnUpLv =
        UITheme::Button("BtnUpLv", at, {500, 140}, {0, -420}, UITheme::ButtonGreen, LocalText("Upgrade"), 52);
    window->btnClose = Close(at, size);
    return frame.root;
}

GameObject* BuildShowWindow() {
    const Vector2 size{820, 900};
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("BuildingShowWindow", size);
    auto* window = frame.root->AddComponent<BuildingShowWindow>();
    window->cg = frame.group;
    engine::Transform* at = frame.panel;
    UITheme::Label("Title", at, {700, 110}, {0, 330}, LocalText("New building"), UITheme::kTitleSize,
                   UITheme::Gold);
    // Drawn in the unlocked colours; the window sets the picture and the name when it opens.
    window->img_icon = BuildingArt::Draw("Icon", at, {360, 360}, {0, 40}, false);
    window->text_name = UITheme::Label("Name", at, {400, 70}, {0, -200}, "", 52);
    window->btnClose = Close(at, size);
    return frame.root;
}

}  // namespace

// The paths of the views, the popup and the bursts come from the controllers' constants, so
// loading and registering cannot drift apart. The two window paths are written out here.
void RegisterBuildingTemplates() {
    engine::Templates::Register(BuildingContainerCtrl::kBuildingNode,
                                [] { return BuildBuildingNode<BuildingNodeCtrl>("BuildingNode"); });
    engine::Templates::Register(BuildingContainerCtrl::kBuildingBossNode, [] {
        // The boss kind is the plain tree with its own view class; the extra label is added
        // afterwards, directly under the root, so it shows in the locked state as well.
        GameObject* root = BuildBuildingNode<BuildingBossNodeCtrl>("BuildingBossNode");
        UITheme::Label("Boss", root->transform(), {200, 50}, {0, 60}, "BOSS", 40, UITheme::Gold)
            ->SetFontStyle(engine::ui::FontStyle::Bold);
        return root;
    });
    engine::Templates::Register(BuildingNodeCtrl::kLevelUpEffect,
                                [] { return BuildBurst("buildingLvUpMap"); });
    engine::Templates::Register(BuildingUpLvWindow::kLevelUpEffect,
                                [] { return BuildBurst("buildingLvUpUI"); });
    engine::Templates::Register(BuildingNodeCtrl::kGamblePopup, BuildGamblePopup);
    engine::Templates::Register("GameWindow/BuildingUpLvWindow", BuildUpLvWindow);
    engine::Templates::Register("GameWindow/BuildingShowWindow", BuildShowWindow);
}
