#pragma once
// A map page's cell in the recycling scroll view of pages. The page's components listen to
// onCellActive, raised whenever the view gives the cell its page.
#include <memory>

#include "engine/core/Event.h"
#include "engine/kit/RecyclingScrollView.h"
#include "map/screen/CellData.h"
#include "ui/ScrollViewContext.h"

class MapCell : public engine::kit::RecyclingScrollViewCell<std::shared_ptr<CellData>, Context> {
  public:
    engine::Event<const CellData&> onCellActive;

    void UpdateContent(const std::shared_ptr<CellData>& data) override {
        if (data) onCellActive.Invoke(*data);
    }
};

using MapScrollView = engine::kit::RecyclingScrollView<std::shared_ptr<CellData>, Context>;
