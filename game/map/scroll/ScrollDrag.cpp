/*
 * Makes a horizontal list snap to whole cells, with the selected cell at full size and the others
 * narrowed. Init must run first, as it measures the cell step and collects the cells. Afterwards
 * ToPage jumps to a page at once, while the end of a drag glides to the nearest one; both update
 * index and report it through dragCall.
 */
#include "map/scroll/ScrollDrag.h"

#include <cmath>
#include <cstdlib>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"

void ScrollDrag::Init(std::function<void(int)> call) {
    dragCall = std::move(call);
    index = 0;
    if (gridLayoutGroup) singleSize = gridLayoutGroup->cellSize.x + gridLayoutGroup->spacing.x;
    cellList.clear();
    if (engine::ui::RectTransform* content = Content()) {
        content->SetAnchoredPosition({0, 0});
        for (int i = 0; i < content->childCount(); ++i)
            cellList.emplace_back(dynamic_cast<engine::ui::RectTransform*>(content->GetChild(i)));
        // The width covers all cells plus two spare steps: 5 cells of step 200 give 1400.
        content->SetSizeDelta({singleSize * static_cast<float>(content->childCount()) + 2 * singleSize,
                               content->sizeDelta().y});
    }
    UpdateScale();
}

void ScrollDrag::UpdateScale() {
    // Running scale tweens are stopped first, so that two never pull the same cell to different
    // sizes.
    for (auto& tween : tw_scaleList)
        if (tween) tween->Kill();
    tw_scaleList.clear();
    for (size_t i = 0; i < cellList.size(); ++i) {
        if (!cellList[i]) continue;
        const float target = static_cast<int>(i) == index ? 1.0f : narrowRate;
        tw_scaleList.push_back(engine::TweenScale(cellList[i].Get(), target, kScaleTime));
    }
}

void ScrollDrag::ToPage(int page) {
    index = page;
    if (engine::ui::RectTransform* content = Content()) content->SetAnchoredPosition({-singleSize * page, 0});
    UpdateScale();
    if (dragCall) dragCall(index);
}

void ScrollDrag::OnEndDrag(engine::ui::PointerEventData&) {
    engine::ui::RectTransform* content = Content();
    // A step of zero or less means Init found no usable grid size, and the division below needs a
    // positive one.
    if (!content || singleSize <= 0) return;
    // The snap moves the list; its own glide after the release would fight it.
    scrollRect->StopMovement();
    const engine::Vector2 at = content->anchoredPosition();
    // Halves go to the even neighbour.
    const float c = engine::Mathf::Round(at.x / singleSize);
    // Moving to later cells makes x negative, hence the abs. With step 200, x = -390 rounds to -2,
    // giving index 2 and a snap to -400.
    index = std::abs(static_cast<int>(c));
    UpdateScale();
    if (tw_move) tw_move->Kill();
    tw_move = engine::TweenAnchorPos(content, {singleSize * c, at.y}, kSnapTime);
    if (dragCall) dragCall(index);
}
