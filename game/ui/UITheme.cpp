/*
 * Builds themed UI elements in code. Panel, Label, Button and Shape each create a game object
 * under the given parent, add and style its components, and return the component that the caller
 * goes on with. Button starts from Panel and CloseButton from Button, so a change to Panel reaches
 * both, while later calls override single settings such as the corner radius. MakeWindowFrame
 * joins a backdrop and a Panel under one root.
 */
#include "ui/UITheme.h"

#include <array>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "ui/ClickScaleCtl.h"

namespace UITheme {
namespace {

constexpr std::array<std::uint32_t, 8> kPalette = {0x1D3557, 0x1F7A70, 0xB4532A, 0x5E3C99,
                                                   0xA4161A, 0x2B7A3B, 0x3D5A80, 0x7B2D5B};

// Moves each channel 35% of the way to white: 0.2 becomes 0.2 + 0.8 * 0.35 = 0.48.
engine::Color Lighter(const engine::Color& c) {
    return engine::Color::Lerp(c, engine::Color::white, 0.35f);
}

}  // namespace

engine::Color PaletteOf(int key) {
    // The cast to unsigned keeps the index in range for negative keys too. The multiplier leaves
    // remainder 1 when divided by 8, so the index equals the key modulo 8: key 9 gives entry 1 and
    // key -1 gives entry 7.
    const std::uint32_t rgb = kPalette[static_cast<std::uint32_t>(key) * 2654435761u % kPalette.size()];
    // Splits 0xRRGGBB into channels from 0 to 1: 0x1F7A70 gives 31/255, 122/255 and 112/255, with
    // full alpha.
    return {static_cast<float>(rgb >> 16 & 0xFF) / 255.0f, static_cast<float>(rgb >> 8 & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
}

engine::ui::ShapeGraphic* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                                engine::Vector2 position, const engine::Color& color) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent, size, position);
    auto* panel = go->AddComponent<engine::ui::ShapeGraphic>();
    panel->SetShape(engine::ui::ShapeGraphic::Shape::RoundedRect);
    panel->SetCornerRadius(kCornerRadius);
    panel->SetColor(color);
    panel->SetBorderWidth(kBorder);
    // The translucent default Navy takes the fixed PanelBorder; other colours derive the border
    // from themselves, so accent buttons get a matching rim.
    panel->SetBorderColor(color.a < 1 && color == Navy ? PanelBorder : Lighter(color));
    return panel;
}

engine::ui::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position, const std::string& content, int fontSize,
                        const engine::Color& color) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent, size, position);
    auto* text = go->AddComponent<engine::ui::Text>();
    text->SetText(content);
    text->SetFontSize(fontSize);
    text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
    text->SetColor(color);
    // Text lets taps through, so a label placed over a button doesn't block it.
    text->raycastTarget = false;
    return text;
}

engine::ui::Button* Button(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 position, const engine::Color& color, const std::string& label,
                           int fontSize) {
    engine::ui::ShapeGraphic* face = Panel(name, parent, size, position, color);
    // Replaces the radius set by Panel. Below a height of 96 it is half the height, which makes
    // the ends round (80 gives 40); from 96 up it is 36.
    face->SetCornerRadius(size.y / 2 < kCornerRadius * 2 ? size.y / 2 : kCornerRadius * 1.5f);
    engine::GameObject* go = face->gameObject();
    auto* button = go->AddComponent<engine::ui::Button>();
    button->targetGraphic = face;
    auto* scale = go->AddComponent<ClickScaleCtl>();
    scale->selectable = button;
    engine::ui::Text* text = engine::ui::AddLabel(go, label, fontSize);
    text->SetColor(engine::Color::white);
    text->SetFontStyle(engine::ui::FontStyle::Bold);
    return button;
}

engine::ui::ShapeGraphic* Shape(const std::string& name, engine::Transform* parent,
                                engine::ui::ShapeGraphic::Shape shape, const engine::Color& color,
                                float inset) {
    engine::GameObject* go = engine::ui::CreateStretchedUIObject(name, parent);
    // Insets move the lower left corner in and the upper right corner back, so the maximum is
    // negative: inset 10 in a 200 x 100 parent leaves 180 x 80.
    if (inset != 0) {
        auto* rect = engine::ui::RectOf(go);
        rect->SetOffsetMin({inset, inset});
        rect->SetOffsetMax({-inset, -inset});
    }
    auto* graphic = go->AddComponent<engine::ui::ShapeGraphic>();
    graphic->SetShape(shape);
    graphic->SetColor(color);
    graphic->raycastTarget = false;
    return graphic;
}

WindowFrame MakeWindowFrame(const std::string& name, engine::Vector2 size) {
    engine::GameObject* root = engine::ui::CreateUIObject(name);
    engine::ui::StretchToParent(engine::ui::RectOf(root));
    // The group sits on the root above both backdrop and panel, so one alpha fades them together.
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    engine::GameObject* backdrop = engine::ui::CreateStretchedUIObject("Backdrop", root->transform());
    backdrop->AddComponent<engine::ui::Image>()->SetColor(Backdrop);
    engine::ui::ShapeGraphic* panel = Panel("Panel", root->transform(), size, {});
    return {root, group, panel->transform(), size};
}

engine::ui::Button* CloseButton(engine::Transform* panel, engine::Vector2 panelSize) {
    const engine::Vector2 size{120, 120};
    // Distance of the button's centre from the panel's edges: 60 + 24 = 84, which leaves a gap of
    // 24. On a 1000 x 600 panel the centre lands at (416, 216).
    const float inset = size.x / 2 + 24;
    engine::ui::Button* button =
        Button("btnClose", panel, size, {panelSize.x / 2 - inset, panelSize.y / 2 - inset}, Red, "X", 56);
    // Button chose 36 for this height; half the side, 60, turns the square into a circle.
    button->GetComponent<engine::ui::ShapeGraphic>()->SetCornerRadius(size.x / 2);
    return button;
}

}  // namespace UITheme
