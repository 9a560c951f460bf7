#pragma once
// Pages a horizontal list of equal cells: at the end of a drag the list snaps to the nearest cell,
// which grows to full size while the others shrink to narrowRate; dragCall hears the selected index.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/layout/GridLayoutGroup.h"

class ScrollDrag : public engine::Behaviour,
                   public engine::ui::IBeginDragHandler,
                   public engine::ui::IEndDragHandler {
  public:
    static constexpr float kScaleTime = 0.25f;
    static constexpr float kSnapTime = 0.2f;

    engine::Ref<engine::ui::GridLayoutGroup> gridLayoutGroup;
    float narrowRate = 0.9f;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    int index = 0;
    float singleSize = 0;
    std::vector<engine::Ref<engine::ui::RectTransform>> cellList;
    engine::TweenerPtr tw_move;
    std::vector<engine::TweenerPtr> tw_scaleList;
    std::function<void(int)> dragCall;

    void OnDisable() override { cellList.clear(); }

    void Init(std::function<void(int)> call);
    void ToPage(int page);
    void UpdateScale();

    void OnBeginDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

  private:
    engine::ui::RectTransform* Content() const { return scrollRect ? scrollRect->content.Get() : nullptr; }
};
