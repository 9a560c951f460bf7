/*
 * Builds the HUD's drawn widgets from a few layers. AddShape is the base for buttons, coins and
 * icons, while Panel and Label start from UITheme, and Label adds the outline. Shade derives
 * border colours from the fill, so a caller picks a single colour per widget. Nothing here keeps
 * state; each builder returns what it made for further adjustment.
 */
#include "hud/HudLook.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Shadow.h"
#include "ui/ClickScaleCtl.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace HudLook {

// The theme's corner radius is set whatever the kind. A caller that needs square corners resets it
// on the returned shape, as the full-screen overlays in HudScene do.
ui::ShapeGraphic* AddShape(GameObject* go, Kind kind, const Color& fill, float borderWidth,
                           const Color& borderColor) {
    auto* shape = go->AddComponent<ui::ShapeGraphic>();
    shape->SetShape(kind);
    shape->SetColor(fill);
    shape->SetCornerRadius(UITheme::kCornerRadius);
    shape->SetBorderWidth(borderWidth);
    shape->SetBorderColor(borderColor);
    return shape;
}

GameObject* Panel(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                  const Color& fill) {
    return UITheme::Panel(name, parent, size, position, fill)->gameObject();
}

ui::Text* Label(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                const std::string& content, int fontSize, const Color& color) {
    ui::Text* text = UITheme::Label(name, parent, size, position, content, fontSize, color);
    auto* outline = text->gameObject()->AddComponent<ui::Outline>();
    outline->SetEffectColor(kTextOutline);
    outline->SetEffectDistance({2.5f, -2.5f});
    return text;
}

ui::Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 position,
                       const Color& fill, const std::string& label, int fontSize, bool round) {
    GameObject* go = ui::CreateUIObject(name, parent, size, position);
    // The border is the fill moved 45% of the way to white: a channel of 0.4 becomes 0.4 + 0.6 *
    // 0.45 = 0.67.
    ui::ShapeGraphic* face =
        AddShape(go, round ? Kind::Disc : Kind::RoundedRect, fill, UITheme::kBorder, Shade(fill, 1.45f));
    auto* button = go->AddComponent<ui::Button>();
    button->targetGraphic = face;
    go->AddComponent<ClickScaleCtl>()->selectable = button;
    // An empty label creates no text child at all, which leaves room for callers that add their
    // own.
    if (!label.empty()) {
        ui::Text* text = Label("Text", go->transform(), size, {}, label, fontSize);
        // Stretching ties the label to the button's rectangle, so it follows when the button is
        // resized later.
        ui::StretchToParent(ui::RectOf(text->gameObject()));
    }
    return button;
}

GameObject* Coin(const std::string& name, engine::Transform* parent, float size, Vector2 position) {
    GameObject* go = ui::CreateUIObject(name, parent, {size, size}, position);
    // The rim is 12% of the size but at least 3: a coin of 50 gets 6, one of 20 gets 3 instead of
    // 2.4. Taps are switched off so that a coin on a button does not swallow the press.
    AddShape(go, Kind::Disc, UITheme::Gold, std::max(3.0f, size * 0.12f), UITheme::GoldDark)->raycastTarget =
        false;
    GameObject* ring = ui::CreateUIObject("Ring", go->transform(), {size * 0.56f, size * 0.56f}, {});
    AddShape(ring, Kind::Ring, UITheme::GoldDark, std::max(2.0f, size * 0.05f))->raycastTarget = false;
    return go;
}

GameObject* Icon(const std::string& name, engine::Transform* parent, Kind kind, const Color& color,
                 Vector2 size, Vector2 position) {
    GameObject* go = ui::CreateUIObject(name, parent, size, position);
    // The rim follows the shorter side: a 100 x 60 disc gets 4.2, a 40 x 40 one the minimum of 3.
    // Other kinds get no rim, so the border colour passed below has no width to show in.
    const float rim = kind == Kind::Disc ? std::max(3.0f, std::min(size.x, size.y) * 0.07f) : 0;
    AddShape(go, kind, color, rim, Shade(color, 0.55f))->raycastTarget = false;
    return go;
}

void Anchor(GameObject* go, Vector2 anchor, Vector2 size, Vector2 position) {
    // Both anchors and the pivot share one point, so the position is an offset from that point:
    // anchor {1, 1} with position {-20, -20} sets the top right corner 20 inside the parent's.
    ui::RectOf(go)->SetAnchorsAndSize(anchor, anchor, anchor, size, position);
}

Color Shade(const Color& color, float factor) {
    auto channel = [factor](float c) {
        // From 1 upwards the channel moves towards white by factor - 1, below 1 it is scaled
        // towards black: 0.2 gives 0.6 at 1.5 and 0.1 at 0.5. At 2 and above, every colour ends up
        // white.
        return factor >= 1 ? std::min(1.0f, c + (1 - c) * (factor - 1)) : c * factor;
    };
    return {channel(color.r), channel(color.g), channel(color.b), color.a};
}

}  // namespace HudLook
