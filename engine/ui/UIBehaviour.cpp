#include "engine/ui/UIBehaviour.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine::ui {

RectTransform* UIBehaviour::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

void UIBehaviour::OnEnable() {
    UIRegistry::MarkLayoutDirty();
}

void UIBehaviour::OnDisable() {
    UIRegistry::MarkLayoutDirty();
}

}  // namespace engine::ui
