#pragma once
// A horizontal scroll view that snaps to whole pages when a drag ends, at most one page per drag.
// The owner fills the content with its pages and calls InitPageView.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/events/EventInterfaces.h"

class PageView : public engine::Behaviour,
                 public engine::ui::IBeginDragHandler,
                 public engine::ui::IEndDragHandler {
  public:
    engine::Ref<engine::ui::ScrollRect> rect;
    float targethorizontal = 0;
    bool isDrag = false;
    // The normalised horizontal position of each page.
    std::vector<float> posList;
    int currentPageIndex = -1;
    std::function<void(int)> OnPageChanged;
    bool stopMove = true;
    float smooting = 4;
    float sensitivity = 0;
    float startTime = 0;
    float startDragHorizontal = 0;

    void Awake() override;
    void Update() override;

    void InitPageView();
    // Jumps to the page at once; an index outside the pages is logged and changes nothing.
    void PageTo(int index);
    void SetPageIndex(int index);

    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;
};
