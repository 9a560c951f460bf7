#include "stages/templates/StageArt.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "ui/UITheme.h"

using engine::GameObject;
using engine::ui::ShapeGraphic;

namespace {

constexpr int kLamps = 4;
constexpr int kOpened = 5;

ShapeGraphic* Part(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                   engine::Vector2 position, ShapeGraphic::Shape shape, const engine::Color& color) {
    GameObject* go = engine::ui::CreateUIObject(name, parent, size, position);
    auto* graphic = go->AddComponent<ShapeGraphic>();
    graphic->SetShape(shape);
    graphic->SetColor(color);
    graphic->raycastTarget = false;
    return graphic;
}

std::shared_ptr<engine::AnimatorController> Lamps() {
    auto controller = std::make_shared<engine::AnimatorController>("ShowBox");
    controller->AddParameter("Stage", engine::AnimatorControllerParameterType::Int);
    controller->AddParameter("Trigger", engine::AnimatorControllerParameterType::Trigger);
    controller->AddState("Idle");
    for (int stage = 0; stage <= kOpened; ++stage) {
        const std::string state = "Stage" + std::to_string(stage);
        controller->AddState(state).OnEnter([stage](engine::Animator& animator) {
            for (int i = 0; i < kLamps; ++i) {
                if (engine::Transform* lamp =
                        animator.transform()->Find("Lamps/Lamp" + std::to_string(i + 1)))
                    lamp->GetComponent<ShapeGraphic>()->SetColor(i < stage ? UITheme::Gold : UITheme::Grey);
            }
            if (engine::Transform* glow = animator.transform()->Find("Glow"))
                glow->gameObject()->SetActive(stage >= kLamps);
        });
        controller->AddAnyStateTransition(state).If("Trigger").Equals("Stage", stage);
    }
    controller->SetDefaultState("Idle");
    return controller;
}

}  // namespace

namespace StageArt {

void Chest(engine::Transform* parent, engine::Vector2 size, engine::Vector2 position) {
    ShapeGraphic* chest =
        Part("Chest", parent, size, position, ShapeGraphic::Shape::RoundedRect, {0.75f, 0.6f, 0.15f, 1});
    chest->SetBorderWidth(size.y / 20);
    chest->SetBorderColor(UITheme::Gold);
    const float band = size.y * 0.14f;
    Part("Band", chest->transform(), {size.x, band}, {0, size.y / 12}, ShapeGraphic::Shape::RoundedRect,
         UITheme::Gold)
        ->SetCornerRadius(0);
    const float lock = size.y * 0.23f;
    Part("Lock", chest->transform(), {lock, lock}, {0, size.y / 60}, ShapeGraphic::Shape::Disc,
         UITheme::GoldDark);
}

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
