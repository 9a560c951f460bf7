/*
 * Builds small pieces of map art in code: transparent image hosts, centred rows, done marks, stars
 * and a backdrop. Each builder creates a UI object under the given parent, sets its components and
 * returns the object or its image for the caller to adjust. Nothing is kept between calls except
 * the fixed table of ball colours.
 */
#include "map/templates/MapArt.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "ui/UITheme.h"

namespace MapArt {

using engine::ui::ShapeGraphic;

engine::Color BallColor(int number) {
    static const std::array<engine::Color, 8> colors = {
        engine::Color{0.96f, 0.78f, 0.10f, 1}, engine::Color{0.13f, 0.35f, 0.85f, 1},
        engine::Color{0.86f, 0.16f, 0.16f, 1}, engine::Color{0.45f, 0.20f, 0.68f, 1},
        engine::Color{0.97f, 0.50f, 0.10f, 1}, engine::Color{0.10f, 0.60f, 0.30f, 1},
        engine::Color{0.55f, 0.12f, 0.18f, 1}, engine::Color{0.08f, 0.08f, 0.10f, 1}};
    // Colours repeat every eight numbers, so 9 gets the colour of 1. In C++ the remainder of a
    // negative number is negative, so 8 is added before the second remainder: number 0 gives -1,
    // then 7, the last colour, and the index stays inside the table.
    const int n = ((number - 1) % 8 + 8) % 8;
    return colors[static_cast<size_t>(n)];
}

engine::ui::Image* ArtHost(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                           engine::Vector2 position, bool raycast) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent, size, position);
    auto* image = go->AddComponent<engine::ui::Image>();
    // An alpha of 0 keeps the plain white image from showing before the caller gives it something
    // to draw.
    image->SetColor({1, 1, 1, 0});
    image->raycastTarget = raycast;
    return image;
}

engine::GameObject* Row(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position, float spacing) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent, size, position);
    auto* row = go->AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = spacing;
    // With control and expansion off, children keep the sizes they were made with, and the layout
    // just places them around the middle with the given spacing.
    row->childControlWidth = row->childControlHeight = false;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
    return go;
}

// The bars scale with size while the border stays 4 wide. At size 100 the short bar is 30 by 12 at
// (-14, -4) and the long one 50 by 12 at (8, 4); their opposite turns bring them together near the
// bottom as a tick.
engine::GameObject* DoneMark(const std::string& name, engine::Transform* parent, float size,
                             engine::Vector2 position) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent, {size, size}, position);
    auto* disc = UITheme::Shape("Disc", go->transform(), ShapeGraphic::Shape::Disc, UITheme::ButtonGreen);
    disc->SetBorderWidth(4);
    disc->SetBorderColor(engine::Color::white);
    // The tick: a short and a long bar.
    auto bar = [&](const char* barName, engine::Vector2 at, engine::Vector2 barSize, float angle) {
        engine::GameObject* b = engine::ui::CreateUIObject(barName, go->transform(), barSize, at);
        b->transform()->SetLocalEulerAngles({0, 0, angle});
        auto* shape = b->AddComponent<ShapeGraphic>();
        shape->SetColor(engine::Color::white);
        // Half the bar's height rounds its ends fully: a bar 12 high gets a radius of 6.
        shape->SetCornerRadius(barSize.y / 2);
        shape->raycastTarget = false;
    };
    bar("Short", {-size * 0.14f, -size * 0.04f}, {size * 0.30f, size * 0.12f}, -45);
    bar("Long", {size * 0.08f, size * 0.04f}, {size * 0.50f, size * 0.12f}, 50);
    return go;
}

engine::GameObject* Star(const std::string& name, engine::Transform* parent, float size,
                         engine::Vector2 position, const engine::Color& color) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent, {size, size}, position);
    auto* star = go->AddComponent<ShapeGraphic>();
    star->SetShape(ShapeGraphic::Shape::Star);
    star->SetColor(color);
    // A star is decoration, so it must not catch taps meant for what lies beneath it.
    star->raycastTarget = false;
    return go;
}

engine::GameObject* Backdrop(engine::Transform* parent) {
    // Stretched with its parent, which is why it takes no size or position.
    engine::GameObject* go = engine::ui::CreateStretchedUIObject("Backdrop", parent);
    go->AddComponent<engine::ui::Image>()->SetColor(UITheme::Backdrop);
    return go;
}

}  // namespace MapArt
