/*
 * Draws the stage windows' shared art from plain shapes, without picture files. Sizes are derived
 * from the space given, so the same code serves small and large places. The reward box and its
 * animator are bound by child names: RewardBox creates the lamps and the glow, and the states
 * built in Lamps find them again by path when they are entered.
 */
#include "stages/templates/StageArt.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "table/templates/TableLook.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::ui::ShapeGraphic;

namespace {

// A box has six display states, 0 to kOpened. The opened state lies one above the lamp count, so
// it lights the four lamps just as stage 4 does.
constexpr int kLamps = 4;
constexpr int kOpened = 5;

// The playing area inside the cushions (half length along x, half width along z), the rails' width
// and the pockets' drawn radius, in table units.
constexpr float kHalfLength = 14.69f;
constexpr float kHalfWidth = 7.18f;
constexpr float kRail = 1.2f;
constexpr float kPocketRadius = 0.95f;

// The common maker of drawn parts. Turning raycastTarget off lets taps pass through to whatever
// lies behind the drawing.
ShapeGraphic* Part(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                   engine::Vector2 position, ShapeGraphic::Shape shape, const engine::Color& color) {
    GameObject* go = engine::ui::CreateUIObject(name, parent, size, position);
    auto* graphic = go->AddComponent<ShapeGraphic>();
    graphic->SetShape(shape);
    graphic->SetColor(color);
    graphic->raycastTarget = false;
    return graphic;
}

// Makes a controller with one state per stage, whose enter action recolours the box. At stage 2,
// lamps 1 and 2 turn gold, 3 and 4 grey, and the glow is off; at stage 5 the four lamps are gold
// and the glow is on.
std::shared_ptr<engine::AnimatorController> Lamps() {
    auto controller = std::make_shared<engine::AnimatorController>("ShowBox");
    controller->AddParameter("Stage", engine::AnimatorControllerParameterType::Int);
    controller->AddParameter("Trigger", engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("Idle");
    for (int stage = 0; stage <= kOpened; ++stage) {
        const std::string state = "Stage" + std::to_string(stage);
        controller->AddState(state).OnEnter([stage](engine::Animator& animator) {
            for (int i = 0; i < kLamps; ++i) {
                // Lamps are numbered from 1 in their names but from 0 in the loop. A lamp that is
                // not found is skipped, so renaming one in RewardBox would leave it grey without
                // an error.
                if (engine::Transform* lamp =
                        animator.transform()->Find("Lamps/Lamp" + std::to_string(i + 1)))
                    lamp->GetComponent<ShapeGraphic>()->SetColor(i < stage ? UITheme::Gold : UITheme::Grey);
            }
            if (engine::Transform* glow = animator.transform()->Find("Glow"))
                glow->gameObject()->SetActive(stage >= kLamps);
        });
        // Both conditions must hold, so changing "Stage" alone does not alter the box. Set the
        // number first and then fire the trigger.
        controller->AddAnyStateTransition(state).If("Trigger").Equals("Stage", stage);
    }
    controller->SetDefaultState("Idle");
    return controller;
}

}  // namespace

namespace StageArt {

// The measures follow the height: at 120 the border is 6, the band 16.8 high and 10 above the
// centre, and the lock 27.6 across.
void Chest(engine::Transform* parent, engine::Vector2 size, engine::Vector2 position) {
    ShapeGraphic* chest =
        Part("Chest", parent, size, position, ShapeGraphic::Shape::RoundedRect, {0.75f, 0.6f, 0.15f, 1});
    chest->SetBorderWidth(size.y / 20);
    chest->SetBorderColor(UITheme::Gold);
    const float band = size.y * 0.14f;
    // The corner radius is set to 0 so that the band runs square to both sides of the chest.
    Part("Band", chest->transform(), {size.x, band}, {0, size.y / 12}, ShapeGraphic::Shape::RoundedRect,
         UITheme::Gold)
        ->SetCornerRadius(0);
    const float lock = size.y * 0.23f;
    Part("Lock", chest->transform(), {lock, lock}, {0, size.y / 60}, ShapeGraphic::Shape::Disc,
         UITheme::GoldDark);
}

TableSketch DrawTable(engine::Transform* parent, std::optional<BagType> highlighted) {
    // The parent must already have its size, since the whole sketch is scaled from this rectangle.
    const engine::Vector2 room = engine::ui::RectOf(parent->gameObject())->rect().size();
    TableSketch sketch;
    // Rails included, the table takes 16.76 by 31.78 units, and the tighter direction decides. In
    // a room of 400 by 640 the ratios are about 23.9 and 20.1, so the scale is 20.1 and space is
    // left at the sides.
    sketch.scale = std::min(room.x / (2 * (kHalfWidth + kRail)), room.y / (2 * (kHalfLength + kRail)));
    const float k = sketch.scale;
    const engine::Vector2 cloth{2 * kHalfWidth * k, 2 * kHalfLength * k};
    // The rail width is added twice per direction, once for either side. The rails are created
    // before the cloth, which then covers their middle.
    Part("Rails", parent, cloth + engine::Vector2(2, 2) * (kRail * k), {}, ShapeGraphic::Shape::RoundedRect,
         TableLook::Hex(0x6B3E1E))
        ->SetCornerRadius(kRail * k);
    Part("Cloth", parent, cloth, {}, ShapeGraphic::Shape::RoundedRect, TableLook::Hex(0x0E6B3A))
        ->SetCornerRadius(0);
    // In BagType order: left top, top, right top, left bottom, bottom, right bottom.
    const float pockets[6][2] = {{-kHalfLength, kHalfWidth},  {0, kHalfWidth},  {kHalfLength, kHalfWidth},
                                 {-kHalfLength, -kHalfWidth}, {0, -kHalfWidth}, {kHalfLength, -kHalfWidth}};
    for (int i = 0; i < 6; ++i) {
        // The array position is compared with the enum's value, so the table above must keep
        // BagType's order.
        const bool lit = highlighted && static_cast<int>(*highlighted) == i;
        // A highlighted pocket is drawn larger, so that it reads in a small sketch.
        const float radius = kPocketRadius * (lit ? 3.0f : 1.0f);
        // At turns the table by a quarter: pocket 0 at (-14.69, 7.18) lands at (-7.18k, -14.69k),
        // the lower left of the upright sketch. The names in the order above refer to the table
        // before this turn.
        Part("Pocket" + std::to_string(i), parent, engine::Vector2::one * (2 * radius * k),
             sketch.At(pockets[i][0], pockets[i][1]), ShapeGraphic::Shape::Disc,
             lit ? UITheme::Gold : TableLook::Hex(0x080808));
    }
    return sketch;
}

void DrawBall(engine::Transform* parent, int number) {
    auto* disc = UITheme::Shape("Ball" + std::to_string(number), parent, ShapeGraphic::Shape::Disc,
                                TableLook::BallColor(number));
    disc->raycastTarget = false;
    // Numbers 9 to 15 get the white rim. It is 15% of the parent's height, 15 units at 100, but at
    // least 1.5 so that it remains visible on balls less than 10 high.
    if (number >= 9 && number <= 15) {
        const float size = engine::ui::RectOf(parent->gameObject())->rect().height;
        disc->SetBorderWidth(std::max(1.5f, size * 0.15f));
        disc->SetBorderColor(engine::Color::white);
    }
}

// The glow is created before the chest so that it lies behind it. It starts hidden and the lamps
// grey because the Idle state has no enter action to set them. The names Glow, Lamps and Lamp1 to
// Lamp4 are the paths the animator searches.
engine::Animator* RewardBox(engine::Transform* parent, engine::Vector2 position) {
    GameObject* box = engine::ui::CreateUIObject("ShowBox", parent, {170, 190}, position);
    GameObject* glow = engine::ui::CreateUIObject("Glow", box->transform(), {200, 200}, {0, 20});
    UITheme::Shape("Halo", glow->transform(), ShapeGraphic::Shape::Disc, {1, 0.85f, 0.3f, 0.3f});
    glow->SetActive(false);
    Chest(box->transform(), {150, 120}, {0, 20});
    GameObject* lamps = engine::ui::CreateUIObject("Lamps", box->transform(), {170, 30}, {0, -70});
    for (int i = 0; i < kLamps; ++i)
        Part("Lamp" + std::to_string(i + 1), lamps->transform(), {28, 28},
             {(static_cast<float>(i) - 1.5f) * 38, 0}, ShapeGraphic::Shape::Disc, UITheme::Grey);
    auto* animator = box->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(Lamps());
    return animator;
}

}  // namespace StageArt
