/*
 * Lays children out in one row or column. The calculate pass adds up child sizes along the group's
 * direction and takes the largest across it; the set pass reads those totals back to divide the
 * actual space, so it must come after the calculate pass for the same axis. The horizontal and
 * vertical groups share this code and differ only in the isVertical flag they pass.
 */
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {

LayoutGroup::Settings HorizontalOrVerticalLayoutGroup::SettingsKey() const {
    Settings key = LayoutGroup::SettingsKey();
    key.Add({spacing, static_cast<float>(childForceExpandWidth), static_cast<float>(childForceExpandHeight),
             static_cast<float>(childControlWidth), static_cast<float>(childControlHeight),
             static_cast<float>(childScaleWidth), static_cast<float>(childScaleHeight),
             static_cast<float>(reverseArrangement)});
    return key;
}

// An uncontrolled child reports its current sizeDelta as both minimum and preferred size. Forced
// expansion raises the flexible size to at least 1 even then, so the child's cell can grow
// although the child itself does not.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    if (!controlSize) {
        min = child->sizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (childForceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True when the axis runs across the group's direction: axis 0 for a vertical group, axis 1
    // for a horizontal one.
    bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = useScale ? child->localScale()[axis] : 1.0f;
        if (alongOtherAxis) {
            totalMin = std::max(min * scale + combinedPadding, totalMin);
            totalPreferred = std::max(preferred * scale + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Each child adds a spacing, and the one after the last child is removed below. Three
            // children of 50 with spacing 10 and padding 20 come to 20 + 180 - 10 = 190.
            totalMin += min * scale + spacing;
            totalPreferred += preferred * scale + spacing;
            totalFlexible += flexible;
        }
    }
    // An empty group added no spacing, so subtracting one would drop the total below the padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred from falling below the minimum, as SetChildrenAlongAxis interpolates between
    // the two.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = rt->rect().size()[axis];
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    // Works on a copy, so reversing leaves the group's own child list in order.
    std::vector<RectTransform*> children = rectChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        float innerSize = size - static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = useScale ? child->localScale()[axis] : 1.0f;
            // Across the direction each child is sized on its own. With 180 inside the padding, a
            // child with minimum 50 and preferred 120 gets 120, or all 180 if it is flexible.
            float required = std::clamp(innerSize, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                // The child keeps its size and is aligned within its cell: 100 wide in a cell of
                // 180 at alignment 0.5 moves by 40.
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float itemFlexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With nothing flexible to absorb the surplus, the whole block moves according to the
        // alignment. The padding is taken off because only the content's size is passed, as in the
        // branch above.
        if (GetTotalFlexibleSize(axis) == 0) {
            float padded = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - padded);
        } else if (GetTotalFlexibleSize(axis) > 0) {
            // Surplus is shared by weight: 100 spare units with flexible sizes 1 and 3 give 25 per
            // unit, so 25 and 75.
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // Places the available size between the total minimum (0) and the total preferred (1). With
    // totals 100 and 300 and a size of 200 it is 0.5, so a child of 40 to 100 gets 70. Below the
    // minimum it stays 0 and children overflow. Equal totals skip the division by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = useScale ? child->localScale()[axis] : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        // The step uses the scaled size, while the child above receives its unscaled size and the
        // scale separately.
        pos += childSize * scale + spacing;
    }
}

// The base pass runs first, before CalcAlongAxis reads the child list; the vertical pass uses the
// same list without repeating it.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}

void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}

// The vertical pass is the last one, so the layout state is recorded here and not in the
// horizontal pass.
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
    RecordLayoutState();
}

// Passing true makes the width the cross axis: the widest child decides it, and heights add up in
// the vertical pass.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}

void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}

// Heights are distributed along the column here, from the totals left by
// CalculateLayoutInputVertical.
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
    RecordLayoutState();
}

}  // namespace engine::ui
