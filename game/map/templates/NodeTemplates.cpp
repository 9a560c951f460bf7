/*
 * Builds the map's node objects in code, each a tree of UI objects whose root carries a view
 * component, and registers the builders under their template paths. A builder makes the root
 * through NodeRoot, adds shapes, labels and stars, and stores in the view the parts it has to
 * drive later. The look of a ball or chest belongs to an animator controller: a parameter moves it
 * to another state, whose enter callback recolours shapes found by child name. Those names are a
 * contract between builder and controller, because a child that isn't found is skipped without an
 * error. Progress marks such as stars and cups start inactive.
 */
#include "map/templates/MapTemplates.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "map/nodes/AINodeCtl.h"
#include "map/nodes/BossTreasureNodeCtrl.h"
#include "map/nodes/NodeAnimatorControl.h"
#include "map/nodes/NormalStarNodeCtl.h"
#include "map/nodes/StageNodeCtrl.h"
#include "map/nodes/TreasureNodeCtrl.h"
#include "map/nodes/rewardStageNodeCtl.h"
#include "map/templates/MapArt.h"
#include "map/templates/MapTemplatePaths.h"
#include "ui/ClickScaleCtl.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::Vector2;
using engine::ui::ShapeGraphic;

namespace {

constexpr float kNodeSize = 200;
constexpr float kBallSize = 150;
constexpr float kPopScale = 1.18f;
constexpr float kPopTime = 0.15f;

// The path is relative to the animator's own object, so it depends on where the builder attached
// the animator. A missing child, or one without a ShapeGraphic, gives null, and the callers test
// for that before they set a colour.
ShapeGraphic* ShapeAt(const char* path, engine::Animator& animator) {
    engine::Transform* t = animator.transform()->Find(path);
    return t ? t->GetComponent<ShapeGraphic>() : nullptr;
}

// A short bounce: up to 1.18 over 0.15, then back to 1 over another 0.15, so 0.3 in all. The scale
// is set to one first, so that a pop which starts while the target has some other size still
// begins from the normal one.
void Pop(engine::Transform* target) {
    target->SetLocalScale(engine::Vector3::one);
    auto sequence = engine::Tweens::Sequence();
    sequence->Append(engine::TweenScale(target, kPopScale, kPopTime));
    sequence->Append(engine::TweenScale(target, 1.0f, kPopTime));
    sequence->SetTarget(target);
}

// The node's root: a tap target with press feedback.
template <typename T>
T* NodeRoot(const std::string& name, GameObject*& root) {
    // Returns the view and hands the root back through the reference, since the builders need
    // both. The root has no parent yet; placing it in the map is left to whoever asked for the
    // node. T must be a component with a _btn field.
    root = engine::ui::CreateUIObject(name, nullptr, {kNodeSize, kNodeSize});
    // The image has alpha 0: it shows nothing, but gives the button a graphic that covers the full
    // 200 by 200 area, which is larger than the 150 wide ball.
    root->AddComponent<engine::ui::Image>()->SetColor({1, 1, 1, 0});
    auto* button = root->AddComponent<engine::ui::Button>();
    // The button's own transition is off because ClickScaleCtl, linked to the same button below,
    // gives the press feedback.
    button->transition = engine::ui::Selectable::Transition::None;
    root->AddComponent<ClickScaleCtl>()->selectable = button;
    auto* view = root->AddComponent<T>();
    view->_btn = button;
    return view;
}

// The ball's two looks: grey while locked, the pool colour of its node's number once unlocked.
void AddBallStates(engine::AnimatorController& controller) {
    // Shared by both ball controllers, which differ only in the parameters that lead from Locked
    // to Unlocked. The paths start at the object made by Ball, which carries the animator and has
    // the "Art" child.
    controller.AddState("Locked").OnEnter([](engine::Animator& animator) {
        if (auto* disc = ShapeAt("Art/Disc", animator)) {
            disc->SetColor(UITheme::Grey);
            disc->SetBorderColor({0.35f, 0.38f, 0.45f, 1});
        }
        if (auto* core = ShapeAt("Art/Core", animator)) core->SetColor({0.78f, 0.80f, 0.84f, 1});
    });
    controller.AddState("Unlocked")
        .OnEnter([](engine::Animator& animator) {
            // The view sits on the node's root, above the ball, hence the search through the
            // parents. The uid is read when the state is entered, so it has to be set before the
            // unlock; a later change of uid doesn't recolour the ball by itself.
            auto* view = animator.GetComponentInParent<NodeCtrl>();
            // Takes the leading digits of the uid and never goes below 1: "12" gives 12, while
            // "0", an empty uid or one that starts with a letter gives 0 from atoi and so 1. A
            // ball without a view also uses 1.
            const int number = view ? std::max(1, std::atoi(view->uid.c_str())) : 1;
            if (auto* disc = ShapeAt("Art/Disc", animator)) {
                disc->SetColor(MapArt::BallColor(number));
                disc->SetBorderColor(engine::Color::white);
            }
            if (auto* core = ShapeAt("Art/Core", animator)) core->SetColor(engine::Color::white);
            Pop(animator.transform());
        })
        .AddBehaviour<NodeAnimatorControl>();
    // A new ball starts grey. Neither controller adds a transition back from Unlocked, so clearing
    // a parameter later doesn't lock the ball again.
    controller.SetDefaultState("Locked");
}

// A stage node's ball unlocks once "unlock" is set.
std::shared_ptr<engine::AnimatorController> BallController() {
    // Each call makes a new controller, so nodes don't share one. "unlock" is a Bool here but a
    // Trigger in StarBallController; code that sets it has to use the matching kind for the node
    // at hand.
    auto controller = std::make_shared<engine::AnimatorController>("StageNodeBall");
    controller->AddParameter("unlock", engine::AnimatorControllerParameterType::Bool);
    AddBallStates(*controller);
    controller->AddTransition("Locked", "Unlocked").If("unlock");
    return controller;
}

// A three-star level's ball unlocks on the trigger "unlock" or once "first" is set (played or open).
std::shared_ptr<engine::AnimatorController> StarBallController() {
    auto controller = std::make_shared<engine::AnimatorController>("NormalStarNodeBall");
    controller->AddParameter("unlock", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("first", engine::AnimatorControllerParameterType::Bool);
    AddBallStates(*controller);
    // Two separate transitions make either parameter enough on its own. Both conditions on one
    // transition would require them together.
    controller->AddTransition("Locked", "Unlocked").If("unlock");
    controller->AddTransition("Locked", "Unlocked").If("first");
    return controller;
}

// The ball of a node: a disc with a white core, driven by its animator.
engine::ui::Image* Ball(engine::Transform* parent, std::shared_ptr<engine::AnimatorController> controller,
                        engine::Animator*& animator) {
    // The returned image is the ball's host, and the disc and core lie one level down under "Art".
    // The object names "Art", "Disc" and "Core" are the ones AddBallStates looks up, so rename
    // them in both places.
    engine::ui::Image* ball = MapArt::ArtHost("Ball", parent, {kBallSize, kBallSize}, {});
    GameObject* art = engine::ui::CreateStretchedUIObject("Art", ball->transform());
    auto* disc = UITheme::Shape("Disc", art->transform(), ShapeGraphic::Shape::Disc, UITheme::Grey);
    disc->SetBorderWidth(6);
    UITheme::Shape("Core", art->transform(), ShapeGraphic::Shape::Disc, engine::Color::white, 36);
    // The animator goes on the ball and not on the node's root: the lookup paths start here, and
    // Pop scales this object alone, leaving the node's number and stars at their size. It is added
    // after the shapes, so they exist by the time the default state colours them.
    animator = ball->gameObject()->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(std::move(controller));
    return ball;
}

// The cyan ring around the node to play next.
engine::ui::Image* Light(engine::Transform* parent) {
    // At 230 the light is wider than the 150 ball, so the halo and ring show around it. It starts
    // inactive, and the callers create it before the ball so that it comes first among the
    // siblings.
    engine::ui::Image* light = MapArt::ArtHost("Light", parent, {230, 230}, {});
    UITheme::Shape("Halo", light->transform(), ShapeGraphic::Shape::Disc, {0.35f, 1, 0.98f, 0.18f});
    UITheme::Shape("Ring", light->transform(), ShapeGraphic::Shape::Ring, UITheme::Cyan)->SetBorderWidth(8);
    light->gameObject()->SetActive(false);
    return light;
}

// A small gold cup: bowl, stem and foot.
GameObject* Cup(engine::Transform* parent, engine::Vector2 position) {
    // The three parts overlap a little so that no gap shows: the bowl spans y -11 to 39, the stem
    // -32 to -8 and the foot -41 to -27. Together they stay within the 90 high cup, which reaches
    // from -45 to 45.
    GameObject* cup = engine::ui::CreateUIObject("Cup", parent, {90, 90}, position);
    auto part = [&](const char* name, engine::Vector2 size, engine::Vector2 at, float corner) {
        GameObject* go = engine::ui::CreateUIObject(name, cup->transform(), size, at);
        auto* shape = go->AddComponent<ShapeGraphic>();
        shape->SetColor(UITheme::Gold);
        shape->SetCornerRadius(corner);
        shape->SetBorderWidth(3);
        shape->SetBorderColor(UITheme::GoldDark);
        // The parts are decoration; without this they could catch taps meant for the button on the
        // node's root.
        shape->raycastTarget = false;
    };
    part("Bowl", {70, 50}, {0, 14}, 25);
    part("Stem", {14, 24}, {0, -20}, 4);
    part("Foot", {50, 14}, {0, -34}, 6);
    return cup;
}

// Three stars in a row over the node, hidden until shown; with places, on grey places.
GameObject* StarRow(engine::Transform* parent, std::vector<engine::Ref<GameObject>>& stars, bool places) {
    // Adds the stars to the list from left to right, so index 0 is the first star to light. The
    // list is appended to and not cleared, so it should be empty on entry. The row itself stays
    // active, and a caller that wants it hidden does that on the returned object.
    GameObject* row = engine::ui::CreateUIObject("StarShow", parent, {180, 56}, {0, 100});
    for (int i = 0; i < 3; ++i) {
        // Gives x = -58, 0 and 58, with the middle star raised by 8. At 52 wide the stars keep a
        // gap of 6, and the row takes 168 of its 180.
        const engine::Vector2 at{(static_cast<float>(i) - 1) * 58, i == 1 ? 8.0f : 0.0f};
        // The place is created before its star and at the same spot, so a lit star covers it.
        if (places)
            MapArt::Star("Place" + std::to_string(i + 1), row->transform(), 52, at,
                         {0.2f, 0.24f, 0.32f, 0.9f});
        GameObject* star =
            MapArt::Star("Star" + std::to_string(i + 1), row->transform(), 52, at, UITheme::Gold);
        star->SetActive(false);
        stars.emplace_back(star);
    }
    return row;
}

// A finished level's mark: a gold ring with the number in it.
engine::ui::Text* FinishedNumber(engine::Transform* parent, const char* name) {
    // The ring is a child of the text object, so switching that one object shows or hides number
    // and ring together.
    engine::ui::Text* number =
        UITheme::Label(name, parent, {kBallSize, kBallSize}, {}, "", 56, UITheme::Gold);
    number->SetFontStyle(engine::ui::FontStyle::Bold);
    auto* ring = UITheme::Shape("Ring", number->transform(), ShapeGraphic::Shape::Ring, UITheme::Gold, 6);
    ring->SetBorderWidth(12);
    number->gameObject()->SetActive(false);
    return number;
}

GameObject* BuildStageNode() {
    GameObject* root = nullptr;
    // The view takes the light and the ball as images and the finish mark and cup as game objects.
    // Ball returns its image and passes the animator out through the last argument, and the view
    // needs both.
    auto* view = NodeRoot<StageNodeCtrl>("StageNode", root);
    engine::Transform* t = root->transform();

    view->_imageLight = Light(t);

    engine::Animator* animator = nullptr;
    engine::ui::Image* ball = Ball(t, BallController(), animator);
    view->_imageBall = ball;
    view->_StageAnim = animator;

    engine::ui::Image* finish = MapArt::ArtHost("Finish", t, {kBallSize, kBallSize}, {});
    auto* coin = UITheme::Shape("Coin", finish->transform(), ShapeGraphic::Shape::Disc, UITheme::Gold);
    coin->SetBorderWidth(8);
    coin->SetBorderColor(UITheme::GoldDark);
    UITheme::Shape("Rim", finish->transform(), ShapeGraphic::Shape::Ring, UITheme::GoldDark, 20)
        ->SetBorderWidth(4);
    // The whole finish mark hangs below this object, so the view switches coin and rim with one
    // call.
    finish->gameObject()->SetActive(false);
    view->_finish = finish->gameObject();

    // The finished number lies in a holder of its own, and the holder is what gets hidden. The
    // text object inside stays active, so showing the number means activating its parent;
    // activating the text alone would change nothing.
    GameObject* finishLabel = engine::ui::CreateUIObject("FinishLabel", t, {kBallSize, kBallSize}, {});
    view->_txtfinishID = UITheme::Label("TxtFinishID", finishLabel->transform(), {kBallSize, kBallSize}, {},
                                        "", 56, UITheme::NavyDeep);
    view->_txtfinishID->SetFontStyle(engine::ui::FontStyle::Bold);
    finishLabel->SetActive(false);

    // Shares its centre and size with the finish number, so showing both at once would print one
    // over the other.
    view->_txtStageID =
        UITheme::Label("TxtStageID", t, {kBallSize, kBallSize}, {}, "", 52, UITheme::NavyDeep);
    view->_txtStageID->SetFontStyle(engine::ui::FontStyle::Bold);

    // Centred at (62, 62), the upper right of the node: with a size of 86 it reaches to 105, just
    // past the root's edge at 100.
    engine::ui::Image* cup = MapArt::ArtHost("Cup", t, {86, 86}, {62, 62});
    auto* star = UITheme::Shape("Star", cup->transform(), ShapeGraphic::Shape::Star, UITheme::Gold);
    (void)star;
    UITheme::Shape("Shine", cup->transform(), ShapeGraphic::Shape::Star, {1, 0.93f, 0.6f, 1}, 22);
    cup->gameObject()->SetActive(false);
    view->_cup = cup->gameObject();
    return root;
}

GameObject* BuildNormalStarNode() {
    GameObject* root = nullptr;
    auto* view = NodeRoot<NormalStarNodeCtl>("NormalStarNode", root);
    engine::Transform* t = root->transform();
    // This view keeps the light as a game object, while the stage node keeps the image.
    view->Point = Light(t)->gameObject();
    engine::Animator* animator = nullptr;
    view->_imageBall = Ball(t, StarBallController(), animator);
    view->_StageAnim = animator;
    view->_txtStageID =
        UITheme::Label("TxtStageID", t, {kBallSize, kBallSize}, {}, "", 52, UITheme::NavyDeep);
    view->_txtStageID->SetFontStyle(engine::ui::FontStyle::Bold);
    view->_txtStageIDFinish = FinishedNumber(t, "TxtStageIDFinish");
    // The grey places are active inside the hidden row. Activating the row shows three empty
    // places, and each earned star then has to be activated as well.
    view->_starShow = StarRow(t, view->starList, true);
    view->_starShow->SetActive(false);
    // The cup sits at the same position as the star row, (0, 100), so the two are alternatives;
    // both start hidden and the view picks one.
    view->_cup = Cup(t, {0, 100});
    view->_cup->SetActive(false);
    return root;
}

// The reward box: grey until "unlock" or "first", then glowing; "finish" dims it again and turns its
// number gold.
std::shared_ptr<engine::AnimatorController> RewardBoxController() {
    // The states are Locked, Open and Finished. Besides the box, each state decides which of the
    // node's two numbers is visible, so code that toggles those labels directly is overruled at
    // the next state change.
    auto controller = std::make_shared<engine::AnimatorController>("rewardStageNode");
    controller->AddParameter("unlock", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("first", engine::AnimatorControllerParameterType::Bool);
    controller->AddParameter("finish", engine::AnimatorControllerParameterType::Bool);
    auto look = [](engine::Animator& animator, const engine::Color& glow, const engine::Color& body,
                   bool finished) {
        if (auto* shape = ShapeAt("Glow", animator)) shape->SetColor(glow);
        if (auto* shape = ShapeAt("Picture/Box", animator)) shape->SetColor(body);
        // The numbers aren't below the chest that carries the animator but beside it, so the
        // search goes up one level to the node's root. Showing one on the negated flag and the
        // other on the flag itself keeps exactly one visible.
        engine::Transform* node = animator.transform()->parent();
        if (engine::Transform* number = node ? node->Find("TxtStageID") : nullptr)
            number->gameObject()->SetActive(!finished);
        if (engine::Transform* number = node ? node->Find("TxtFinishID") : nullptr)
            number->gameObject()->SetActive(finished);
    };
    const engine::Color wood{0.55f, 0.33f, 0.16f, 1};
    // The callbacks hold copies of look and wood because they run long after this method has
    // returned; capturing references to its locals would leave them dangling.
    controller->AddState("Locked").OnEnter([look](engine::Animator& animator) {
        look(animator, {1, 1, 1, 0}, UITheme::Grey, false);
    });
    controller->AddState("Open").OnEnter([look, wood](engine::Animator& animator) {
        look(animator, {1, 0.85f, 0.3f, 0.35f}, wood, false);
        Pop(animator.transform());
    });
    controller->AddState("Finished").OnEnter([look, wood](engine::Animator& animator) {
        // The box keeps its wood colour when finished. What dims is the glow, from alpha 0.35 to
        // 0.08, and there is no pop.
        look(animator, {1, 1, 1, 0.08f}, wood, true);
    });
    controller->SetDefaultState("Locked");
    controller->AddTransition("Locked", "Open").If("unlock");
    controller->AddTransition("Locked", "Open").If("first");
    // Starts from any state, so a level that is already finished goes from Locked to Finished
    // without opening first. "finish" is a Bool and stays set, so the ban on self transitions
    // keeps the state from being entered over and over.
    controller->AddAnyStateTransition("Finished").If("finish").CanTransitionToSelf(false);
    return controller;
}

GameObject* BuildRewardStageNode() {
    GameObject* root = nullptr;
    auto* view = NodeRoot<rewardStageNodeCtl>("rewardStageNode", root);
    engine::Transform* t = root->transform();
    // "Glow" and "Picture/Box" are looked up from this chest, and the two number labels from its
    // parent, so both the names and the nesting have to match RewardBoxController.
    GameObject* chest = engine::ui::CreateUIObject("Chest", t, {180, 150}, {0, 4});
    UITheme::Shape("Glow", chest->transform(), ShapeGraphic::Shape::Disc, {1, 1, 1, 0}, -24);
    view->_imageBall = MapArt::ArtHost("Picture", chest->transform(), {170, 130}, {0, -6});
    auto* box =
        UITheme::Shape("Box", view->_imageBall->transform(), ShapeGraphic::Shape::RoundedRect, UITheme::Grey);
    box->SetBorderWidth(6);
    box->SetBorderColor(UITheme::Gold);
    GameObject* band = engine::ui::CreateUIObject("Band", view->_imageBall->transform(), {170, 18}, {0, 8});
    auto* bandShape = band->AddComponent<ShapeGraphic>();
    bandShape->SetColor(UITheme::Gold);
    bandShape->raycastTarget = false;
    auto* animator = chest->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(RewardBoxController());
    view->_StageAnim = animator;
    view->_txtStageID = UITheme::Label("TxtStageID", t, {180, 60}, {0, -84}, "", 44, engine::Color::white);
    view->_txtStageID->SetFontStyle(engine::ui::FontStyle::Bold);
    // Same place and size as TxtStageID; the controller swaps the two. It starts inactive, which
    // agrees with the Locked look.
    view->_txtFinishID = UITheme::Label("TxtFinishID", t, {180, 60}, {0, -84}, "", 44, UITheme::Gold);
    view->_txtFinishID->SetFontStyle(engine::ui::FontStyle::Bold);
    view->_txtFinishID->gameObject()->SetActive(false);
    // The row isn't kept, since it stays active and has no grey places: with its three stars
    // hidden it shows nothing. The view works through starList alone.
    StarRow(t, view->starList, false);
    return root;
}

// The chest's level: 1 once active (it glows), 2 once finished (it dims).
std::shared_ptr<engine::AnimatorController> ChestController() {
    auto controller = std::make_shared<engine::AnimatorController>("TreasureNode");
    controller->AddParameter("Level", engine::AnimatorControllerParameterType::Int);
    // Closed has no enter callback and relies on the builder's look, a glow with alpha 0. Any
    // other Level than 1 or 2, such as 0, matches no transition and leaves the current state as it
    // is.
    controller->AddState("Closed");
    controller->AddState("Active").OnEnter([](engine::Animator& animator) {
        if (auto* glow = ShapeAt("Glow", animator)) glow->SetColor({1, 0.85f, 0.3f, 0.35f});
        Pop(animator.transform());
    });
    controller->AddState("Finished").OnEnter([](engine::Animator& animator) {
        if (auto* glow = ShapeAt("Glow", animator)) glow->SetColor({1, 1, 1, 0.08f});
    });
    controller->SetDefaultState("Closed");
    // Level keeps its value after the change, so without the ban on self transitions Active would
    // be entered again and its pop restarted. As both transitions start from any state, going from
    // 2 back to 1 makes the chest glow again.
    controller->AddAnyStateTransition("Active").Equals("Level", 1).CanTransitionToSelf(false);
    controller->AddAnyStateTransition("Finished").Equals("Level", 2).CanTransitionToSelf(false);
    return controller;
}

template <typename T>
GameObject* BuildChestNode(const std::string& name, bool boss) {
    // Serves the treasure and the boss node. T must offer _btn, _imgIcon, _arrIconSprites, _goStar
    // and _txtStageID; the boss flag changes just the body colour and the label on the box.
    GameObject* root = nullptr;
    auto* view = NodeRoot<T>(name, root);
    engine::Transform* t = root->transform();

    GameObject* chest = engine::ui::CreateUIObject("Chest", t, {180, 150}, {0, 10});
    auto* glow = UITheme::Shape("Glow", chest->transform(), ShapeGraphic::Shape::Disc, {1, 1, 1, 0}, -24);
    (void)glow;
    engine::ui::Image* icon = MapArt::ArtHost("Icon", chest->transform(), {170, 130}, {0, -6});
    const engine::Color body = boss ? UITheme::Red : engine::Color{0.55f, 0.33f, 0.16f, 1};
    auto* box = UITheme::Shape("Box", icon->transform(), ShapeGraphic::Shape::RoundedRect, body);
    box->SetBorderWidth(6);
    box->SetBorderColor(UITheme::Gold);
    GameObject* band = engine::ui::CreateUIObject("Band", icon->transform(), {170, 18}, {0, 8});
    band->AddComponent<ShapeGraphic>()->SetColor(UITheme::Gold);
    band->GetComponent<ShapeGraphic>()->raycastTarget = false;
    UITheme::Label("Kind", icon->transform(), {170, 60}, {0, -30}, boss ? "BOSS" : "", 40,
                   engine::Color::white)
        ->SetFontStyle(engine::ui::FontStyle::Bold);
    view->_imgIcon = icon;
    view->_arrIconSprites = {nullptr, nullptr, nullptr};
    // The animator belongs on the chest, the parent of "Glow", because ChestController looks that
    // name up directly below its own object. Pop then scales the box and glow but not the stars or
    // the number.
    chest->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(ChestController());

    GameObject* stars = MapArt::Row("Stars", t, {180, 50}, {0, 92}, 4);
    for (int i = 0; i < 3; ++i) {
        GameObject* star =
            MapArt::Star("Star" + std::to_string(i + 1), stars->transform(), 48, {}, UITheme::Gold);
        star->SetActive(false);
        view->_goStar.emplace_back(star);
    }
    view->_txtStageID = UITheme::Label("TxtStageID", t, {180, 60}, {0, -84}, "", 44, engine::Color::white);
    view->_txtStageID->SetFontStyle(engine::ui::FontStyle::Bold);
    return root;
}

// The opponent's picture: dimmed while locked, lit once unlocked or once the level is behind the
// player ("finish").
std::shared_ptr<engine::AnimatorController> OpponentController() {
    auto controller = std::make_shared<engine::AnimatorController>("AINodeBall");
    controller->AddParameter("unlock", engine::AnimatorControllerParameterType::Bool);
    controller->AddParameter("finish", engine::AnimatorControllerParameterType::Bool);
    // Returns an enter callback that carries its own copy of the colour, so Locked and Finished
    // share one piece of code. The image is sought on the animator's own object and not on a
    // child, so both components have to be on the same one.
    auto tint = [](const engine::Color& color) {
        return [color](engine::Animator& animator) {
            if (auto* image = animator.GetComponent<engine::ui::Image>()) image->SetColor(color);
        };
    };
    controller->AddState("Locked").OnEnter(tint({0.45f, 0.47f, 0.52f, 1}));
    controller->AddState("Unlocked").OnEnter([](engine::Animator& animator) {
        if (auto* image = animator.GetComponent<engine::ui::Image>()) image->SetColor(engine::Color::white);
        Pop(animator.transform());
    });
    // Looks the same as Unlocked but without the pop, so a node already behind the player appears
    // lit with no bounce.
    controller->AddState("Finished").OnEnter(tint(engine::Color::white));
    controller->SetDefaultState("Locked");
    controller->AddTransition("Locked", "Unlocked").If("unlock");
    controller->AddAnyStateTransition("Finished").If("finish").CanTransitionToSelf(false);
    return controller;
}

GameObject* BuildAINode() {
    GameObject* root = nullptr;
    auto* view = NodeRoot<AINodeCtl>("AINode", root);
    engine::Transform* t = root->transform();

    // 166 wide behind a 150 picture, so 8 show on each side, 6 of them the red border.
    ShapeGraphic* frame = UITheme::Panel("Frame", t, {kBallSize + 16, kBallSize + 16}, {}, UITheme::NavyDeep);
    frame->SetBorderColor(UITheme::Red);
    frame->SetBorderWidth(6);
    GameObject* ball = engine::ui::CreateUIObject("Ball", t, {kBallSize, kBallSize}, {});
    view->_imageBall = ball->AddComponent<engine::ui::Image>();
    view->_imageBall->raycastTarget = false;
    auto* animator = ball->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(OpponentController());
    view->_StageAnim = animator;

    GameObject* stars = MapArt::Row("Stars", t, {180, 50}, {0, 104}, 4);
    for (int i = 0; i < 3; ++i) {
        // A dim star holds the place of each lit one.
        GameObject* place =
            MapArt::Star("Place" + std::to_string(i + 1), stars->transform(), 48, {}, UITheme::Grey);
        // The lit star is a child of its place with no offset, so it covers the place exactly, and
        // hiding it leaves the dim star showing. All three are named "Star", so reach them through
        // starList or by the path with the place's name.
        GameObject* star = MapArt::Star("Star", place->transform(), 48, {}, UITheme::Gold);
        star->SetActive(false);
        view->starList.emplace_back(star);
    }
    view->_txtStageID = UITheme::Label("TxtStageID", t, {180, 60}, {0, -112}, "", 44, engine::Color::white);
    view->_txtStageID->SetFontStyle(engine::ui::FontStyle::Bold);
    // The opponent's speech beside the node.
    ShapeGraphic* bubble = UITheme::Panel("Talk", t, {400, 100}, {290, 40}, {1, 1, 1, 0.92f});
    bubble->SetBorderColor(UITheme::Cyan);
    view->text_AITalk =
        UITheme::Label("text_AITalk", bubble->transform(), {380, 90}, {}, "", 34, UITheme::NavyDeep);
    return root;
}

// The golden-cup burst of a stage cleared in one shot: a star that grows and fades, then is gone.
GameObject* BuildGetGoldPerson() {
    // A one-shot effect: entering its default state starts the animation and schedules the
    // object's own removal. Whoever creates it must not keep using the pointer after
    // kAllComboFinishTime.
    GameObject* root = engine::ui::CreateUIObject("GetGoldPerson", nullptr, {260, 260});
    MapArt::Star("Burst", root->transform(), 260, {}, UITheme::Gold);
    auto controller = std::make_shared<engine::AnimatorController>("GetGoldPerson");
    controller->AddParameter("cupNum", engine::AnimatorControllerParameterType::Int);
    controller->AddState("Play", StageNodeCtrl::kAllComboFinishTime).OnEnter([](engine::Animator& animator) {
        engine::Transform* burst = animator.transform()->Find("Burst");
        if (!burst) return;
        // The star grows from 0.3 to 1.4 of its 260, so from 78 to 364, while it fades to nothing.
        // Scaling, fading and removal use the same time, so the object goes just as the star has
        // vanished.
        burst->SetLocalScale(engine::Vector3::one * 0.3f);
        engine::TweenScale(burst, 1.4f, StageNodeCtrl::kAllComboFinishTime);
        if (auto* star = burst->GetComponent<ShapeGraphic>())
            engine::TweenFade(star, 0, StageNodeCtrl::kAllComboFinishTime);
        engine::Destroy(animator.gameObject(), StageNodeCtrl::kAllComboFinishTime);
    });
    controller->SetDefaultState("Play");
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return root;
}

}  // namespace

void RegisterNodeTemplates() {
    // The builders are local to this file, so registration is how the rest of the program reaches
    // them, and it has to come before the first use of these paths. The two chest nodes are
    // wrapped in lambdas because their shared builder takes arguments.
    engine::Templates::Register(MapTemplatePaths::StageNode, BuildStageNode);
    engine::Templates::Register(MapTemplatePaths::TreasureNode,
                                [] { return BuildChestNode<TreasureNodeCtrl>("TreasureNode", false); });
    engine::Templates::Register(MapTemplatePaths::BossNode,
                                [] { return BuildChestNode<BossTreasureNodeCtrl>("BossNode", true); });
    engine::Templates::Register(MapTemplatePaths::GetGoldPerson, BuildGetGoldPerson);
    engine::Templates::Register(MapTemplatePaths::NormalStarNode, BuildNormalStarNode);
    engine::Templates::Register(MapTemplatePaths::RewardStageNode, BuildRewardStageNode);
    engine::Templates::Register(MapTemplatePaths::AINode, BuildAINode);
}
