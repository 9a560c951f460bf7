/*
 * Builds the small UI pieces that the shop's template builders share: a full-screen root, a bar
 * and a labelled tag. Each function creates its objects in code and returns the one the caller
 * goes on to wire up, and FromTop moves an object that already exists.
 */
#include "shop/templates/TemplateParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "shop/templates/ShopLook.h"

namespace ui = engine::ui;

namespace ShopTemplateParts {

engine::GameObject* ScreenRoot(const std::string& name) {
    engine::GameObject* root = ui::CreateUIObject(name);
    ui::StretchToParent(ui::RectOf(root));
    root->AddComponent<ui::CanvasGroup>();
    return root;
}

void FromTop(engine::GameObject* go, float x, float y) {
    ui::RectTransform* rect = ui::RectOf(go);
    // The pivot is the centre, so y is the distance from the parent's top edge down to the
    // object's middle: y = 100 is stored as -100.
    rect->SetAnchorsAndSize({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, rect->sizeDelta(), {x, -y});
}

ui::Slider* Bar(const std::string& name, engine::Transform* parent, engine::Vector2 size, engine::Vector2 pos,
                const engine::Color& fill) {
    engine::GameObject* go = ui::CreateUIObject(name, parent, size, pos);
    auto* track = go->AddComponent<ui::Image>();
    track->SetColor({0.04f, 0.07f, 0.14f, 1});
    // Neither the track nor the fill takes touches, so a bar laid over a button does not block it.
    track->raycastTarget = false;
    engine::GameObject* area = ui::CreateStretchedUIObject("Fill Area", go->transform());
    engine::GameObject* bar = ui::CreateStretchedUIObject("Fill", area->transform());
    auto* image = bar->AddComponent<ui::Image>();
    image->SetColor(fill);
    image->raycastTarget = false;
    auto* slider = go->AddComponent<ui::Slider>();
    // The slider shows its value by resizing this rect inside the fill area.
    slider->fillRect = ui::RectOf(bar);
    // Players cannot drag it; only code changes the value.
    slider->SetInteractable(false);
    return slider;
}

engine::GameObject* Tag(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 pos, const engine::Color& color, const std::string& label,
                        int fontSize) {
    engine::GameObject* go = ui::CreateUIObject(name, parent, size, pos);
    auto* image = go->AddComponent<ui::Image>();
    image->SetColor(color);
    image->raycastTarget = false;
    ShopLook::Label("Text", go->transform(), size, {}, label, fontSize);
    return go;
}

}  // namespace ShopTemplateParts
