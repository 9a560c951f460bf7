/*
 * Builds the touch controls as object trees in code and registers each builder under the path by
 * which its template is asked for. A builder makes the root, hangs the pictures under it, then
 * adds the behaviours and hands them the parts they work on. Pictures made by the helpers ignore
 * raycasts, and the joystick and roller switch them back on for their root alone, so that a press
 * lands on the object that carries the behaviours.
 */
#include "table/touch/TouchTemplates.h"

#include "core/LocalizationManager.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/res/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "table/point/AimingPointCtl.h"
#include "table/point/PointBGCtl.h"
#include "table/point/PointOperate.h"
#include "table/point/UIOpenCtl_AimingPoint.h"
#include "table/templates/TableLook.h"
#include "table/touch/RollerCtl.h"
#include "table/touch/TargetClick.h"
#include "table/touch/TouchDrag.h"
#include "table/touch/TouchLooks.h"
#include "ui/UITheme.h"
#include "ui/anim/Lifetime.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;

namespace {

// The house colours, and the cue ball's.
const Color& kNavy = UITheme::Navy;
const Color& kBorder = UITheme::PanelBorder;
const Color& kGold = UITheme::Gold;
const Color& kRed = UITheme::Red;
const Color& kCyan = UITheme::Cyan;
const Color kIvory = TableLook::Hex(0xF4F1E6);

// Adds a shape that does not take presses. The graphic is returned so that a caller can change
// what is not a parameter here: the raycast flag or the corner radius.
ShapeGraphic* Shape(GameObject* go, ShapeGraphic::Shape shape, const Color& fill, float border = 0,
                    const Color& borderColor = Color::white) {
    auto* graphic = go->AddComponent<ShapeGraphic>();
    graphic->SetShape(shape);
    graphic->SetColor(fill);
    graphic->SetBorderWidth(border);
    graphic->SetBorderColor(borderColor);
    graphic->raycastTarget = false;
    return graphic;
}

// A faint grey bar for the ball's cross. It ignores raycasts, so it does not stand between the
// finger and the pad below.
GameObject* Line(const char* name, engine::Transform* parent, Vector2 size) {
    GameObject* go = CreateUIObject(name, parent, size);
    auto* image = go->AddComponent<Image>();
    image->SetColor(Color(0.2f, 0.2f, 0.2f, 0.35f));
    image->raycastTarget = false;
    return go;
}

// The ball picture is 520 across, so the marker's 260 limit is its rim; the joystick reaches 0.65
// of that (the cyan ring).
GameObject* BuildPointOperate() {
    constexpr float kBall = 520;
    GameObject* root = CreateUIObject("PointOperate");
    StretchToParent(RectOf(root));
    auto* window = root->AddComponent<PointOperate>();
    window->cg = root->AddComponent<CanvasGroup>();

    GameObject* bg = CreateStretchedUIObject("Bg", root->transform());
    auto* dim = bg->AddComponent<Image>();
    dim->SetColor(Color(0, 0, 0, 0.55f));
    auto* pad = bg->AddComponent<PointBGCtl>();
    // The pad on the background works for the window on the root, so it is given the window as
    // well as the image that dims the screen.
    pad->pointOperate = window;
    pad->Bg = dim;

    GameObject* ball = CreateUIObject("Ball", bg->transform(), {kBall, kBall});
    Shape(ball, ShapeGraphic::Shape::Disc, kIvory, 6, TableLook::Hex(0xB9B3A2));
    Line("CrossH", ball->transform(), {kBall - 40, 3});
    Line("CrossV", ball->transform(), {3, kBall - 40});
    // This is a width, not a radius: 520 x 0.65 = 338, so the ring lies 169 from the centre, which
    // is 0.65 of the ball's 260.
    const float reach = kBall * PointOperate::kMaxPoint;
    GameObject* ring = CreateUIObject("Reach", ball->transform(), {reach, reach});
    Shape(ring, ShapeGraphic::Shape::Ring, Color(kCyan.r, kCyan.g, kCyan.b, 0.6f), 3);
    // A child of the ball, so its position is relative to the ball and not to the screen. It is
    // made after the cross and the ring to be drawn over them.
    GameObject* marker = CreateUIObject("RedPoint", ball->transform(), {64, 64});
    Shape(marker, ShapeGraphic::Shape::Disc, kRed, 4, Color::white);
    window->rect_sprite = RectOf(ball);
    window->rect_redPoint = RectOf(marker);

    // The height is 260 + 120 = 380 from the middle, so the button, 120 high, keeps its lower edge
    // 60 above the ball's rim.
    Button* close = CreateButton("btnClose", bg->transform(), {180, 120}, {200, kBall / 2 + 120}, kRed,
                                 LocalText("Close"), 44);
    // The tree is a template, so its wiring is made here with persistent listeners between parts
    // of the same tree.
    close->onClick.AddPersistentListener(window, &PointOperate::OnBtn_Close);
    root->SetActive(false);
    return root;
}

GameObject* BuildAimingPoint() {
    GameObject* root = CreateUIObject("AimingPoint", nullptr, {260, 260});
    // The root has to catch the finger for the joystick, hence the raycast flag that Shape had
    // cleared. The handle, the dot and the lock keep it cleared and let presses through to the
    // root.
    Shape(root, ShapeGraphic::Shape::Disc, kNavy, 8, kBorder)->raycastTarget = true;
    GameObject* handle = CreateUIObject("Handle", root->transform(), {120, 120});
    Shape(handle, ShapeGraphic::Shape::Disc, kIvory, 6, kGold);
    GameObject* dot = CreateUIObject("Dot", handle->transform(), {30, 30});
    Shape(dot, ShapeGraphic::Shape::Disc, kRed);
    // The lock: a shade over the stick and a padlock (its shackle a ring behind the body).
    GameObject* lock = CreateUIObject("Lock", root->transform(), {260, 260});
    Shape(lock, ShapeGraphic::Shape::Disc, Color(0, 0, 0, 0.55f));
    // The ring spans -10 to 54 in height and the body -55 to 11, so the body, made later, hides
    // the lowest 21 units and leaves an arch showing.
    GameObject* shackle = CreateUIObject("Shackle", lock->transform(), {64, 64}, {0, 22});
    Shape(shackle, ShapeGraphic::Shape::Ring, kGold, 12);
    GameObject* body = CreateUIObject("Body", lock->transform(), {90, 66}, {0, -22});
    Shape(body, ShapeGraphic::Shape::RoundedRect, kGold)->SetCornerRadius(10);

    auto* joystick = root->AddComponent<engine::kit::Joystick>();
    joystick->handle = RectOf(handle);
    joystick->radius = 100;
    auto* aiming = root->AddComponent<AimingPointCtl>();
    // The aiming control and the lock control share the one joystick: the first follows its
    // events, the second also gets the lock picture.
    aiming->joystick = joystick;
    auto* unlock = root->AddComponent<UIOpenCtl_AimingPoint>();
    unlock->joystick = joystick;
    unlock->lockImg = lock;
    // The three events cover one whole gesture, from start through each move to the end;
    // AimingPointCtl needs all of them wired to see it complete.
    joystick->onMoveStart.AddPersistentListener(aiming, &AimingPointCtl::OnStickStart);
    joystick->onMove.AddPersistentListener(aiming, &AimingPointCtl::OnStickMove);
    joystick->onMoveEnd.AddPersistentListener(aiming, &AimingPointCtl::OnStickUp);
    return root;
}

// A thumbwheel standing on its edge: rubbed sideways, its ridges run across it.
GameObject* BuildRoller() {
    constexpr Vector2 kSize{120, 360};
    GameObject* root = CreateUIObject("RollerCtl", nullptr, kSize);
    Shape(root, ShapeGraphic::Shape::RoundedRect, kNavy, 4, kBorder)->raycastTarget = true;
    GameObject* strip = CreateUIObject("Line", root->transform(), {kSize.x - 30, kSize.y - 40});
    auto* ridges = strip->AddComponent<RawImage>();
    ridges->SetTexture(TouchLooks::Ridges("RollerRidges", 256, 64));
    // Half the texture's width is shown, so 4 of its 8 ridges spread over the strip's 90 units,
    // about 22 each. The size of this window sets how wide the ridges look; moving it sideways
    // makes them run.
    ridges->SetUvRect({0, 0, 0.5f, 1});
    ridges->raycastTarget = false;
    // The bars sit at 168 and -168. Being 10 high, each starts at 163, just clear of the strip,
    // which ends at 160, and stops 7 short of the root's edge.
    for (float y : {kSize.y / 2 - 12, -kSize.y / 2 + 12}) {
        GameObject* edge =
            CreateUIObject(y > 0 ? "EdgeTop" : "EdgeBottom", root->transform(), {kSize.x - 20, 10}, {0, y});
        Shape(edge, ShapeGraphic::Shape::RoundedRect, kCyan)->SetCornerRadius(5);
    }
    // The drag reader sits on the root because that is where the raycast graphic is and it gets
    // presses through the pointer interfaces. Its callbacks are not set here; the roller control
    // is only given the reader and the strip.
    auto* drag = root->AddComponent<TouchDrag>();
    auto* roller = root->AddComponent<RollerCtl>();
    roller->touchDrag = drag;
    roller->lineRect = ridges;
    return root;
}

// A short cyan burst; it goes by itself.
GameObject* BuildClickEffect() {
    GameObject* root = GameObject::Create("ParticleEffect_10013");
    auto* particles = root->AddComponent<engine::ParticleSystem>();
    particles->main.duration = 0.3f;
    particles->main.loop = false;
    particles->main.startLifetime = 0.35f;
    // A particle travels about 5 x 0.35 = 1.75 units before its life ends.
    particles->main.startSpeed = 5;
    particles->main.startSize = 0.35f;
    particles->main.startColor = kCyan;
    particles->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Nothing is emitted over time; the particles come from the burst alone, and with looping off
    // it is not started again.
    particles->emission.rateOverTime = 0;
    particles->emission.SetBursts({{0, 14, 1, 0.01f}});
    particles->shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    particles->shape.radius = 0.4f;
    // The delay must outlast the particles' 0.35 lifetime, or the burst would be cut off in the
    // air.
    root->AddComponent<DestorySelf>()->delay = 1;
    return root;
}

}  // namespace

// Hands over the builder functions without calling them, so no tree is made here. A path must be
// registered before it is asked for. The click effect's path belongs to TargetClick, which is why
// it is not among the touch template paths.
void RegisterTouchTemplates() {
    engine::Templates::Register(TouchTemplatePaths::PointOperate, BuildPointOperate);
    engine::Templates::Register(TouchTemplatePaths::AimingPoint, BuildAimingPoint);
    engine::Templates::Register(TouchTemplatePaths::Roller, BuildRoller);
    engine::Templates::Register(TargetClick::kClickEffect, BuildClickEffect);
}
