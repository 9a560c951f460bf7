/*
 * Builds the pocket events' objects in code and files each builder under a resource path, from
 * which its template is later loaded. The props share BuildProp, which joins a coloured body, an
 * animator and the EventObject3D through which EventBase finds that animator; the gun and the
 * hammer add parts to it. The other builders make the UI pieces: prediction card, line, flying
 * coin and info window. PlacePocketEventViews adds the views and the window to the scene and hands
 * them to the manager and the shell, so registration has to come first for the window's path to
 * resolve.
 */
#include "match/events/PocketEventTemplates.h"

#include <memory>
#include <string>

#include "core/LocalizationManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "match/GameEventManager.h"
#include "match/events/PocketEventPaths.h"
#include "match/events/views/BagEventDisplayer.h"
#include "match/events/views/BagPredictionDisplayer.h"
#include "match/events/views/BagRwardInfoWindow.h"
#include "match/events/views/CoinFly.h"
#include "match/events/views/EventObject3D.h"
#include "table/templates/TableLook.h"
#include "ui/ShellScene.h"
#include "ui/UIMgr.h"
#include "ui/effects/UILine.h"

using engine::AnimatorControllerParameterType;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

// Colours are written as 0xRRGGBB; TableLook::Hex turns them into engine colours and takes an
// optional alpha, such as the 0.9 of the navy panels.
constexpr uint32_t kGold = 0xF7B32B;
constexpr uint32_t kCyan = 0x5AFFF9;
constexpr uint32_t kGreen = 0x0BFF00;
constexpr uint32_t kRed = 0xE63946;
constexpr uint32_t kNavy = 0x14213D;

// The parameter names are a contract with EventBase, which sets "3D", "once", "effect" and "get"
// by these exact strings. Each call returns a new controller, so props do not share one.
std::shared_ptr<engine::AnimatorController> EventController(const std::string& name) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddParameter("3D", AnimatorControllerParameterType::Bool);
    controller->AddParameter("once", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("effect", AnimatorControllerParameterType::Int);
    controller->AddParameter("get", AnimatorControllerParameterType::Trigger);
    controller->AddParameter("hit", AnimatorControllerParameterType::Trigger);
    return controller;
}

// A prop standing on a pocket: a coloured shape with the event's animator.
GameObject* BuildProp(const std::string& name, PrimitiveType shape, const Vector3& scale, uint32_t color) {
    GameObject* root = GameObject::Create(name);
    // The body is raised 0.6 above the root, which leaves the root's own position free to be the
    // point the prop stands on. The prop's name goes into the material's name to keep the kinds
    // apart.
    TableLook::Part("Body", root->transform(), shape, {0, 0.6f, 0}, scale,
                    TableLook::Flat("pocketEffect_" + name, TableLook::Hex(color), 0.4f));
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(EventController(name));
    // Without this link EventBase::Anim returns null and the animator calls for the prop are
    // skipped.
    root->AddComponent<EventObject3D>()->anim = animator;
    return root;
}

GameObject* BuildGun() {
    GameObject* root = BuildProp("gun", PrimitiveType::Cylinder, {0.5f, 0.4f, 0.5f}, kRed);
    // The barrel carries a second animator under the child name "gun", so it can be triggered
    // apart from the root's. EventBase::ChildAnim looks up a part's animator by such a name; this
    // one knows only "once".
    GameObject* barrel =
        TableLook::Part("gun", root->transform(), PrimitiveType::Cube, {0, 0.6f, 0.5f}, {0.25f, 0.25f, 0.9f},
                        TableLook::Flat("gunBarrel", TableLook::Hex(kNavy)));
    auto controller = std::make_shared<engine::AnimatorController>("gun");
    controller->AddParameter("once", AnimatorControllerParameterType::Trigger);
    barrel->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return root;
}

GameObject* BuildHammer() {
    GameObject* root = BuildProp("hammer", PrimitiveType::Cube, {0.9f, 0.4f, 0.4f}, 0x8D99AE);
    // The handle and the "ballHit" point hang from "anim", so moving that node carries both along
    // while the body stays where it is.
    GameObject* anim = TableLook::Point("anim", root->transform(), Vector3::zero);
    TableLook::Point("ballHit", anim->transform(), {0, 0.3f, 0});
    TableLook::Part("Handle", anim->transform(), PrimitiveType::Cylinder, {0, 1.2f, 0}, {0.12f, 0.6f, 0.12f},
                    TableLook::Flat("hammerHandle", TableLook::Hex(0x6B3E1E)));
    return root;
}

GameObject* BuildPrediction() {
    GameObject* root = engine::ui::CreateUIObject("Prodiction2D", nullptr, {180, 180}, {0, 0});
    GameObject* item = engine::ui::CreateUIObject("item", root->transform(), {160, 160}, {0, 0});
    item->AddComponent<engine::ui::Image>()->SetColor(TableLook::Hex(kNavy, 0.9f));
    GameObject* image = engine::ui::CreateUIObject("image", item->transform(), {120, 120}, {0, 0});
    image->AddComponent<engine::ui::Image>();
    // The corner hangs from the root and not from "item", so moving or scaling the item leaves it
    // in place. Like "image", it gets no picture or colour here.
    GameObject* corner = engine::ui::CreateUIObject("corner", root->transform(), {70, 70}, {60, -60});
    corner->AddComponent<engine::ui::Image>();
    auto controller = std::make_shared<engine::AnimatorController>("Prodiction2D");
    controller->AddParameter("fly", AnimatorControllerParameterType::Trigger);
    root->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    return root;
}

GameObject* BuildLine() {
    GameObject* root = engine::ui::CreateStretchedUIObject("UILine", nullptr);
    // Alpha 0 on the group hides the whole line, its end marker included, until the alpha is
    // raised.
    root->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0);
    GameObject* start = engine::ui::CreateUIObject("start", root->transform(), {10, 10}, {0, 0});
    GameObject* end = engine::ui::CreateUIObject("end", root->transform(), {30, 30}, {0, 0});
    end->AddComponent<engine::ui::Image>()->SetColor(TableLook::Hex(kCyan));
    GameObject* body = engine::ui::CreateUIObject("line", root->transform(), {10, 10}, {0, 0});
    auto* raw = body->AddComponent<engine::ui::RawImage>();
    raw->SetColor(TableLook::Hex(kCyan, 0.8f));
    auto* line = body->AddComponent<UILine>();
    // UILine needs both ends as rects. The start has no graphic and only gives a position, while
    // the end shows a cyan square.
    line->startPos = engine::ui::RectOf(start);
    line->endPos = engine::ui::RectOf(end);
    line->rawImage = raw;
    return root;
}

GameObject* BuildCoin() {
    GameObject* root = engine::ui::CreateUIObject("coin_fly", nullptr, {60, 60}, {0, 0});
    root->AddComponent<engine::ui::Image>()->SetColor(TableLook::Hex(kGold));
    root->AddComponent<CoinFly>();
    return root;
}

// Title and body are shown as given, so the caller passes text that is already localized.
GameObject* InfoFrame(const std::string& name, engine::Transform* parent, const std::string& title,
                      const std::string& body) {
    // Measured from the frame's middle, the title covers heights 200 to 300 and the body -250 to
    // 150. That leaves a gap of 50 between them, and both stay inside the frame's half height of
    // 350.
    GameObject* frame = engine::ui::CreateUIObject(name, parent, {900, 700}, {0, 0});
    frame->AddComponent<engine::ui::Image>()->SetColor(TableLook::Hex(kNavy, 0.9f));
    engine::ui::AddLabel(engine::ui::CreateUIObject("Title", frame->transform(), {800, 100}, {0, 250}), title,
                         64);
    engine::ui::AddLabel(engine::ui::CreateUIObject("Body", frame->transform(), {800, 400}, {0, -50}), body,
                         44);
    return frame;
}

GameObject* BuildInfoWindow() {
    GameObject* root = engine::ui::CreateUIObject("BagRwardInfoWindow");
    engine::ui::StretchToParent(engine::ui::RectOf(root));
    auto* window = root->AddComponent<BagRwardInfoWindow>();
    window->cg = root->AddComponent<engine::ui::CanvasGroup>();
    // LocalText runs when the template is built, not when it is registered, so the text is in the
    // language in force at that time. Both frames have the same place and size and would overlap
    // if shown together.
    window->frame1 = InfoFrame("frame1", root->transform(), LocalText("telescope"),
                               LocalText("The telescope lengthens the object ball's guide line"));
    window->frame2 =
        InfoFrame("frame2", root->transform(), LocalText("Pocket rewards"),
                  LocalText("Pot a ball into the marked pocket on the next shot to win its reward"));
    // This point and the next carry no graphic; they only mark positions, 400 to either side at
    // the same height, and move with the window as its children.
    window->flyTelescopePos =
        engine::ui::CreateUIObject("flyTelescopePos", root->transform(), {10, 10}, {-400, 700})->transform();
    window->flyProdictionPos =
        engine::ui::CreateUIObject("flyProdictionPos", root->transform(), {10, 10}, {400, 700})->transform();
    // The button sits on the stretched root, so it spans the whole window and not just one frame.
    auto* close = root->AddComponent<engine::ui::Button>();
    close->onClick.AddPersistentListener(window, &BagRwardInfoWindow::OnBtn_Close);
    return root;
}

// Puts the effect folder in front, so "gun" is filed as "Prefabs/pocketEffect/gun". The name has
// to equal the event's template name, or a load for that event does not find it.
void Register(const std::string& name, std::function<GameObject*()> builder) {
    engine::Templates::Register(PocketEventPaths::kEffectFolder + name, std::move(builder));
}

}  // namespace

// Hands over builders, not finished objects. Register takes a function without arguments, so the
// plain props wrap their BuildProp call in a lambda, while BuildGun and BuildHammer are passed
// directly.
void RegisterPocketEventTemplates() {
    using engine::Templates;
    Register("goodChance", [] {
        return BuildProp("goodChance", PrimitiveType::Sphere, {0.7f, 0.7f, 0.7f}, kCyan);
    });
    Register("gun", BuildGun);
    Register("chalk", [] { return BuildProp("chalk", PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}, 0x4EA8DE); });
    Register("bu", [] { return BuildProp("bu", PrimitiveType::Cube, {1.2f, 0.8f, 0.15f}, kRed); });
    Register("yaowan", [] {
        return BuildProp("yaowan", PrimitiveType::Capsule, {0.4f, 0.5f, 0.4f}, kGreen);
    });
    Register("jiandao", [] {
        return BuildProp("jiandao", PrimitiveType::Cube, {0.8f, 0.1f, 0.3f}, 0xB0B0B0);
    });
    Register("shitou", [] {
        return BuildProp("shitou", PrimitiveType::Sphere, {0.8f, 0.6f, 0.8f}, 0x7A7A7A);
    });
    Register("hammer", BuildHammer);
    Register("baiqiuyanchang", [] {
        return BuildProp("baiqiuyanchang", PrimitiveType::Cylinder, {0.4f, 0.6f, 0.4f}, kCyan);
    });
    // This is the prop on the pocket; the coins that fly over the HUD are a separate template with
    // its own path.
    Register("coin", [] { return BuildProp("coin", PrimitiveType::Cylinder, {0.8f, 0.08f, 0.8f}, kGold); });
    Register("birdPocket", [] {
        return BuildProp("birdPocket", PrimitiveType::Sphere, {0.6f, 0.4f, 0.4f}, 0x3A6EA5);
    });
    // Looks the same as "birdPocket" but is filed under its own name, so either can be changed
    // without touching the other.
    Register("birdIdle", [] {
        return BuildProp("birdIdle", PrimitiveType::Sphere, {0.6f, 0.4f, 0.4f}, 0x3A6EA5);
    });
    Templates::Register(PocketEventPaths::kPredictionTemplate, BuildPrediction);
    Templates::Register(PocketEventPaths::kLineTemplate, BuildLine);
    // The path has to match EventAddCoin::kCoinTemplate; if the two differ, that effect finds no
    // template and shows no coins.
    Templates::Register("Prefabs/UIeffect/coin_fly", BuildCoin);
    Templates::Register(PocketEventPaths::kInfoWindow, BuildInfoWindow);
}

// Each missing piece is tolerated separately: without a canvas the prediction view gets no root,
// without a manager the views exist but are not linked to it, and without a uiMgr no info window
// is placed.
void PlacePocketEventViews(const UIShell& shell, engine::GameObject& game) {
    GameEventManager* manager = game.GetComponent<GameEventManager>();
    auto* events = game.AddComponent<BagEventDisplayer>();
    GameObject* root = GameObject::Create("BagEventRoot");
    // False keeps the local transform as it is instead of preserving the world position, so the
    // root follows the game object's placement.
    root->transform()->SetParent(game.transform(), false);
    events->root = root->transform();
    auto* predictions = game.AddComponent<BagPredictionDisplayer>();
    if (shell.canvas) {
        GameObject* hud =
            engine::ui::CreateUIObject("ProdictionRoot", shell.canvas->transform(), {200, 200}, {380, 640});
        predictions->prodictionRoot = hud->transform();
    }
    if (manager) {
        manager->bagEventDisplayer = events;
        manager->bagPredictionDisplayer = predictions;
    }
    if (shell.uiMgr)
        shell.uiMgr->bagRwardInfoWindow =
            PlaceWindow<BagRwardInfoWindow>(PocketEventPaths::kInfoWindow, shell);
}
