/*
 * Resizes its own element to its minimum or preferred size, one axis per layout pass, while
 * registered as a layout controller between enable and disable. Each pass records the mode it
 * used, so a later change of mode can be detected.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRegistry.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = rectTransform();
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (!rt || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                          : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0);
    // Recorded even when Fit did nothing, otherwise a switch to Unconstrained would keep being
    // reported as a change.
    laidOutHorizontal_ = horizontalFit;
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(1);
    laidOutVertical_ = verticalFit;
}

bool ContentSizeFitter::ChangedSinceLayout() {
    return isActiveAndEnabled() && (laidOutHorizontal_ != horizontalFit || laidOutVertical_ != verticalFit);
}

void ContentSizeFitter::OnEnable() {
    UIBehaviour::OnEnable();
    UIRegistry::Current().AddLayoutController(this);
}

void ContentSizeFitter::OnDisable() {
    UIBehaviour::OnDisable();
    UIRegistry::Current().RemoveLayoutController(this);
}

}  // namespace engine::ui
