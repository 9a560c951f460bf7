// The object templates of the in-match aids: the free ball's flag, tip and bird, the stage editor's
// touch collider, the buff balls' markers and bursts, and the last ball's speed lines.
#include <memory>
#include <string>

#include "core/LocalizationManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "match/aids/BuffBallInfoWindow.h"
#include "match/aids/EditorBall.h"
#include "match/aids/FreeBall.h"
#include "match/aids/FreeBallManager.h"
#include "match/aids/LastGoalCameraFunction.h"
#include "match/aids/MatchAids.h"
#include "table/TableLayers.h"
#include "table/balls/BuffBallCtl.h"
#include "table/templates/TableLook.h"

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

// Shared by a buff's ring and its pocket burst, so that both show in one colour; each use passes
// its own second value to Hex.
constexpr uint32_t kGold = 0xF7B32B;
constexpr uint32_t kDiamond = 0x5AFFF9;

// A touch target seen by the pointer casts only.
GameObject* TouchTarget(const std::string& name, float radius) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(TableLayers::BallClick);
    // A trigger takes no part in collision response, so balls roll through the sphere. For the
    // same reason a query meets it only if it includes triggers.
    auto* sphere = root->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(true);
    return root;
}

GameObject* BuildFreeBallFlag() {
    // Sizes here are before the local scale of 3 that FreeBall::AttachCollider sets on the root,
    // so the pole's 0.03 becomes 0.09 in the ball's space.
    GameObject* root = TouchTarget("FreeBallFlag", 0.35f);
    TableLook::Part("Pole", root->transform(), PrimitiveType::Cylinder, {0, 0, 0}, {0.03f, 0.3f, 0.03f},
                    TableLook::Flat("FreeBallFlagPole", TableLook::Hex(0xFFFFFF), 0.2f));
    TableLook::Part("Flag", root->transform(), PrimitiveType::Cube, {0.12f, 0.2f, 0}, {0.22f, 0.14f, 0.01f},
                    TableLook::Flat("FreeBallFlag", TableLook::Hex(0xE04040), 0.1f));
    return root;
}

GameObject* BuildFreeBallTip() {
    GameObject* root = engine::ui::CreateUIObject("freeballTip", nullptr, {700, 120}, {0, 500});
    // The text is looked up when the builder runs, so the language set at that moment decides it.
    engine::ui::AddLabel(root, LocalText("Drag the cue ball"), 56);
    return root;
}

GameObject* BuildBird() {
    GameObject* root = GameObject::Create("bird");
    TableLook::Part("Body", root->transform(), PrimitiveType::Sphere, {0, 1.2f, 0}, {0.5f, 0.3f, 0.3f},
                    TableLook::Flat("bird", TableLook::Hex(0x3A6EA5), 0.2f));
    auto controller = std::make_shared<engine::AnimatorController>("bird");
    // The name is the contract with the code that fires it: a trigger set under another name would
    // not reach this parameter.
    controller->AddParameter("leave", engine::AnimatorControllerParameterType::Trigger);
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return root;
}

// A ring around the ball whose animator shows the turns left ("turns").
GameObject* BuildMarker(const std::string& name, uint32_t color) {
    GameObject* root = GameObject::Create(name);
    // The height scale of 0.01 flattens the cylinder to a disc, and the offset of -0.45 puts it
    // below the ball's centre.
    TableLook::Part("Ring", root->transform(), PrimitiveType::Cylinder, {0, -0.45f, 0}, {1.5f, 0.01f, 1.5f},
                    TableLook::Flat("BallBuff" + name, TableLook::Hex(color, 0.8f), 0.4f));
    auto controller = std::make_shared<engine::AnimatorController>("BallBuff" + name);
    // An Int, not a trigger, because the marker has to keep showing a count between turn changes.
    controller->AddParameter("turns", engine::AnimatorControllerParameterType::Int);
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return root;
}

GameObject* BuildBurst(const std::string& name, uint32_t color) {
    GameObject* root = GameObject::Create(name);
    // The flash is centred on the root, because BuffBallFunction::OnTargetBallIntoBag places the
    // root itself at the pocket.
    TableLook::Part("Flash", root->transform(), PrimitiveType::Sphere, Vector3::zero, {1.6f, 0.2f, 1.6f},
                    TableLook::Flat(name, TableLook::Hex(color, 0.7f), 0.6f));
    return root;
}

// The buff balls' explanation: the picture fills the window; a touch anywhere closes it.
GameObject* BuildBuffBallInfoWindow() {
    GameObject* root = engine::ui::CreateUIObject("BuffBallInfoWindow");
    engine::ui::StretchToParent(engine::ui::RectOf(root));
    auto* window = root->AddComponent<BuffBallInfoWindow>();
    // The window's fields are wired by hand here. Its code tests BG and close_text before use, so
    // a forgotten one shows up as a missing effect and not as a crash.
    window->cg = root->AddComponent<engine::ui::CanvasGroup>();
    // This size is only a start: BuffBallInfoWindow::Awake calls SetNativeSize on the image.
    GameObject* bg = engine::ui::CreateUIObject("BG", root->transform(), {900, 1200}, {0, 0});
    window->BG = bg->AddComponent<engine::ui::Image>();
    window->BG->SetColor(TableLook::Hex(0x1B2A41, 0.95f));
    GameObject* close = engine::ui::CreateUIObject("close_text", root->transform(), {600, 80}, {0, -700});
    window->close_text = engine::ui::AddLabel(close, LocalText("Click to close"), 44);
    // The button sits on the stretched root and not on the label, which is what makes the whole
    // window react to a touch.
    auto* button = root->AddComponent<engine::ui::Button>();
    button->onClick.AddPersistentListener(window, &BuffBallInfoWindow::OnBtn_Close);
    return root;
}

GameObject* BuildSpeedLines() {
    GameObject* root = engine::ui::CreateUIObject("SpeedLing");
    // Stretching ties the rectangle to its parent's size, so no screen size has to be known here.
    engine::ui::StretchToParent(engine::ui::RectOf(root));
    return root;
}

}  // namespace

// Hands over builder functions under the keys that the aids load by, so it has to run before the
// first of those loads. EditorBall::AttachCollider, for one, takes a failed load as having no
// touch target and then leaves the ball without drag handling.
void RegisterMatchAidTemplates() {
    using engine::Templates;
    Templates::Register(FreeBall::kFlagTemplate, BuildFreeBallFlag);
    // Wider than a ball's own tap target ("BallClick", radius 1), so that a press meets it first.
    Templates::Register(EditorBall::kColliderTemplate, [] { return TouchTarget("EditorCollider", 1.1f); });
    Templates::Register(FreeBallManager::kTipTemplate, BuildFreeBallTip);
    Templates::Register(FreeBallManager::kBirdTemplate, BuildBird);
    // The builders take no arguments, so the lambdas fix name and colour. The name also goes into
    // the material and controller names, here BallBuffGold, and therefore has to differ between
    // markers.
    Templates::Register(BuffBallCtl::kGoldMarker, [] { return BuildMarker("Gold", kGold); });
    Templates::Register(BuffBallCtl::kDiamondsMarker, [] { return BuildMarker("Diamonds", kDiamond); });
    Templates::Register(BuffBallCtl::kGoldBurst, [] { return BuildBurst("IntoBagGold", kGold); });
    Templates::Register(LastGoalCameraFunction::kSpeedLineTemplate, BuildSpeedLines);
    Templates::Register(BuffBallInfoWindow::kTemplate, BuildBuffBallInfoWindow);
    Templates::Register(BuffBallCtl::kDiamondsBurst, [] { return BuildBurst("IntoBagDiamonds", kDiamond); });
}
