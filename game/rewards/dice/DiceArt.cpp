/*
 * Builds the dice visuals from plain shapes. BuildDice makes a whole set: three dice from Die,
 * each with an animator from FaceController, and a cup with one from CupController, all wired into
 * a DiceAnimatorCtl. That component sets animator parameters, and the state callbacks here turn
 * them into pips or cup motion. Die also supplies the small dice of the record rows.
 * RegisterDiceObjects ties BuildDice to its two template names, so it has to run before either
 * template is asked for.
 */
#include "rewards/dice/DiceArt.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/controls/ToggleGroup.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "rewards/dice/DiceAnimatorCtl.h"
#include "rewards/dice/DiceFace.h"
#include "rewards/dice/DiceRecordSlot.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::ShapeGraphic;

namespace DiceArt {

namespace {

const engine::Color kIvory{0.98f, 0.95f, 0.86f, 1};
const engine::Color kPip{0.08f, 0.08f, 0.1f, 1};
constexpr float kDieSize = 150;

// Each die's "num" shows its face.
std::shared_ptr<engine::AnimatorController> FaceController() {
    auto controller = std::make_shared<engine::AnimatorController>("DiceFace");
    controller->AddParameter("num", engine::AnimatorControllerParameterType::Int);
    // Blank has no callback and no transition leads to it: a die stays here until "num" first
    // matches a face, and a later number outside 1 to 6 leaves the last face showing.
    controller->AddState("Blank");
    for (int face = 1; face <= 6; ++face) {
        const std::string state = "Face" + std::to_string(face);
        // The face is captured by value because the callback runs after the loop variable is gone.
        controller->AddState(state).OnEnter([face](engine::Animator& animator) {
            if (auto* die = animator.GetComponent<DiceFace>()) die->SetFace(face);
        });
        // Any face can follow any other directly. Without the self-transition ban the condition
        // would still hold after entry, and the state could be entered again and again while "num"
        // stays the same.
        controller->AddAnyStateTransition(state).Equals("num", face).CanTransitionToSelf(false);
    }
    controller->SetDefaultState("Blank");
    return controller;
}

// The cup shakes on "throw" and is lifted off once the dice show.
std::shared_ptr<engine::AnimatorController> CupController() {
    auto controller = std::make_shared<engine::AnimatorController>("DiceCup");
    controller->AddParameter("throw", engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("Idle");
    controller->AddState("Throw").OnEnter([](engine::Animator& animator) {
        engine::Transform* cup = animator.transform();
        auto sequence = engine::Tweens::Sequence();
        // Six tilts of 0.2 s alternate between 12 and -12 degrees, starting at 12; the last turn
        // back to 0 brings the shake to 1.4 s.
        for (int i = 0; i < 6; ++i) {
            sequence->Append(engine::TweenLocalRotate(cup, {0, 0, i % 2 ? -12.0f : 12.0f}, 0.2f));
        }
        sequence->Append(engine::TweenLocalRotate(cup, {0, 0, 0}, 0.2f));
        sequence->SetTarget(cup);
    });
    controller->SetDefaultState("Idle");
    controller->AddTransition("Idle", "Throw").If("throw");
    // Nothing leads back to Idle, so after the first throw the cup rests in Throw; this transition
    // to itself is what lets the next trigger shake it again.
    controller->AddTransition("Throw", "Throw").If("throw");
    return controller;
}

GameObject* BuildDice(const char* name) {
    GameObject* root = engine::ui::CreateUIObject(name, nullptr, {640, 420});
    auto* ctl = root->AddComponent<DiceAnimatorCtl>();
    GameObject* result = engine::ui::CreateUIObject("Result", root->transform(), {640, 220}, {0, -40});
    for (int i = 0; i < 3; ++i) {
        // The dice sit at x = -200, 0 and 200. pointList is filled in the same order, so faces[0]
        // in ShowResult belongs to the left die.
        DiceFace* die = Die("Dice" + std::to_string(i + 1), result->transform(), kDieSize,
                            {(static_cast<float>(i) - 1) * 200, 0});
        auto* animator = die->gameObject()->AddComponent<engine::Animator>();
        animator->SetRuntimeAnimatorController(FaceController());
        ctl->pointList.emplace_back(animator);
    }
    // A new set starts as Reset leaves it. The dice have to be hidden, not just covered: the outer
    // ones reach 275 from the centre, the cup's body only 150.
    result->SetActive(false);
    ctl->result = result;

    GameObject* cup = engine::ui::CreateUIObject("Hand", root->transform(), {360, 380}, {0, 0});
    ShapeGraphic* body =
        UITheme::Panel("Cup", cup->transform(), {300, 320}, {0, -20}, {0.45f, 0.16f, 0.12f, 1});
    body->SetCornerRadius(60);
    body->SetBorderColor(UITheme::Gold);
    body->SetBorderWidth(8);
    UITheme::Panel("Band", cup->transform(), {320, 50}, {0, -130}, UITheme::Gold)->SetCornerRadius(20);
    UITheme::Panel("Knob", cup->transform(), {90, 60}, {0, 160}, UITheme::Gold)->SetCornerRadius(30);
    auto* hand = cup->AddComponent<engine::Animator>();
    hand->SetRuntimeAnimatorController(CupController());
    ctl->hand = hand;
    return root;
}

}  // namespace

// Returns a blank die, since every pip starts inactive until SetFace picks some. All measures
// scale with size, so the same code serves the 150 die and the 54 one.
DiceFace* Die(const std::string& name, engine::Transform* parent, float size, Vector2 position) {
    GameObject* go = engine::ui::CreateUIObject(name, parent, {size, size}, position);
    auto* face = go->AddComponent<DiceFace>();
    ShapeGraphic* body = UITheme::Shape("Body", go->transform(), ShapeGraphic::Shape::RoundedRect, kIvory);
    body->SetCornerRadius(size * 0.18f);
    // The floor of 2 keeps the border visible on small dice: at size 54 the share would be 1.62,
    // at 150 it is 4.5.
    body->SetBorderWidth(std::max(2.0f, size * 0.03f));
    body->SetBorderColor({0.75f, 0.7f, 0.6f, 1});
    // Offsets of the grid from the centre: a 150 die gets pips of 28.5 at -40.5, 0 and 40.5, well
    // inside its edge of 75.
    const float step = size * 0.27f, pip = size * 0.19f;
    // Row 0 gets the positive y, so it is the top row. Pips are stored at index row * 3 + col, the
    // order DiceFace's table relies on.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            GameObject* p = engine::ui::CreateUIObject(
                "Pip", go->transform(), {pip, pip},
                {(static_cast<float>(col) - 1) * step, (1 - static_cast<float>(row)) * step});
            auto* disc = p->AddComponent<ShapeGraphic>();
            disc->SetShape(ShapeGraphic::Shape::Disc);
            disc->SetColor(kPip);
            disc->raycastTarget = false;
            p->SetActive(false);
            face->pips.emplace_back(p);
        }
    }
    return face;
}

engine::ui::Toggle* BetToggle(const std::string& name, engine::Transform* parent, Vector2 size,
                              Vector2 position, const std::string& title, const std::string& odds,
                              engine::ui::ToggleGroup* group) {
    ShapeGraphic* card = UITheme::Panel(name, parent, size, position, UITheme::NavyDeep);
    // The card takes the pointer and the rim above it does not, so a press lands on the toggle's
    // own object.
    card->raycastTarget = true;
    GameObject* mark = engine::ui::CreateStretchedUIObject("Checkmark", card->transform());
    auto* rim = mark->AddComponent<ShapeGraphic>();
    rim->SetShape(ShapeGraphic::Shape::RoundedRect);
    rim->SetCornerRadius(UITheme::kCornerRadius);
    rim->SetColor({UITheme::Gold.r, UITheme::Gold.g, UITheme::Gold.b, 0.45f});
    rim->raycastTarget = false;
    auto* toggle = card->gameObject()->AddComponent<engine::ui::Toggle>();
    toggle->targetGraphic = card;
    toggle->graphic = rim;
    toggle->SetGroup(group);
    // Starts the bet unselected without telling listeners, so building it does not count as a
    // choice.
    toggle->SetIsOnWithoutNotify(false);
    UITheme::Label("Title", card->transform(), {size.x - 20, 80}, {0, 30}, title, 56, engine::Color::white)
        ->SetFontStyle(engine::ui::FontStyle::Bold);
    UITheme::Label("Odds", card->transform(), {size.x - 20, 60}, {0, -45}, odds, 40, UITheme::Cyan);
    return toggle;
}

GameObject* RecordSlot(engine::Transform* parent) {
    GameObject* root = engine::ui::CreateUIObject("DiceRecordSlot", parent, {440, 64});
    auto* slot = root->AddComponent<DiceRecordSlot>();
    slot->text_index = UITheme::Label("Index", root->transform(), {70, 60}, {-180, 0}, "", 36, UITheme::Cyan);
    // Dice of 54 at x = -100, -36 and 28 leave gaps of 10 and end at 55, clear of the result text
    // that begins at 80.
    for (int i = 0; i < 3; ++i)
        slot->diceIconImg.emplace_back(Die("Dice" + std::to_string(i + 1), root->transform(), 54,
                                           {-100 + 64 * static_cast<float>(i), 0}));
    slot->imgDesc = UITheme::Label("Desc", root->transform(), {140, 60}, {150, 0}, "", 36, UITheme::Gold);
    return root;
}

engine::Transform* RecordList(engine::Transform* parent, Vector2 size, Vector2 position) {
    GameObject* list = engine::ui::CreateUIObject("Container", parent, size, position);
    auto* column = list->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->spacing = 6;
    // The column only places its rows: they keep their own 440 x 64 size, and with the spacing of
    // 6 a new row starts every 70.
    column->childControlWidth = column->childControlHeight = false;
    column->childForceExpandWidth = column->childForceExpandHeight = false;
    column->childAlignment = engine::ui::TextAnchor::UpperCenter;
    return list->transform();
}

void RegisterDiceObjects() {
    // Both templates share one builder and differ only in the root's name.
    engine::Templates::Register(DiceAnimatorCtl::kTemplate, [] { return BuildDice("touzi"); });
    engine::Templates::Register(DiceAnimatorCtl::kStartTemplate, [] { return BuildDice("StartTouzi"); });
}

}  // namespace DiceArt
