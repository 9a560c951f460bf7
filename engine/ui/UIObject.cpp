#include "engine/ui/UIObject.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
    bool detached = parent && !parent->gameObject()->scene();
    GameObject* go = detached ? GameObject::CreateDetached(name) : GameObject::Create(name);
    go->SetLayer(kUILayer);
    go->AddComponent<RectTransform>();
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

void StretchToParent(RectTransform* rect) {
    if (!rect) return;
    rect->SetAnchorsAndSize(Vector2::zero, Vector2::one, rect->pivot(), Vector2::zero, Vector2::zero);
}

}  // namespace engine::ui
