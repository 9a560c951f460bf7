#include "engine/ui/UIBehaviour.h"

#include "engine/core/ComponentCast.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {

RectTransform* UIBehaviour::rectTransform() const {
    return ComponentCast<RectTransform>(transform());
}

// A behaviour coming or going changes a layout only where a layout reads its object; a child
// appearing or leaving under a layout group is seen by the group itself.
void UIBehaviour::OnEnable() {
    if (LayoutUtility::SeenByLayout(gameObject())) UIRegistry::MarkLayoutDirty(gameObject());
}

void UIBehaviour::OnDisable() {
    if (LayoutUtility::SeenByLayout(gameObject())) UIRegistry::MarkLayoutDirty(gameObject());
}

}  // namespace engine::ui
