/*
 * Builds the object trees of the report windows and of the all-combo effect in code, and registers
 * each builder under a resource path. A builder attaches the window component first and then
 * stores the parts it creates in that component's fields, which the window code later fills and
 * switches on or off. BuildReportFrame makes the part that reports share and works on any
 * ReportWindowBase; BuildNormalReport adds the titles, the gold row and the bottom buttons to it.
 * The animation handlers find their targets by child name, so the names given here must match the
 * ones looked up. PlaceReportWindows uses the same paths as the registration and links the report
 * to its overlay.
 */
#include "hud/report/ReportTemplates.h"

#include <memory>

#include "core/LocalizationManager.h"
#include "economy/templates/EconomyArt.h"
#include "economy/templates/EconomyTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/res/Templates.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "hud/report/FrontReportWindow.h"
#include "hud/report/NoAwardWindow.h"
#include "hud/report/ReportWindow.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::ShapeGraphic;

namespace {

const Vector2 kPanel{960, 1640};
const Vector2 kButton{290, 140};
constexpr float kPopTime = 0.2f;
constexpr float kEffectTime = 1.6f;
constexpr float kTitleY = 690;
// The badge stands this far to the side of the panel, and the all-combo title, a child of the
// badge, is moved back by the same amount: 350 - 350 = 0, so the title lands where the ordinary
// one stands.
constexpr float kBadgeX = 350;
const Vector2 kNoticePanel{860, 560};

// The panel pops in when the entry animation is enabled.
std::shared_ptr<engine::AnimatorController> EntryAnimation() {
    // The tween lasts as long as the state, kPopTime, so the panel is back at full size when the
    // state ends. The panel is looked up by the name BuildReportFrame gives it; under another name
    // the handler returns and the report opens without the pop.
    auto controller = std::make_shared<engine::AnimatorController>("ReportShow");
    controller->AddState("Show", kPopTime).OnEnter([](engine::Animator& animator) {
        engine::Transform* panel = animator.transform()->Find("Panel");
        if (!panel) return;
        panel->SetLocalScale(engine::Vector3::one * 0.85f);
        engine::TweenScale(panel, 1.0f, kPopTime);
    });
    controller->SetDefaultState("Show");
    return controller;
}

// "levelUp" flashes the level-up label over the experience bar.
std::shared_ptr<engine::AnimatorController> LevelUpFlash() {
    // Idle is the default state and has no handler, so nothing flashes until RefreshPlayerBar sets
    // the "levelUp" trigger. The trigger's name and the child name "Label" are plain strings that
    // have to agree with that call and with BuildPlayerBar.
    auto controller = std::make_shared<engine::AnimatorController>("ReportLevelUp");
    controller->AddParameter("levelUp", engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("Idle");
    controller->AddState("LevelUp", 1.2f).OnEnter([](engine::Animator& animator) {
        engine::Transform* label = animator.transform()->Find("Label");
        if (!label) return;
        // The label is built inactive, so it has to be switched on here before its scaling can be
        // seen.
        label->gameObject()->SetActive(true);
        label->SetLocalScale(engine::Vector3::one * 0.6f);
        // The label grows from 0.6 to 1.15 in 0.2 s and settles at 1.0 in another 0.15 s, so the
        // movement takes 0.35 s of the state's 1.2 s.
        auto sequence = engine::Tweens::Sequence();
        sequence->Append(engine::TweenScale(label, 1.15f, 0.2f));
        sequence->Append(engine::TweenScale(label, 1.0f, 0.15f));
        sequence->SetTarget(label);
    });
    controller->SetDefaultState("Idle");
    controller->AddAnyStateTransition("LevelUp").If("levelUp");
    return controller;
}

// The player bar: title picture, level, the experience bar with its figures and the gain.
void BuildPlayerBar(engine::Transform* panel, ReportWindowBase& window) {
    // The level, experience and gain texts start empty: RefreshPlayerBar writes them once the
    // report is revealed. Only the captions get their words here.
    GameObject* bar = engine::ui::CreateUIObject("PlayerBar", panel, {880, 170}, {0, -175});
    UITheme::Panel("Back", bar->transform(), {880, 170}, {}, UITheme::NavyDeep);
    GameObject* title = engine::ui::CreateUIObject("img_title", bar->transform(), {120, 120}, {-360, 0});
    window.img_title = title->AddComponent<engine::ui::Image>();
    window.img_title->raycastTarget = false;
    window.text_lv =
        UITheme::Label("text_lv", bar->transform(), {120, 70}, {-230, 30}, "", 52, UITheme::Gold);
    window.text_lv->SetFontStyle(engine::ui::FontStyle::Bold);
    UITheme::Label("LvCaption", bar->transform(), {120, 44}, {-230, -30}, LocalText("Level"), 36,
                   UITheme::Cyan);
    window.slider_exp = EconomyArt::Bar("slider_exp", bar->transform(), {440, 44}, {40, 0}, UITheme::Green);
    // The figures share the slider's size and position and are created after it, so that they lie
    // over the bar.
    window.text_exp =
        UITheme::Label("text_exp", bar->transform(), {440, 44}, {40, 0}, "", 36, engine::Color::white);
    window.text_addExp =
        UITheme::Label("text_addExp", bar->transform(), {150, 60}, {340, 0}, "", 48, UITheme::Green);
    window.text_addExp->SetFontStyle(engine::ui::FontStyle::Bold);
    GameObject* flash = engine::ui::CreateUIObject("LevelUp", bar->transform(), {440, 60}, {40, 70});
    engine::ui::Text* label =
        UITheme::Label("Label", flash->transform(), {440, 60}, {}, LocalText("Level up"), 48, UITheme::Gold);
    label->SetFontStyle(engine::ui::FontStyle::Bold);
    label->gameObject()->SetActive(false);
    // The animator sits on the parent of the label, not on the label itself, because the label
    // starts inactive while the parent stays active and can take the trigger.
    window.animator_upLv = flash->AddComponent<engine::Animator>();
    window.animator_upLv->SetRuntimeAnimatorController(LevelUpFlash());
}

}  // namespace

// The window component must already be attached, since the root is taken from it and the parts are
// written into its fields. The caller gets the root and the panel back and hangs its own parts on
// the panel.
ReportFrame BuildReportFrame(const std::string& name, ReportWindowBase& window) {
    GameObject* root = window.gameObject();
    root->SetName(name);
    engine::ui::StretchToParent(engine::ui::RectOf(root));
    GameObject* backdrop = engine::ui::CreateStretchedUIObject("Backdrop", root->transform());
    backdrop->AddComponent<engine::ui::Image>()->SetColor(UITheme::Backdrop);
    // The group sits on the root, so its alpha and raycast switches cover the backdrop and the
    // panel together. SetRevealed uses it to keep the report unseen and untouchable while the
    // overlay starts.
    window.cg = root->AddComponent<engine::ui::CanvasGroup>();
    ShapeGraphic* panel = UITheme::Panel("Panel", root->transform(), kPanel, {});
    engine::Transform* at = panel->transform();

    UITheme::Label("RewardsCaption", at, {700, 64}, {0, 430}, LocalText("Rewards"), 44, UITheme::Cyan);
    window.itemSlotContainer = ReportRow("itemSlotContainer", at, {900, 250}, {0, 280}, 24);
    // One inactive slot is kept under the root as the model that AddSlot copies; AddSlot activates
    // each copy. If the slot cannot be loaded, itemSlotPrefab stays empty and AddSlot returns
    // null, so the report opens without reward slots.
    if (auto slot = engine::Resources::Load<GameObject>(EconomyPaths::GameItemSlot)) {
        GameObject* kept = engine::Instantiate(slot.get(), root->transform());
        kept->SetActive(false);
        window.itemSlotPrefab = kept;
    }
    window.go_first = UITheme::Label("go_first", at, {700, 56}, {0, 125}, LocalText("Received before"), 38,
                                     {0.75f, 0.8f, 0.9f, 1})
                          ->gameObject();
    // Hidden until the report knows whether the rewards it shows were received earlier.
    window.go_first->SetActive(false);
    window.go_Allcombo =
        EconomyArt::Badge("go_Allcombo", at, 150, {kBadgeX, kTitleY}, UITheme::Gold, LocalText("All combo"));
    // The badge's words are longer than the single sign a badge is made for.
    if (auto* label = window.go_Allcombo->GetComponentInChildren<engine::ui::Text>(true))
        label->SetFontSize(32);
    window.go_Allcombo->SetActive(false);
    BuildPlayerBar(at, window);

    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(EntryAnimation());
    // Kept off so that the pop does not play behind the all-combo overlay. Reveal switches it on,
    // and ReportWindow::OnDisable switches it off again for the next opening.
    animator->SetEnabled(false);
    window.animator_show = animator;
    return {root, at};
}

engine::Transform* ReportRow(const std::string& name, engine::Transform* parent, Vector2 size,
                             Vector2 position, float spacing) {
    GameObject* go = engine::ui::CreateUIObject(name, parent, size, position);
    auto* row = go->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = spacing;
    // With size control and forced expansion both off, the group only positions its children.
    // Three children 200 wide at a spacing of 24 take 3 * 200 + 2 * 24 = 648 of a 900 wide row,
    // which leaves 126 on either side.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    return go->transform();
}

// Size and font size are fixed here so that the buttons of a bottom row match; callers choose only
// place, colour and words.
engine::ui::Button* ReportButton(const std::string& name, engine::Transform* parent, Vector2 position,
                                 const engine::Color& color, const std::string& label) {
    return UITheme::Button(name, parent, kButton, position, color, label, 48);
}

namespace {

// The component is added before BuildReportFrame is called, because the frame finds its root
// through the window. The all-combo title can be built only after the frame, as it hangs on the
// badge made there.
GameObject* BuildNormalReport() {
    GameObject* root = engine::ui::CreateUIObject("ReportWindow");
    auto* window = root->AddComponent<ReportWindow>();
    ReportFrame frame = BuildReportFrame("ReportWindow", *window);
    engine::Transform* at = frame.panel;
    // Open shows either this title or the all-combo badge with its own title, never both, so the
    // two may share one place.
    window->go_Pass =
        UITheme::Label("go_Pass", at, {800, 120}, {0, kTitleY}, LocalText("Stage cleared"), 80, UITheme::Gold)
            ->gameObject();
    // The all-combo title shows with the all-combo badge, in the place of the ordinary title.
    UITheme::Label("AllcomboTitle", window->go_Allcombo->transform(), {800, 120}, {-kBadgeX, 0},
                   LocalText("All-combo clear"), 80, UITheme::Gold);
    window->goldBallRewardContainer = ReportRow("goldBallRewardContainer", at, {900, 250}, {0, -10}, 24);

    // The buttons are 290 wide and 310 apart, which leaves gaps of 20; the three take 2 * 310 +
    // 290 = 910 of the panel's 960.
    const float y = -560;
    window->btn_Restart = ReportButton("BtnRestart", at, {-310, y}, UITheme::Red, LocalText("Restart"));
    window->replay_text = window->btn_Restart->GetComponentInChildren<engine::ui::Text>(true);
    // The object is kept rather than the button, because Open hides it when there is nothing to
    // double. ReportWindow::Awake fetches the Button component from it.
    window->doubleRewardGo =
        ReportButton("BtnDouble", at, {0, y}, UITheme::Gold, LocalText("Double reward"))->gameObject();
    // The label is left empty here; Open writes it through yes_text each time the report is
    // filled.
    window->btn_Confirm = ReportButton("BtnConfirm", at, {310, y}, UITheme::ButtonGreen, "");
    window->yes_text = window->btn_Confirm->GetComponentInChildren<engine::ui::Text>(true);
    // A developer's button; the template keeps it hidden.
    engine::ui::Button* export_ = UITheme::Button("BtnExportVideo", at, {260, 90}, {-320, 700}, UITheme::Grey,
                                                  LocalText("Export replay"), 36);
    export_->gameObject()->SetActive(false);
    window->go_btn_exportVideo = export_->gameObject();
    return root;
}

// The overlay: its effect container over everything, and a three-star banner; it takes no taps.
GameObject* BuildFrontReport() {
    // The banner is built hidden and the container empty, so the placed overlay has nothing of its
    // own to show until the window code fills it.
    GameObject* root = engine::ui::CreateUIObject("FrontReportWindow");
    engine::ui::StretchToParent(engine::ui::RectOf(root));
    auto* window = root->AddComponent<FrontReportWindow>();
    window->cg = root->AddComponent<engine::ui::CanvasGroup>();
    // The root covers the whole screen. If its group blocked raycasts, the report's buttons
    // underneath could not be pressed while the effect plays.
    window->cg->blocksRaycasts = false;
    window->container =
        engine::ui::CreateUIObject("container", root->transform(), {900, 400}, {0, 360})->transform();
    // Between the best-combo line and the player bar of the three-star report, clear of its rewards.
    engine::ui::Text* banner = UITheme::Label("viewIn", root->transform(), {800, 80}, {0, -40},
                                              LocalText("Three stars in one go"), 52, UITheme::Cyan);
    banner->gameObject()->SetActive(false);
    window->viewIn = banner->gameObject();
    return root;
}

// The all-combo burst: a gold title over a star that grows, then both fade away.
GameObject* BuildAllComboEffect() {
    GameObject* root = engine::ui::CreateUIObject("AllComboEffect", nullptr, {900, 400});
    GameObject* star = engine::ui::CreateUIObject("Burst", root->transform(), {420, 420}, {});
    auto* shape = star->AddComponent<ShapeGraphic>();
    shape->SetShape(ShapeGraphic::Shape::Star);
    // The theme's gold at a little over half opacity, so that the title in full gold still stands
    // out against the star behind it.
    shape->SetColor({UITheme::Gold.r, UITheme::Gold.g, UITheme::Gold.b, 0.55f});
    shape->raycastTarget = false;
    engine::ui::Text* title = UITheme::Label("Title", root->transform(), {900, 160}, {},
                                             LocalText("All-combo clear"), 110, UITheme::Gold);
    title->SetFontStyle(engine::ui::FontStyle::Bold);
    auto controller = std::make_shared<engine::AnimatorController>("AllComboEffect");
    // The scale goes from 0.3 to 1.1 in 0.25 s and to 1.0 in 0.15 s, so it rests from 0.4 s on.
    // The fade waits until 1.6 - 0.4 = 1.2 s and lasts 0.4 s, ending exactly with the state. A
    // change of kEffectTime moves the fade along with it.
    controller->AddState("Play", kEffectTime).OnEnter([](engine::Animator& animator) {
        engine::Transform* effect = animator.transform();
        effect->SetLocalScale(engine::Vector3::one * 0.3f);
        auto sequence = engine::Tweens::Sequence();
        sequence->Append(engine::TweenScale(effect, 1.1f, 0.25f));
        sequence->Append(engine::TweenScale(effect, 1.0f, 0.15f));
        sequence->SetTarget(effect);
        auto* group = effect->GetComponent<engine::ui::CanvasGroup>();
        if (group) engine::TweenFade(group, 0, 0.4f)->SetDelay(kEffectTime - 0.4f);
    });
    controller->SetDefaultState("Play");
    // The group is added before the animator, so it is there whenever the state's handler looks
    // for it. Without a group the burst would still scale but would not fade.
    root->AddComponent<engine::ui::CanvasGroup>()->blocksRaycasts = false;
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return root;
}

// The boss notice: its text, the confirm button and a close button in the corner.
GameObject* BuildNoAwardWindow() {
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("NoAwardWindow", kNoticePanel);
    GameObject* root = frame.root;
    auto* window = root->AddComponent<NoAwardWindow>();
    window->cg = frame.group;
    engine::Transform* at = frame.panel;
    // Left empty because NoAwardWindow::Awake sets the localized text.
    window->msg_text = UITheme::Label("msg_text", at, {760, 220}, {0, 70}, "", 48, engine::Color::white);
    window->BtnConfirm = ReportButton("BtnConfirm", at, {0, -170}, UITheme::ButtonGreen, LocalText("OK"));
    window->BtnClose = UITheme::CloseButton(at, kNoticePanel);
    return root;
}

}  // namespace

// Each path is the key under which its builder is found, so placing or loading a window must use
// the same constant. The effect's key comes from the overlay class itself, which keeps the two
// from drifting apart.
void RegisterReportTemplates() {
    engine::Templates::Register(std::string(ReportPaths::ReportWindow), BuildNormalReport);
    engine::Templates::Register(std::string(ReportPaths::FrontReportWindow), BuildFrontReport);
    engine::Templates::Register(FrontReportWindow::kComboEffect, BuildAllComboEffect);
    engine::Templates::Register(std::string(ReportPaths::NoAwardWindow), BuildNoAwardWindow);
}

// Without a UIMgr nothing is placed, as there would be no one to hand the windows to.
void PlaceReportWindows(const UIShell& shell) {
    if (!shell.uiMgr) return;
    auto* report = PlaceWindow<ReportWindow>(ReportPaths::ReportWindow, shell);
    auto* front = PlaceWindow<FrontReportWindow>(ReportPaths::FrontReportWindow, shell);
    shell.uiMgr->ReportWindow = report;
    shell.uiMgr->frontReportWindow = front;
    // RevealAfterOverlay reaches the overlay through this link. Without it an all-combo report
    // appears at once, with no effect before it.
    if (report) report->frontReportWindow = front;
}
