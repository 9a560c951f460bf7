/*
 * Builds the shared interface pieces as trees of engine objects, leaving the texts, pictures and
 * behaviour to the callers. Most pieces start from a named object with an image or text on it, and
 * what is returned is the part a caller goes on working with. That part is not always the
 * outermost one: Panel returns its inner fill and ScrollGrid its content, so moving the whole
 * piece means going up through the parents. No state is kept between calls.
 */
#include "shop/templates/ShopLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Mask.h"
#include "engine/ui/graphics/Shadow.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace ui = engine::ui;

namespace ShopLook {

namespace {

// Taken off on every side, so a panel of 1000 by 1560 has a fill of 992 by 1552.
constexpr float kBorder = 4;

// Returns the new image so that the caller can go on to change it, as Square does to turn off its
// taps.
ui::Image* Fill(GameObject* go, const Color& color) {
    auto* image = go->AddComponent<ui::Image>();
    image->SetColor(color);
    return image;
}

// A square of side at pos turned by angle degrees, taking no taps.
void Square(const std::string& name, engine::Transform* parent, float side, Vector2 pos, float angle,
            const Color& color) {
    GameObject* go = ui::CreateUIObject(name, parent, {side, side}, pos);
    Fill(go, color)->raycastTarget = false;
    go->transform()->SetLocalEulerAngles({0, 0, angle});
}

}  // namespace

// The name goes to the border and the fill is always called "Fill". Children added to the result
// are placed from the fill's centre, but anchoring or moving the panel must be done on the
// result's parent, or the fill would leave its border.
GameObject* Panel(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 pos,
                  const Color& fill) {
    GameObject* border = ui::CreateUIObject(name, parent, size, pos);
    Fill(border, kPanelBorder);
    GameObject* inner = ui::CreateStretchedUIObject("Fill", border->transform());
    // The fill is stretched, so its offsets are measured from the border's corners: positive at
    // the lower left and negative at the upper right both mean inwards.
    ui::RectOf(inner)->SetOffsetMin({kBorder, kBorder});
    ui::RectOf(inner)->SetOffsetMax({-kBorder, -kBorder});
    Fill(inner, fill);
    return inner;
}

// Unlike Label and Picture, this leaves the image's raycast setting alone, since the backdrop is
// there to catch taps.
GameObject* Backdrop(engine::Transform* parent, float alpha) {
    GameObject* backdrop = ui::CreateStretchedUIObject("Backdrop", parent);
    Fill(backdrop, {0, 0, 0, alpha});
    return backdrop;
}

ui::Text* Label(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 pos,
                const std::string& text, int fontSize, const Color& color, int alignment) {
    GameObject* go = ui::CreateUIObject(name, parent, size, pos);
    auto* label = go->AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    // A negative value, the header's default of -1, means centred. Any other value is cast
    // unchecked, so it must come from a TextAnchor.
    label->SetAlignment(alignment < 0 ? ui::TextAnchor::MiddleCenter
                                      : static_cast<ui::TextAnchor>(alignment));
    label->raycastTarget = false;
    return label;
}

ui::Button* Button(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 pos,
                   const Color& color, const std::string& label, int fontSize) {
    ui::Button* button = ui::CreateButton(name, parent, size, pos, color, label, fontSize);
    // The outline goes on the label's object, so CreateButton has to make a label even when the
    // text is empty.
    auto* text = button->GetComponentInChildren<ui::Text>();
    auto* outline = text->gameObject()->AddComponent<ui::Outline>();
    outline->SetEffectColor({0.05f, 0.07f, 0.12f, 0.85f});
    outline->SetEffectDistance({2, -2});
    return button;
}

ui::Image* Picture(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 pos) {
    GameObject* go = ui::CreateUIObject(name, parent, size, pos);
    auto* image = go->AddComponent<ui::Image>();
    image->raycastTarget = false;
    // A picture that does not match the box's proportions is fitted inside it and not stretched.
    image->SetPreserveAspect(true);
    return image;
}

// Each loop makes nine squares, at 0 to 80 degrees; a square looks the same again after 90, so
// going further would only repeat them. The corners reach 1.41 times the side, so the rim is about
// 1.16 times size across and the face about 0.9.
GameObject* Coin(const std::string& name, engine::Transform* parent, float size, Vector2 pos) {
    GameObject* coin = ui::CreateUIObject(name, parent, {size, size}, pos);
    // Squares turned in steps of 10 degrees make a disc.
    for (float angle = 0; angle < 90; angle += 10)
        Square("Rim", coin->transform(), size * 0.82f, {}, angle, kGoldDark);
    // The face is made after the rim so that it lies over it and leaves a darker ring showing.
    for (float angle = 0; angle < 90; angle += 10)
        Square("Face", coin->transform(), size * 0.64f, {}, angle, kGold);
    return coin;
}

GameObject* Gem(const std::string& name, engine::Transform* parent, float size, Vector2 pos) {
    GameObject* gem = ui::CreateUIObject(name, parent, {size, size}, pos);
    // Turned by 45 degrees, the square is as wide as its diagonal: for a size of 48 the side is
    // about 31.7 and the diagonal about 44.8, which fits the box.
    const float side = size * 0.66f;
    Square("Body", gem->transform(), side, {}, 45, kCyan);
    Square("Shine", gem->transform(), side * 0.4f, {-side * 0.12f, side * 0.12f}, 45, {0.85f, 1, 1, 1});
    return gem;
}

ui::RectTransform* ScrollGrid(const std::string& name, engine::Transform* parent, Vector2 size, Vector2 pos,
                              Vector2 cell, int columns, float spacing) {
    GameObject* view = ui::CreateUIObject(name, parent, size, pos);
    // A clear image so that a drag anywhere on the view scrolls it.
    Fill(view, Color::clear);
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ui::ScrollRect::MovementType::Clamped;
    GameObject* viewport = ui::CreateStretchedUIObject("Viewport", view->transform());
    viewport->AddComponent<ui::RectMask2D>();
    GameObject* content = ui::CreateUIObject("Content", viewport->transform());
    ui::RectTransform* rect = ui::RectOf(content);
    // The content spans the viewport's top edge with its pivot there, so its width follows the
    // viewport and added height goes downwards.
    rect->SetAnchorsAndSize({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* grid = content->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = cell;
    grid->spacing = {spacing, spacing};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    // With the default spacing of 24 the padding is 12 above and 24 below; the casts drop any
    // fraction.
    grid->padding = {0, 0, static_cast<int>(spacing / 2), static_cast<int>(spacing)};
    auto* fitter = content->AddComponent<ui::ContentSizeFitter>();
    // The height follows the grid's rows. Ten cells of height 470 in three columns make four rows:
    // 12 + 4 * 470 + 3 * 24 + 24 = 1988.
    fitter->verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = rect;
    scroll->viewport = ui::RectOf(viewport);
    return rect;
}

void AtTop(GameObject* go, float y) {
    ui::RectTransform* rect = ui::RectOf(go);
    // Both anchors become the same point, so the old sizeDelta becomes the true size; an element
    // that was stretched before would not keep the size it had. The sign of y is turned, so 120
    // puts the centre 120 below the edge.
    rect->SetAnchorsAndSize({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, rect->sizeDelta(), {0, -y});
}

}  // namespace ShopLook
