/*
 * Builds UI objects in steps: the shorter CreateUIObject makes the bare object, and the other
 * creators reach it directly or through one another, then add size, stretch or graphics.
 * CreateText and CreateButton both use AddLabel, which hangs the text on a child. Whether a new
 * object is detached follows from its parent, so a template is built with the same calls as a live
 * screen.
 */
#include "engine/ui/UIObject.h"

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

namespace engine::ui {

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
    bool detached = parent && !parent->gameObject()->scene();
    GameObject* go = detached ? GameObject::CreateDetached(name) : GameObject::Create(name);
    go->SetLayer(kUILayer);
    // The sized overload uses RectOf(go) unchecked, so after this call transform() has to return
    // the new RectTransform.
    go->AddComponent<RectTransform>();
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

GameObject* CreateUIObject(const std::string& name, Transform* parent, Vector2 size,
                           Vector2 anchoredPosition) {
    GameObject* go = CreateUIObject(name, parent);
    RectOf(go)->SetSizeDelta(size);
    RectOf(go)->SetAnchoredPosition(anchoredPosition);
    return go;
}

GameObject* CreateStretchedUIObject(const std::string& name, Transform* parent) {
    GameObject* go = CreateUIObject(name, parent);
    StretchToParent(RectOf(go));
    return go;
}

RectTransform* RectOf(GameObject* go) {
    return go ? ComponentCast<RectTransform>(go->transform()) : nullptr;
}

Text* AddLabel(GameObject* parent, const std::string& content, int fontSize) {
    GameObject* label = CreateStretchedUIObject("Text", parent->transform());
    auto* text = label->AddComponent<Text>();
    text->SetText(content);
    text->SetFontSize(fontSize);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->raycastTarget = false;
    return text;
}

Text* CreateText(const std::string& name, Transform* parent, Vector2 size, Vector2 anchoredPosition,
                 const std::string& content, int fontSize, const Color& color) {
    GameObject* go = CreateUIObject(name, parent, size, anchoredPosition);
    // The Text returned sits on the stretched child, so moving or resizing the element means going
    // to that child's parent.
    Text* text = AddLabel(go, content, fontSize);
    text->SetColor(color);
    return text;
}

Button* CreateButton(const std::string& name, Transform* parent, Vector2 size, Vector2 anchoredPosition,
                     const Color& color, const std::string& label, int fontSize) {
    GameObject* go = CreateUIObject(name, parent, size, anchoredPosition);
    auto* image = go->AddComponent<Image>();
    image->SetColor(color);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    AddLabel(go, label, fontSize);
    return button;
}

void StretchToParent(RectTransform* rect) {
    if (!rect) return;
    // With anchors at the parent's corners and both offsets zero, a 200 by 50 parent gives a 200
    // by 50 rectangle; the pivot is passed back unchanged.
    rect->SetAnchorsAndSize(Vector2::zero, Vector2::one, rect->pivot(), Vector2::zero, Vector2::zero);
}

}  // namespace engine::ui
