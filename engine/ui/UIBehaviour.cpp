#include "engine/ui/UIBehaviour.h"

#include "engine/core/ComponentCast.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"

namespace engine::ui {

RectTransform* UIBehaviour::rectTransform() const {
    return ComponentCast<RectTransform>(transform());
}

void UIBehaviour::OnEnable() {
    UIRegistry::MarkLayoutDirty();
}

void UIBehaviour::OnDisable() {
    UIRegistry::MarkLayoutDirty();
}

}  // namespace engine::ui
