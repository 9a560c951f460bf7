/*
 * Turns the end of a drag into a glide to a page. InitPageView must run first, once the pages and
 * widths are set, to build posList. OnEndDrag picks an entry, reports it and arms Update, which
 * moves the scroll until it sets stopMove.
 */
#include "ui/effects/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/ui/RectTransform.h"

void PageView::Awake() {
    rect = GetComponent<engine::ui::ScrollRect>();
}

void PageView::InitPageView() {
    posList.clear();
    rect = GetComponent<engine::ui::ScrollRect>();
    auto* own = dynamic_cast<engine::ui::RectTransform*>(transform());
    if (!rect || !rect->content || !own) return;
    const float c = rect->content->rect().width;
    const float w = own->rect().width;
    const int m = static_cast<int>(rect->content->childCount());
    // The scroll runs over c - w, so page i sits at w * i / (c - w): four pages of 100 in a view
    // of 100 give 0, 1/3, 2/3 and 1.
    posList.push_back(0);
    // Content no wider than the view has nothing between its two ends.
    if (c > w)
        for (int i = 1; i <= m - 2; ++i)
            posList.push_back(w * static_cast<float>(i) / (c - w));
    posList.push_back(1);
}

void PageView::PageTo(int index) {
    if (index < 0 || index >= static_cast<int>(posList.size())) {
        engine::Log::Warning("页码不存在");
        return;
    }
    if (rect) rect->SetHorizontalNormalizedPosition(posList[static_cast<size_t>(index)]);
    SetPageIndex(index);
}

void PageView::SetPageIndex(int index) {
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

void PageView::OnBeginDrag(engine::ui::PointerEventData&) {
    isDrag = true;
    if (rect) startDragHorizontal = rect->horizontalNormalizedPosition();
}

void PageView::OnEndDrag(engine::ui::PointerEventData&) {
    isDrag = false;
    if (!rect || posList.empty()) return;
    const float p = rect->horizontalNormalizedPosition();
    // Projects the drag further by sensitivity: from 0.4 to 0.5 with sensitivity 2 aims at 0.7;
    // with 0 the release point itself counts.
    const float a = engine::Mathf::Clamp01(p + (p - startDragHorizontal) * sensitivity);
    int b = 0;
    for (size_t i = 1; i < posList.size(); ++i)
        if (std::abs(posList[i] - a) < std::abs(posList[static_cast<size_t>(b)] - a)) b = static_cast<int>(i);
    // A far throw still turns one page: from page 1 a nearest page of 3 becomes 2.
    if (b - currentPageIndex >= 2) b = currentPageIndex + 1;
    if (b - currentPageIndex <= -2) b = currentPageIndex - 1;
    b = std::clamp(b, 0, static_cast<int>(posList.size()) - 1);
    SetPageIndex(b);
    targethorizontal = posList[static_cast<size_t>(b)];
    startTime = 0;
    stopMove = false;
}

void PageView::Update() {
    if (isDrag || stopMove || !rect) return;
    startTime += engine::Time::deltaTime();
    const float t = startTime * smooting;
    // t grows with the time since release and blends from the present position, so at smooting 4
    // the glide lands after 0.25 seconds.
    rect->SetHorizontalNormalizedPosition(
        engine::Mathf::Lerp(rect->horizontalNormalizedPosition(), targethorizontal, t));
    if (t >= 1) stopMove = true;
}
