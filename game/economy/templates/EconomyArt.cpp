/*
 * Builds small UI pieces from shapes, images and labels, and returns the object or component that
 * the caller goes on to fill or place. Corner radii and the badge's font size are worked out from
 * the size passed in, so a piece keeps its look at other sizes. Pieces for display are taken out
 * of raycasts, so that they do not catch taps meant for what lies beneath; PlusButton starts from
 * a Badge and turns this back on.
 */
#include "economy/templates/EconomyArt.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "engine/ui/graphics/Text.h"
#include "ui/ClickScaleCtl.h"
#include "ui/ItemArt.h"
#include "ui/UITheme.h"

namespace EconomyArt {

using engine::GameObject;
using engine::ui::ShapeGraphic;

GameObject* Pill(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                 engine::Vector2 position, engine::ui::Button** button) {
    ShapeGraphic* panel = UITheme::Panel(name, parent, size, position);
    // Half the height makes the ends half circles: a pill of 340 by 120 gets a radius of 60.
    panel->SetCornerRadius(size.y / 2);
    GameObject* go = panel->gameObject();
    // The pointer is both the request and the answer: a caller that passes one gets a button
    // written to it, and null gives a plain panel that lets taps through.
    if (button) {
        *button = go->AddComponent<engine::ui::Button>();
        (*button)->targetGraphic = panel;
        go->AddComponent<ClickScaleCtl>()->selectable = *button;
    } else {
        panel->raycastTarget = false;
    }
    return go;
}

engine::ui::Image* Icon(const std::string& name, engine::Transform* parent, int itemID, float size,
                        engine::Vector2 position) {
    // The one size serves for both sides, so the icon's box is square.
    GameObject* go = engine::ui::CreateUIObject(name, parent, {size, size}, position);
    auto* image = go->AddComponent<engine::ui::Image>();
    image->raycastTarget = false;
    ItemArt::Show(image, itemID);
    return image;
}

engine::ui::Slider* Bar(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position, const engine::Color& fill) {
    GameObject* go = engine::ui::CreateUIObject(name, parent, size, position);
    auto* track = go->AddComponent<ShapeGraphic>();
    track->SetShape(ShapeGraphic::Shape::RoundedRect);
    track->SetCornerRadius(size.y / 2);
    track->SetColor(UITheme::NavyDeep);
    track->raycastTarget = false;
    // The area spans the whole track and the fill is its child, so the slider's fill stays within
    // the track's bounds.
    GameObject* area = engine::ui::CreateStretchedUIObject("Fill Area", go->transform());
    GameObject* bar = engine::ui::CreateStretchedUIObject("Fill", area->transform());
    auto* fillShape = bar->AddComponent<ShapeGraphic>();
    fillShape->SetShape(ShapeGraphic::Shape::RoundedRect);
    // The same radius as the track, so that the rounded ends of the two match.
    fillShape->SetCornerRadius(size.y / 2);
    fillShape->SetColor(fill);
    fillShape->raycastTarget = false;
    auto* slider = go->AddComponent<engine::ui::Slider>();
    slider->fillRect = engine::ui::RectOf(bar);
    // With a range of 0 to 1 callers can pass a plain fraction, as Energy and PlayerProfileCtrl
    // do.
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetInteractable(false);
    return slider;
}

GameObject* Badge(const std::string& name, engine::Transform* parent, float diameter,
                  engine::Vector2 position, const engine::Color& color, const std::string& label) {
    GameObject* go = engine::ui::CreateUIObject(name, parent, {diameter, diameter}, position);
    auto* disc = go->AddComponent<ShapeGraphic>();
    disc->SetShape(ShapeGraphic::Shape::Disc);
    disc->SetColor(color);
    disc->SetBorderWidth(3);
    disc->SetBorderColor(engine::Color::white);
    disc->raycastTarget = false;
    // The font is six tenths of the disc, cut to a whole number: a diameter of 56 gives 33.6 and
    // so 33.
    engine::ui::Text* text = engine::ui::AddLabel(go, label, static_cast<int>(diameter * 0.6f));
    text->SetColor(engine::Color::white);
    text->SetFontStyle(engine::ui::FontStyle::Bold);
    return go;
}

engine::ui::Button* PlusButton(const std::string& name, engine::Transform* parent, float diameter,
                               engine::Vector2 position) {
    GameObject* go = Badge(name, parent, diameter, position, UITheme::ButtonGreen, "+");
    // Badge puts its disc on the object it returns, not on a child, and this lookup depends on
    // that.
    auto* face = go->GetComponent<ShapeGraphic>();
    // Badge switched raycasts off; without them the button would get no taps.
    face->raycastTarget = true;
    auto* button = go->AddComponent<engine::ui::Button>();
    button->targetGraphic = face;
    go->AddComponent<ClickScaleCtl>()->selectable = button;
    return button;
}

}  // namespace EconomyArt
