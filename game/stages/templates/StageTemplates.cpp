/*
 * Builds the templates for the level slot, the star report and the regret-ball offer, and places
 * the report in the UI shell. The builders create the parts and hand them to the window's fields,
 * leaving what depends on the result empty or hidden for the window to fill and show.
 * RegisterStageTemplates makes the builders known by path and has to run before a window is
 * requested by that path. PlaceStageWindows then links the report with the front report, which
 * must already be in the UI manager.
 */
#include "stages/templates/StageTemplates.h"

#include <memory>
#include <string>

#include "core/LocalizationManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "hud/report/FrontReportWindow.h"
#include "hud/report/ReportTemplates.h"
#include "services/windows/AdsWindowsTemplates.h"
#include "stages/report/NormalStarReportWindow.h"
#include "stages/report/RegretBallWindow.h"
#include "stages/templates/StageArt.h"
#include "stages/windows/ContinuitySlot.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"
#include "ui/WindowMgr.h"

using engine::GameObject;
using engine::ui::ShapeGraphic;

namespace {

constexpr float kSlotSize = 130;

// A level of the row to the reward box: a navy disc with its number; a played level is covered by a
// gold disc with a tick (its canvas group lets the report fade it in); the level being played carries
// a cyan ring with a pin above it.
GameObject* BuildContinuitySlot() {
    // Made without a parent, since it is a template; whoever uses a copy decides where it goes.
    GameObject* root = engine::ui::CreateUIObject("ContinuitySlot", nullptr, {kSlotSize, kSlotSize});
    auto* slot = root->AddComponent<ContinuitySlot>();
    auto* disc = UITheme::Shape("Disc", root->transform(), ShapeGraphic::Shape::Disc, UITheme::Navy, 10);
    disc->SetBorderWidth(UITheme::kBorder);
    disc->SetBorderColor(UITheme::PanelBorder);
    slot->NodeID_Text = UITheme::Label("NodeID_Text", root->transform(), {kSlotSize, kSlotSize}, {}, "", 48,
                                       engine::Color::white);
    slot->NodeID_Text->SetFontStyle(engine::ui::FontStyle::Bold);

    // Created after the number label, so when shown the coin covers the number instead of lying
    // beneath it.
    GameObject* finish = engine::ui::CreateUIObject("Finish", root->transform(), {kSlotSize, kSlotSize}, {});
    finish->AddComponent<engine::ui::CanvasGroup>();
    auto* coin = UITheme::Shape("Coin", finish->transform(), ShapeGraphic::Shape::Disc, UITheme::Gold, 10);
    coin->SetBorderWidth(6);
    coin->SetBorderColor(UITheme::GoldDark);
    UITheme::Label("Tick", finish->transform(), {kSlotSize, kSlotSize}, {}, "✓", 72, engine::Color::white)
        ->SetFontStyle(engine::ui::FontStyle::Bold);
    // Both markers start hidden and are reachable through the slot's fields, so a fresh slot looks
    // like a level not yet played.
    finish->SetActive(false);
    slot->Finish = finish;

    GameObject* stay = engine::ui::CreateUIObject("Stay", root->transform(), {kSlotSize, kSlotSize}, {});
    UITheme::Shape("Ring", stay->transform(), ShapeGraphic::Shape::Ring, UITheme::Cyan)->SetBorderWidth(8);
    // The pin's centre is at y = 65 + 18 = 83. Being 44 high, it reaches down to 61 and so
    // overlaps the slot's upper edge at 65 a little.
    GameObject* pin = engine::ui::CreateUIObject("Pin", stay->transform(), {44, 44}, {0, kSlotSize / 2 + 18});
    auto* pinShape = pin->AddComponent<ShapeGraphic>();
    pinShape->SetShape(ShapeGraphic::Shape::Rhombus);
    pinShape->SetColor(UITheme::Cyan);
    pinShape->raycastTarget = false;
    stay->SetActive(false);
    slot->Stay = stay;
    return root;
}

// The title says how the stage was won: "Pellar" 1 an ordinary clear, 2 an all-combo clear.
std::shared_ptr<engine::AnimatorController> PellarTitle() {
    auto controller = std::make_shared<engine::AnimatorController>("Pellar");
    controller->AddParameter("Pellar", engine::AnimatorControllerParameterType::Int);
    controller->AddState("Idle");
    // Values other than 1 and 2 match no transition, so the title keeps its empty text until the
    // window sets one of them.
    for (int pellar : {1, 2}) {
        const std::string state = "Pellar" + std::to_string(pellar);
        controller->AddState(state).OnEnter([pellar](engine::Animator& animator) {
            // The text is sought on the animator's own object, so the animator has to sit on the
            // title label itself, as BuildNormalStarReport arranges.
            if (auto* title = animator.GetComponent<engine::ui::Text>())
                title->SetText(LocalText(pellar == 2 ? "All-combo clear" : "Stage cleared"));
        });
        // There is no trigger here: the number alone selects the state and goes on matching
        // afterwards. Forbidding the transition to itself keeps the state from being entered again
        // and again.
        controller->AddAnyStateTransition(state).Equals("Pellar", pellar).CanTransitionToSelf(false);
    }
    controller->SetDefaultState("Idle");
    return controller;
}

// Lays out the star report from top to bottom: title, stars, combo, reward row, reward box and
// buttons. Names and positions are fixed here; which optional parts appear is left to the window.
GameObject* BuildNormalStarReport() {
    GameObject* root = engine::ui::CreateUIObject("NormalStarReportWindow");
    auto* window = root->AddComponent<NormalStarReportWindow>();
    ReportFrame frame = BuildReportFrame("NormalStarReportWindow", *window);
    engine::Transform* at = frame.panel;

    engine::ui::Text* title = UITheme::Label("Title", at, {800, 120}, {0, 690}, "", 80, UITheme::Gold);
    title->SetFontStyle(engine::ui::FontStyle::Bold);
    window->Pellar = title->gameObject()->AddComponent<engine::Animator>();
    window->Pellar->SetRuntimeAnimatorController(PellarTitle());
    GameObject* stars = engine::ui::CreateUIObject("Stars", at, {600, 150}, {0, 560});
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x = -170, 0 and 170, with the middle one raised by 16 to form a
        // slight arch.
        const engine::Vector2 position{(static_cast<float>(i) - 1) * 170, i == 1 ? 16.0f : 0.0f};
        // A dark star marks the place and stays visible; the gold one lies on the same spot and is
        // hidden until earned. Keeping them as separate objects lets the gold star be shown or
        // animated without the place disappearing.
        GameObject* place = engine::ui::CreateUIObject("Place" + std::to_string(i + 1), stars->transform(),
                                                       {140, 140}, position);
        UITheme::Shape("Star", place->transform(), ShapeGraphic::Shape::Star, {0.2f, 0.24f, 0.32f, 1});
        GameObject* star = engine::ui::CreateUIObject("Star" + std::to_string(i + 1), stars->transform(),
                                                      {140, 140}, position);
        UITheme::Shape("Star", star->transform(), ShapeGraphic::Shape::Star, UITheme::Gold);
        star->SetActive(false);
        // Filled from left to right, so entry 0 is the left star.
        window->starList.emplace_back(star);
    }
    window->MaxCombo_text = UITheme::Label("MaxCombo_text", at, {500, 50}, {120, 60}, "", 38, UITheme::Cyan);
    UITheme::Label("MaxComboCaption", at, {300, 50}, {-150, 60}, LocalText("Best combo"), 38, UITheme::Cyan);

    // This row takes the same place as DoubleReward_Transform below, so the two are alternatives.
    // The gamble's panel starts hidden and must not be shown together with the other row's
    // content.
    GameObject* guess = engine::ui::CreateUIObject("guessResultPanel", at, {900, 120}, {0, -40});
    window->GuessReward_Transform =
        ReportRow("GuessReward_Transform", guess->transform(), {900, 120}, {}, 16);
    guess->SetActive(false);
    window->guessResultPanel = guess;
    window->DoubleReward_Transform = ReportRow("DoubleReward_Transform", at, {900, 120}, {0, -40}, 16);

    // Between the player bar and the buttons (the window puts it at kBoxY when it shows).
    GameObject* box =
        engine::ui::CreateUIObject("BoxContinuity", at, {900, 180}, {0, NormalStarReportWindow::kBoxY});
    window->BoxContinuity_RectTransform = box->transform();
    window->boxBackground =
        UITheme::Panel("boxBackground", box->transform(), {900, 180}, {}, UITheme::NavyDeep)->gameObject();
    // The row spans x = -410 to 190 and the box beside it 245 to 415, so both fit in the 900-wide
    // background with a gap of 55 between them.
    window->BoxReward_Transform =
        ReportRow("BoxReward_Transform", box->transform(), {600, 150}, {-110, 0}, 14);
    // The returned animator is the handle for the lamps and the glow; the window needs no
    // reference to the single lamps.
    window->ShowBox_Anim = StageArt::RewardBox(box->transform(), {330, 0});
    box->SetActive(false);

    // One height for the button row, whose columns are at x = -310, 0 and 310.
    const float y = -560;
    window->Button_Restart =
        ReportButton("Button_Restart", at, {-310, y}, UITheme::Red, LocalText("Return to map"))->gameObject();
    // The group remains active while the button inside it is hidden, so both have to be active for
    // the button to appear.
    GameObject* doubling = engine::ui::CreateUIObject("doubleButtonGroup", at, {300, 150}, {0, y});
    window->doubleButtonGroup = doubling;
    window->Double_Btn =
        ReportButton("Double_Btn", doubling->transform(), {}, UITheme::Gold, LocalText("Double reward"))
            ->gameObject();
    window->Double_Btn->SetActive(false);
    // Two fields refer to one object: hiding it through either of them hides it for the other too.
    window->doubleRewardGo = window->Double_Btn;
    engine::ui::Button* next =
        ReportButton("Btn_Next", at, {310, y}, UITheme::ButtonGreen, LocalText("Next stage"));
    window->Btn_Next = next->gameObject();
    window->Btn_Next->SetActive(false);
    window->Txt_BtnNextSingle = UITheme::Label("Txt_BtnNextSingle", at, {300, 50}, {310, y - 100},
                                               LocalText("Single reward"), 34, {0.75f, 0.8f, 0.9f, 1})
                                    ->gameObject();
    // Placed beside the title rather than in the lower row, and hidden until the window offers the
    // gamble.
    GameObject* guessButton =
        UITheme::Button("guessButton", at, {240, 100}, {-330, 700}, UITheme::Cyan, LocalText("Gamble"), 40)
            ->gameObject();
    guessButton->SetActive(false);
    window->guessButton = guessButton;
    return root;
}

}  // namespace

namespace {

// The regret-ball offer: the count, the question, use and close; the window that sells regret balls
// kept hidden beside it.
GameObject* BuildRegretBallWindow() {
    const engine::Vector2 size{860, 620};
    // This form of MakeWindowFrame adds no window component, so the window is added by hand and
    // given the frame's canvas group.
    UITheme::WindowFrame frame = UITheme::MakeWindowFrame("RegretBallWindow", size);
    GameObject* root = frame.root;
    auto* window = root->AddComponent<RegretBallWindow>();
    window->cg = frame.group;
    engine::Transform* at = frame.panel;
    window->text_count = UITheme::Label("text_count", at, {760, 80}, {0, 180}, "", 52, UITheme::Gold);
    window->tips_text = UITheme::Label("tips_text", at, {760, 160}, {0, 30}, "", 44, engine::Color::white);
    // The button has no caption yet; its label is passed on as use_text for the window to write.
    window->btn_use = ReportButton("btn_use", at, {0, -200}, UITheme::ButtonGreen, "");
    window->use_text = window->btn_use->GetComponentInChildren<engine::ui::Text>(true);
    window->btn_close = UITheme::CloseButton(at, size);
    // If the ad window cannot be loaded, adsAddRegretBallWindow stays unset and the offer itself
    // is still built.
    if (auto ads = engine::Resources::Load<GameObject>(std::string(AdsWindowPaths::AdsAddRegretBallWindow))) {
        // A copy is made as a child of this root, so it lives and goes with the offer. It is
        // switched off at once so that it does not show along with it.
        GameObject* kept = engine::Instantiate(ads.get(), root->transform());
        kept->SetActive(false);
        window->adsAddRegretBallWindow = kept->GetComponent<WindowBase>();
    }
    return root;
}

}  // namespace

void RegisterStageTemplates() {
    engine::Templates::Register(std::string(ReportPaths::RegretBallWindow), BuildRegretBallWindow);
    engine::Templates::Register(ContinuitySlot::kTemplate, BuildContinuitySlot);
    engine::Templates::Register(std::string(StagePaths::NormalStarReportWindow), BuildNormalStarReport);
}

// Needs a shell whose UI manager exists, and does nothing without one. The front report must have
// been placed earlier, since it is looked up here and not created.
void PlaceStageWindows(const UIShell& shell) {
    if (!shell.uiMgr) return;
    auto* report = PlaceWindow<NormalStarReportWindow>(StagePaths::NormalStarReportWindow, shell);
    // Stored before the checks below, so the manager knows the report even when there is no front
    // report to link it to.
    shell.uiMgr->normalStarReportWindow = report;
    // The manager's field has a more general type; the cast gives null if another kind of window,
    // or none, is held there.
    auto* front = dynamic_cast<FrontReportWindow*>(shell.uiMgr->frontReportWindow.Get());
    if (!report || !front) return;
    report->frontReportWindow = front;
    if (engine::Transform* container = shell.windowMgr->windowContainer.Get()) {
        // Moves the front report directly beneath the window container, given a common parent.
        // Going last first takes it out of the count: with the report at 2 and the container at 5,
        // the container drops to 4, and inserting at 4 pushes it back to 5, just above. Without
        // this step the report would be set to 5 and end up over the container.
        front->transform()->SetAsLastSibling();
        front->transform()->SetSiblingIndex(container->GetSiblingIndex());
    }
}
