/*
 * Builds the AI match's ball slot, turn tip, group tip and result window as object trees in code
 * and registers a builder for each under its path. The turn tip and the result window are driven
 * by an integer animator parameter: setting it moves the controller to a state whose enter
 * callback writes the texts. These callbacks find their labels by child path, so the object names
 * given here are part of the contract and must change together with the paths.
 */
#include "ai/templates/AITemplates.h"

#include <memory>
#include <string>

#include "ai/duel/AIFrame.h"
#include "ai/windows/AIHudParts.h"
#include "ai/windows/AIReporter.h"
#include "core/LocalizationManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "hud/HudLook.h"
#include "hud/effects/EffectLife.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kTipLife = 1.6f;
constexpr float kSlotSize = 38;

// A tip in the middle of the screen that pops in and goes by itself.
GameObject* TipRoot(const std::string& name, Vector2 size) {
    GameObject* root = engine::ui::CreateUIObject(name, nullptr, size, {0, 260});
    // Lets clicks pass through the tip to the controls beneath it while it is on screen.
    root->AddComponent<engine::ui::CanvasGroup>()->blocksRaycasts = false;
    root->AddComponent<EffectLife>()->lifetime = kTipLife;
    return root;
}

GameObject* BuildBallSlot() {
    GameObject* slot = engine::ui::CreateUIObject("ballSlot", nullptr, {kSlotSize, kSlotSize});
    GameObject* ball = engine::ui::CreateUIObject("Ball", slot->transform(), {kSlotSize, kSlotSize}, {});
    // The picture takes no clicks itself, so it does not get in the way of what lies around the
    // slot.
    ball->AddComponent<engine::ui::Image>()->raycastTarget = false;
    // The drawn ball over the picture; the referee colours it.
    engine::ui::ShapeGraphic* disc =
        UITheme::Shape("Disc", ball->transform(), engine::ui::ShapeGraphic::Shape::Disc, UITheme::Grey);
    disc->SetBorderWidth(3);
    return slot;
}

// The turn tip: "turn" 1 the player's turn, 2 the opponent's. The opponent's turn covers the panel's
// controls with the referee's drive panel; the player's uncovers them and asks for the open-table tip.
GameObject* BuildTurnTip() {
    GameObject* root = TipRoot("AIChangeTurn", {640, 150});
    engine::ui::ShapeGraphic* panel = UITheme::Panel("Panel", root->transform(), {640, 150}, {});
    // The label starts empty, because its words and colour are known only when a state is entered.
    engine::ui::Text* text =
        UITheme::Label("Text", panel->transform(), {600, 120}, {}, "", HudLook::kTitleSize, UITheme::Gold);
    (void)text;
    auto controller = std::make_shared<engine::AnimatorController>("AIChangeTurn");
    controller->AddParameter("turn", engine::AnimatorControllerParameterType::Int);
    // The outer call fixes whose turn it is and returns the enter callback. The callback captures
    // just that flag and reaches everything else through the animator it is given, so it acts on
    // the object being animated and not on the root built here.
    auto show = [](bool player) {
        return [player](engine::Animator& animator) {
            // The path has to match the names Panel and Text above. If the label is not found only
            // the text is skipped; the drive panel is still shown or hidden.
            engine::Transform* label = animator.transform()->Find("Panel/Text");
            if (auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr) {
                text->SetText(LocalText(player ? "ai_turn_player" : "ai_turn_rival"));
                text->SetColor(player ? UITheme::Cyan : UITheme::Red);
            }
            AIFrame* referee = AIFrame::Instance();
            // The opponent's turn ends here, so the icon tips below are shown for the player only.
            if (!player) {
                if (referee) referee->ShowAIDrivePanel();
                return;
            }
            if (referee) referee->HideAIDrivePanel();
            if (auto* tips = animator.GetComponent<AIShowIconTips>()) tips->Show();
        };
    };
    // Idle has no enter callback and is the default, so texts and panels stay as they are until a
    // turn is set.
    controller->AddState("Idle", 1, true);
    controller->AddState("Player", 1, true).OnEnter(show(true));
    controller->AddState("Rival", 1, true).OnEnter(show(false));
    controller->SetDefaultState("Idle");
    // Transitions from any state let the turn pass directly from one side to the other without
    // going back to Idle. Barring a transition to itself keeps the callback from running again and
    // again while the parameter holds its value.
    controller->AddAnyStateTransition("Player").Equals("turn", 1).CanTransitionToSelf(false);
    controller->AddAnyStateTransition("Rival").Equals("turn", 2).CanTransitionToSelf(false);
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    root->AddComponent<AIShowIconTips>();
    return root;
}

// The group tip: which group the player holds, or that the table is still open.
GameObject* BuildGroupTip() {
    const Vector2 size{700, 170};
    GameObject* root = TipRoot("colorShowWindow", size);
    auto* tip = root->AddComponent<ColorShowWindow>();
    GameObject* background = engine::ui::CreateStretchedUIObject("Background", root->transform());
    tip->_backgroundColor = background->AddComponent<engine::ui::Image>();
    tip->_backgroundColor->raycastTarget = false;
    GameObject* chosen = engine::ui::CreateStretchedUIObject("GetColor", root->transform());
    tip->_getColor = chosen;
    // The order fixes the indices in Name_ImageList: solids at 0, stripes at 1. Code that picks a
    // label by index depends on it.
    for (const char* key : {"ai_group_solids", "ai_group_stripes"}) {
        GameObject* label = engine::ui::CreateStretchedUIObject(key, chosen->transform());
        tip->Name_ImageList.emplace_back(label->AddComponent<engine::ui::Image>());
        // The image starts fully transparent, so at first only the text on top of it can be seen.
        tip->Name_ImageList.back()->SetColor(engine::Color::clear);
        HudLook::Label("Text", label->transform(), {660, 130}, {}, LocalText(key), HudLook::kTitleSize,
                       UITheme::Gold);
    }
    GameObject* open = engine::ui::CreateStretchedUIObject("NoColor", root->transform());
    HudLook::Label("Text", open->transform(), {660, 130}, {}, LocalText("ai_group_open"),
                   HudLook::kTitleSize);
    tip->_noColor = open;
    // The open-table label starts hidden while GetColor stays active, so the tip begins in its
    // group form.
    open->SetActive(false);
    return root;
}

// The result window: "Result" 3 the win, 0 the loss.
GameObject* BuildReporter() {
    GameObject* root = engine::ui::CreateUIObject("AIReporter");
    // The root fills its parent, so that the backdrop stretched inside it covers the whole area
    // behind the panel.
    engine::ui::StretchToParent(engine::ui::RectOf(root));
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    GameObject* backdrop = engine::ui::CreateStretchedUIObject("Backdrop", root->transform());
    backdrop->AddComponent<engine::ui::Image>()->SetColor(UITheme::Backdrop);
    const Vector2 size{860, 760};
    engine::ui::ShapeGraphic* panel = UITheme::Panel("Panel", root->transform(), size, {});
    auto* window = root->AddComponent<AIReporter>();
    window->cg = group;
    engine::Transform* t = panel->transform();
    UITheme::Label("Title", t, {780, 120}, {0, 250}, "", UITheme::kTitleSize, UITheme::Gold);
    UITheme::Label("Detail", t, {780, 100}, {0, 90}, "", UITheme::kLabelSize);
    // Places three stars in a row 150 apart: i = 0, 1, 2 gives x = -150, 0, 150. They start grey,
    // and the window keeps them in left-to-right order.
    for (int i = 0; i < 3; ++i)
        window->stars.emplace_back(HudLook::Icon("Star" + std::to_string(i), t, HudLook::Kind::Star,
                                                 UITheme::Grey, {110, 110}, {(i - 1) * 150.0f, -60})
                                       ->GetComponent<engine::ui::ShapeGraphic>());

    engine::ui::Button* quit = UITheme::Button("Quit_Btn", t, {420, 140}, {0, -250}, UITheme::ButtonGreen,
                                               LocalText("ai_report_quit"));
    quit->onClick.AddPersistentListener(window, &AIReporter::OnBtn_Quit);
    window->Quit_Btn = quit->gameObject();
    // Next_Btn takes the same place and size as Quit_Btn, so the two cover each other and only one
    // should be active at a time. The window keeps both objects for switching between them.
    engine::ui::Button* next =
        UITheme::Button("Next_Btn", t, {420, 140}, {0, -250}, UITheme::Gold, LocalText("ai_report_next"));
    next->onClick.AddPersistentListener(window, &AIReporter::OnBtn_Next);
    window->Next_Btn = next->gameObject();

    auto controller = std::make_shared<engine::AnimatorController>("AIReporter");
    controller->AddParameter("Result", engine::AnimatorControllerParameterType::Int);
    // The callbacks store the bare key pointers, which works because they are string literals that
    // live as long as the program. A pointer into a temporary string would dangle by the time the
    // state is entered. The text itself is looked up on entry, not while building.
    auto show = [](const char* title, const char* detail, engine::Color color) {
        return [title, detail, color](engine::Animator& animator) {
            // Captures by reference, which is fine because the helper is used only inside this one
            // callback run. Title and detail get the same colour, and a label that is not found is
            // skipped.
            auto text = [&](const char* path, const char* key) {
                engine::Transform* found = animator.transform()->Find(path);
                if (auto* label = found ? found->GetComponent<engine::ui::Text>() : nullptr) {
                    label->SetText(LocalText(key));
                    label->SetColor(color);
                }
            };
            text("Panel/Title", title);
            text("Panel/Detail", detail);
        };
    };
    controller->AddState("Idle", 1, true);
    controller->AddState("Win", 1, true)
        .OnEnter(show("ai_report_win", "ai_report_win_detail", UITheme::Gold));
    controller->AddState("Lose", 1, true)
        .OnEnter(show("ai_report_lose", "ai_report_lose_detail", UITheme::Red));
    controller->SetDefaultState("Idle");
    // The compared values come from AIReporter's constants, so the window and its controller agree
    // on them by sharing the names.
    controller->AddAnyStateTransition("Win").Equals("Result", AIReporter::kWin).CanTransitionToSelf(false);
    controller->AddAnyStateTransition("Lose").Equals("Result", AIReporter::kLoss).CanTransitionToSelf(false);
    window->animator = root->AddComponent<engine::Animator>();
    window->animator->SetRuntimeAnimatorController(controller);
    // The window starts inactive and has to be activated before it can be seen.
    root->SetActive(false);
    return root;
}

}  // namespace

// Hands over the builder functions, not finished objects. It has to run before anything asks for
// these paths.
void RegisterAITemplates() {
    engine::Templates::Register(AITemplatePaths::BallSlot, BuildBallSlot);
    engine::Templates::Register(AITemplatePaths::AIChangeTurn, BuildTurnTip);
    engine::Templates::Register(AITemplatePaths::ColorShowWindow, BuildGroupTip);
    engine::Templates::Register(AITemplatePaths::AIReporter, BuildReporter);
}
