/*
 * Draws a building from three flat shapes under an image host and recolours it later. Draw names
 * the shapes "Roof", "Block" and "Door", and Paint finds the first two again by those names, so a
 * renamed shape would silently keep its old colour. All measures except the block's border width
 * are fractions of the host's size, so the same drawing fits a small map view and a large window.
 */
#include "map/buildings/BuildingArt.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "map/templates/MapArt.h"
#include "ui/UITheme.h"

using engine::ui::ShapeGraphic;

namespace BuildingArt {

namespace {

ShapeGraphic* Part(const char* name, engine::Transform* parent, ShapeGraphic::Shape shape,
                   engine::Vector2 size, engine::Vector2 at, const engine::Color& color) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent, size, at);
    auto* graphic = go->AddComponent<ShapeGraphic>();
    graphic->SetShape(shape);
    graphic->SetColor(color);
    graphic->raycastTarget = false;
    return graphic;
}

// Keeps 65 % of each colour channel, so a roof stays in the hue of its body.
engine::Color Darker(const engine::Color& c) {
    return engine::Color::Lerp(c, engine::Color::black, 0.35f);
}

}  // namespace

engine::ui::Image* Draw(const char* name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position, bool locked) {
    engine::ui::Image* host = MapArt::ArtHost(name, parent, size, position);
    const engine::Color body = locked ? UITheme::Grey : UITheme::PaletteOf(1);
    const float w = size.x, h = size.y;
    // For a host of 230 x 230 the roof spans y -32.2 to 110.4 and the block -110.4 to 18.4, so the
    // two overlap and leave no gap.
    Part("Roof", host->transform(), ShapeGraphic::Shape::Rhombus, {w * 0.95f, h * 0.62f}, {0, h * 0.17f},
         Darker(body));
    ShapeGraphic* block = Part("Block", host->transform(), ShapeGraphic::Shape::RoundedRect,
                               {w * 0.8f, h * 0.56f}, {0, -h * 0.2f}, body);
    block->SetCornerRadius(w * 0.08f);
    block->SetBorderWidth(5);
    block->SetBorderColor(locked ? engine::Color{0.4f, 0.43f, 0.5f, 1} : engine::Color::white);
    ShapeGraphic* door =
        Part("Door", host->transform(), ShapeGraphic::Shape::RoundedRect, {w * 0.2f, h * 0.26f},
             {0, -h * 0.35f}, locked ? engine::Color{0.3f, 0.32f, 0.38f, 1} : UITheme::NavyDeep);
    door->SetCornerRadius(w * 0.06f);
    return host;
}

void Paint(engine::ui::Image* host, int id) {
    if (!host) return;
    // The door and the block's border keep the colours Draw gave them.
    const engine::Color body = UITheme::PaletteOf(id + 3);
    if (auto* t = host->transform()->Find("Block"))
        if (auto* shape = t->GetComponent<ShapeGraphic>()) shape->SetColor(body);
    if (auto* t = host->transform()->Find("Roof"))
        if (auto* shape = t->GetComponent<ShapeGraphic>()) shape->SetColor(Darker(body));
}

}  // namespace BuildingArt
