#include "hud/HudLook.h"

#include <algorithm>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Shadow.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace HudLook {

ui::Shape* AddShape(GameObject* go, ui::Shape::Kind kind, const Color& fill, float borderWidth,
                    const Color& borderColor) {
    auto* shape = go->AddComponent<ui::Shape>();
    shape->SetKind(kind);
    shape->SetColor(fill);
    shape->SetCornerRadius(kCorner);
    shape->SetBorderWidth(borderWidth);
    shape->SetBorderColor(borderColor);
    return shape;
}

GameObject* Panel(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                  const Color& fill) {
    GameObject* go = ui::CreateUIObject(name, parent, size, position);
    AddShape(go, ui::Shape::Kind::RoundedRect, fill, kBorder, kNavyBorder);
    return go;
}

void AddOutline(ui::Text* text) {
    auto* outline = text->gameObject()->AddComponent<ui::Outline>();
    outline->SetEffectColor(kTextOutline);
    outline->SetEffectDistance({2.5f, -2.5f});
}

ui::Text* Label(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                const std::string& content, int fontSize, const Color& color) {
    GameObject* go = ui::CreateUIObject(name, parent, size, position);
    auto* text = go->AddComponent<ui::Text>();
    text->SetText(content);
    text->SetFontSize(fontSize);
    text->SetAlignment(ui::TextAnchor::MiddleCenter);
    text->SetColor(color);
    text->raycastTarget = false;
    AddOutline(text);
    return text;
}

ui::Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                       const Color& fill, const std::string& label, int fontSize, bool round) {
    GameObject* go = ui::CreateUIObject(name, parent, size, position);
    ui::Shape* face = AddShape(go, round ? ui::Shape::Kind::Disc : ui::Shape::Kind::RoundedRect, fill,
                               kBorder, Shade(fill, 1.45f));
    auto* button = go->AddComponent<ui::Button>();
    button->targetGraphic = face;
    go->AddComponent<ClickScale>();
    if (!label.empty()) {
        ui::Text* text = Label("Text", go->transform(), size, {}, label, fontSize);
        ui::StretchToParent(ui::RectOf(text->gameObject()));
    }
    return button;
}

GameObject* Coin(const std::string& name, engine::Transform* parent, float size, Vector2 position) {
    GameObject* go = ui::CreateUIObject(name, parent, {size, size}, position);
    AddShape(go, ui::Shape::Kind::Disc, kGold, std::max(3.0f, size * 0.12f), kDarkGold)->raycastTarget =
        false;
    // The coin's inner ring.
    GameObject* ring = ui::CreateUIObject("Ring", go->transform(), {size * 0.56f, size * 0.56f}, {});
    AddShape(ring, ui::Shape::Kind::Disc, Shade(kGold, 1.12f), std::max(2.0f, size * 0.05f), kDarkGold)
        ->raycastTarget = false;
    return go;
}

GameObject* Icon(const std::string& name, engine::Transform* parent, ui::Shape::Kind kind, const Color& color,
                 Vector2 size, Vector2 position) {
    GameObject* go = ui::CreateUIObject(name, parent, size, position);
    AddShape(go, kind, color, std::max(3.0f, std::min(size.x, size.y) * 0.07f), Shade(color, 0.55f))
        ->raycastTarget = false;
    return go;
}

void Anchor(GameObject* go, Vector2 anchor, Vector2 size, Vector2 position) {
    ui::RectOf(go)->SetAnchorsAndSize(anchor, anchor, anchor, size, position);
}

Color Shade(const Color& color, float factor) {
    auto channel = [factor](float c) {
        return factor >= 1 ? std::min(1.0f, c + (1 - c) * (factor - 1)) : c * factor;
    };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

}  // namespace HudLook

void ClickScale::OnPointerDown(ui::PointerEventData&) {
    engine::Tweens::KillTarget(transform());
    engine::TweenScale(transform(), kPressedScale, kTime);
}

void ClickScale::OnPointerUp(ui::PointerEventData&) {
    engine::Tweens::KillTarget(transform());
    engine::TweenScale(transform(), 1, kTime);
}

void ClickScale::OnDisable() {
    engine::Tweens::KillTarget(transform());
    transform()->SetLocalScale(engine::Vector3::one);
}
