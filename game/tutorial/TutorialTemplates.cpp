/*
 * Builds the tutorial guides, the pointing hand and the click hint as object trees in code, and
 * registers the builders under their template paths. A guide is a stretched root with its
 * controller; the controller's guideStepList holds the step objects in the order they are played,
 * and those start inactive. The steps of the first-run guide light a button of their own through
 * the UIMgr highlight. Those of the control guide let touches through, so that the player works
 * the real table under them. The last index of each list is repeated as the Advance argument in
 * the controller, so adding or removing a step means changing both.
 */
#include "tutorial/TutorialTemplates.h"

#include <string>

#include "core/LocalizationManager.h"
#include "engine/res/Templates.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "table/cue/CueHooks.h"
#include "tutorial/GuideHands.h"
#include "tutorial/GuideSteps.h"
#include "tutorial/GuideTools.h"
#include "tutorial/Guides.h"
#include "ui/UIMgr.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

constexpr int kBubbleFont = 44;
const Vector2 kBubbleSize{760, 170};

// The expanding ring of the click hint.
class ClickHintRing : public engine::Behaviour {
  public:
    static constexpr float kSeconds = 0.7f;
    void OnEnable() override {
        // Set on every enable, since the tween starts from the current scale: a ring switched off
        // halfway would otherwise grow from where it stopped. Each loop then jumps back to 0.2 and
        // grows to 1.
        transform()->SetLocalScale(engine::Vector3::one * 0.2f);
        tween_ = engine::TweenScale(transform(), 1.0f, kSeconds)->SetLoops(-1, engine::LoopType::Restart);
    }
    void OnDisable() override {
        // The tween loops without end, so nothing but this stops it.
        if (tween_) tween_->Kill();
        tween_ = nullptr;
    }

  private:
    engine::TweenPtr tween_;
};

// Lights its step through the tutorial highlight while the step is up: the rest of the screen darkens
// and takes no taps.
class StepHighlight : public engine::Behaviour {
  public:
    void OnEnable() override {
        // The highlight is asked for by object name, so the names given to the lit steps are part
        // of the contract and cannot be changed here alone. This component is added once the step
        // is already inactive, so the highlight waits for the step to be activated.
        if (UIMgr* ui = UIMgr::Instance()) ui->ShowHightLight(gameObject()->name());
    }
    void OnDisable() override {
        if (UIMgr* ui = UIMgr::Instance()) ui->HideHightLight();
    }
};

// Reaches only the graphics that exist at the time of the call, so it comes after the last child
// is added. The true argument takes in inactive objects, which the steps are by then.
void NoTaps(GameObject* go) {
    for (auto* graphic : go->GetComponentsInChildren<engine::ui::Graphic>(true))
        graphic->raycastTarget = false;
}

// A white hand pointing up, edged in navy so that it reads over white buttons too.
GameObject* BuildHand(Transform* parent) {
    GameObject* root = engine::ui::CreateUIObject("GuidHand", parent);
    engine::ui::RectOf(root)->SetSizeDelta({120, 160});
    auto part = [root](const char* name, Vector2 size, Vector2 position, const engine::Color& color) {
        GameObject* go = engine::ui::CreateUIObject(name, root->transform(), size, position);
        auto* shape = go->AddComponent<engine::ui::ShapeGraphic>();
        shape->SetShape(engine::ui::ShapeGraphic::Shape::RoundedRect);
        shape->SetColor(color);
    };
    // Added to the whole width and height, so 5 units show on each side: the 38 by 90 finger gets
    // a 48 by 100 edge. Both edges are made before both fills because later siblings draw on top;
    // otherwise the palm's edge would cut across the finger where the two overlap.
    constexpr float kEdge = 10;
    part("FingerEdge", Vector2{38, 90} + Vector2{kEdge, kEdge}, {-12, 40}, UITheme::NavyDeep);
    part("PalmEdge", Vector2{100, 90} + Vector2{kEdge, kEdge}, {8, -30}, UITheme::NavyDeep);
    part("Finger", {38, 90}, {-12, 40}, engine::Color::white);
    part("Palm", {100, 90}, {8, -30}, engine::Color::white);
    NoTaps(root);
    return root;
}

GameObject* BuildClickHint(Transform* parent) {
    GameObject* root = engine::ui::CreateUIObject("Click_C", parent);
    engine::ui::RectOf(root)->SetSizeDelta({60, 60});
    auto* ring = root->AddComponent<engine::ui::ShapeGraphic>();
    ring->SetShape(engine::ui::ShapeGraphic::Shape::Ring);
    ring->SetColor(UITheme::Cyan);
    ring->raycastTarget = false;
    root->AddComponent<ClickHintRing>();
    return root;
}

GameObject* GuideRoot(const std::string& name) {
    GameObject* root = engine::ui::CreateUIObject(name);
    engine::ui::StretchToParent(engine::ui::RectOf(root));
    return root;
}

// A step object: its rectangle is the tap area; it starts inactive.
template <typename Step>
Step* AddStep(GameObject* guide, const std::string& name, Vector2 size, Vector2 position) {
    GameObject* go = engine::ui::CreateUIObject(name, guide->transform(), size, position);
    auto* group = go->AddComponent<engine::ui::CanvasGroup>();
    auto* step = go->AddComponent<Step>();
    step->cg = group;
    // Comes last here; what callers attach afterwards is first enabled when the step is activated.
    go->SetActive(false);
    return step;
}

// The text bubble: a navy panel with cyan text, offset from the step.
engine::ui::Text* Bubble(engine::Transform* step, const std::string& key, Vector2 offset) {
    UITheme::Panel("Bubble", step, kBubbleSize, offset);
    // Made after the panel so that it draws over it. The label is 720 by 150 inside the 760 by 170
    // panel, a margin of 20 at the sides and 10 above and below.
    engine::ui::Text* text = UITheme::Label("BubbleText", step, kBubbleSize - Vector2{40, 20}, offset,
                                            LocalText(key), kBubbleFont, UITheme::Cyan);
    return text;
}

// A pointing hand moving between two places of the step.
GameObject* MovingHand(engine::Transform* step, Vector2 from, Vector2 to) {
    GameObject* hand = BuildHand(step);
    hand->SetName("Hand");
    auto* move = hand->AddComponent<GuideHandMove>();
    move->starPos = from;
    move->endPos = to;
    return hand;
}

// A lit button step of the first-run guide with its bubble and hand.
template <typename Step>
Step* ButtonStep(GameObject* guide, const std::string& name, const std::string& key, GameObject** hand) {
    // The hand goes back through the out parameter, leaving it to the caller whether the step type
    // keeps it. The button's label uses the bubble's key with "Btn" added, so "guideClickTable"
    // also needs a text "guideClickTableBtn".
    auto* step = AddStep<Step>(guide, name, {420, 140}, {0, -620});
    step->gameObject()->template AddComponent<StepHighlight>();
    UITheme::Button("Button", step->transform(), {420, 140}, {0, 0}, UITheme::ButtonGreen,
                    LocalText(key + "Btn"));
    Bubble(step->transform(), key, {0, 220});
    *hand = MovingHand(step->transform(), {150, -110}, {90, -50});
    // The hand's centre moves from 110 below the button's centre, outside its lower edge at 70, to
    // 50 below it, onto the button.
    return step;
}

GameObject* BuildInitGuide() {
    GameObject* root = GuideRoot("InitGuide");
    auto* guide = root->AddComponent<Guide_IntoStage1>();

    // The first button is dimmed, then lit: its image is the step's own.
    auto* first = AddStep<IntoStage1_FirstClick>(root, "IntoStage1_FirstClick", {420, 140}, {0, -620});
    first->gameObject()->AddComponent<StepHighlight>();
    first->Btn_Image = first->gameObject()->AddComponent<engine::ui::Image>();
    UITheme::Label("BtnText", first->transform(), {400, 120}, {0, 0}, LocalText("guideFirstClickBtn"),
                   UITheme::kLabelSize, UITheme::NavyDeep);
    Bubble(first->transform(), "guideFirstClick", {0, 220});
    first->Hand = MovingHand(first->transform(), {150, -110}, {90, -50});

    GameObject* hand = nullptr;
    auto* table = ButtonStep<IntoStage1_ClickFirstTable>(root, "ClickTable", "guideClickTable", &hand);
    // Taken before the next call, which overwrites the variable. The hand of the last step is just
    // a child of that step.
    table->Hand = hand;
    auto* into = ButtonStep<IntoStage1_ClickInfo>(root, "ClickInto", "guideClickInto", &hand);
    guide->guideStepList = {first, table, into};
    return root;
}

GameObject* BuildControlGuide() {
    GameObject* root = GuideRoot("ControlGuide");
    auto* guide = root->AddComponent<Guide_Stage1>();

    auto* line = AddStep<Stage1_DragLine>(root, "DragLine", kBubbleSize, {0, 470});
    UITheme::Panel("Bubble", line->transform(), kBubbleSize, {0, 0});
    // Starts empty; the step gets the label as msg to fill in itself, unlike the other steps,
    // whose text is fixed here.
    line->msg = UITheme::Label("msg", line->transform(), kBubbleSize - Vector2{40, 20}, {0, 0}, "",
                               kBubbleFont, UITheme::Cyan);
    MovingHand(line->transform(), {-160, -420}, {160, -560});
    // The bubble and hand lie over the table, so they must not catch the drag the step asks for.
    NoTaps(line->gameObject());

    // The match panel's power slider stands at the right edge, over the table's lower half.
    auto* power = AddStep<Stage1_DragPower>(root, "DargPower", kBubbleSize, {-40, -120});
    Bubble(power->transform(), "stage1Step3", {0, 0});
    // Positions are relative to the step at (-40, -120), so the hand runs from (430, -60) down to
    // (430, -480) in the guide: a downward pull along the slider.
    MovingHand(power->transform(), {470, 60}, {470, -360});
    NoTaps(power->gameObject());

    auto* ball = AddStep<Stage1_ClickTargetBall>(root, "ClickTargetBall", {180, 180}, {0, 0});
    // The hint, bubble and hand are children of the step, so they follow wherever the step is
    // placed.
    BuildClickHint(ball->transform());
    Bubble(ball->transform(), "stage1Step4", {0, 260});
    MovingHand(ball->transform(), {110, -120}, {50, -60});
    NoTaps(ball->gameObject());

    auto* again = AddStep<Stage1_DragPowerAgain>(root, "DargPowerAgain", kBubbleSize, {-40, -120});
    Bubble(again->transform(), "stage1Step5", {0, 0});
    // The same path as in the first power step, as it points at the same slider; move both
    // together.
    MovingHand(again->transform(), {470, 60}, {470, -360});
    NoTaps(again->gameObject());

    guide->guideStepList = {line, power, ball, again};
    return root;
}

GameObject* BuildStageFiveRewardShow() {
    GameObject* root = GuideRoot("StageFiveRewardShow");
    auto* guide = root->AddComponent<StageFiveRewardShow>();
    // A tap anywhere closes it.
    auto* close = AddStep<StageFiveClickClose>(root, "ClickInto", {1080, 1920}, {0, 0});
    // Replaces the fixed 1080 by 1920 size, so that the step covers the guide on screens of other
    // proportions too.
    engine::ui::StretchToParent(engine::ui::RectOf(close->gameObject()));
    Bubble(close->transform(), "guideStageFive", {0, -300});
    NoTaps(close->gameObject());
    guide->guideStepList = {close};
    return root;
}

}  // namespace

void RegisterTutorialTemplates() {
    // The paths are put together from the same folder and names the guide types use, giving for
    // example "Prefabs/Guides/InitGuide". A kind without a template name would register under the
    // bare folder.
    const std::string folder = GuidePaths::kGuideFolder;
    engine::Templates::Register(folder + GuideTemplateName(GuideType::Init), BuildInitGuide);
    engine::Templates::Register(folder + GuideTemplateName(GuideType::Control), BuildControlGuide);
    engine::Templates::Register(folder + GuideTemplateName(GuideType::StageFive), BuildStageFiveRewardShow);
    // Wrapped because the hand and hint builders take a parent, which the guides pass directly; as
    // templates they are built without one.
    engine::Templates::Register(GuidePaths::kHand, [] { return BuildHand(nullptr); });
    engine::Templates::Register(GuidePaths::kClickHint, [] { return BuildClickHint(nullptr); });
}

void InstallTutorialHooks() {
    // The question is put to GuideTools at each call, not once at installation, so completing the
    // guide later changes the answer.
    CueHooks::InstallIsControlGuidePassed(
        [] { return GuideTools::Instance().IsPassGuide(GuideType::Control); });
}
