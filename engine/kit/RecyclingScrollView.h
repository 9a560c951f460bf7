#pragma once
// A vertical list of many equal cells in a ScrollRect that keeps only the cells in view alive:
// cells scrolled out are hidden and handed the content of the rows scrolled in. A cell is a
// component on a copy of the view's cell template; it is told its row's item whenever it is given
// one (UpdateContent) and placed at its row (UpdatePosition). Rows run from the top of the content.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/ScrollRect.h"

namespace engine::kit {

template <typename TItem, typename TContext>
class RecyclingScrollViewCell : public Behaviour {
  public:
    // The row shown, -1 while the cell holds none.
    int Index = -1;
    TContext* Context = nullptr;

    // Once, when the view makes the cell.
    virtual void Initialize() {}
    virtual void UpdateContent(const TItem& item) = 0;
    // Places the cell's rectangle: its top edge at `top` below the content's top.
    virtual void UpdatePosition(float top) {
        if (auto* rect = dynamic_cast<ui::RectTransform*>(transform())) {
            rect->SetAnchorsAndSize({0, 1}, {1, 1}, {0.5f, 1}, {0, rect->sizeDelta().y}, {0, -top});
        }
    }
    virtual void SetVisible(bool visible) { gameObject()->SetActive(visible); }
    bool IsVisible() const { return gameObject()->activeSelf(); }
};

template <typename TItem, typename TContext>
class RecyclingScrollView : public Behaviour {
  public:
    using Cell = RecyclingScrollViewCell<TItem, TContext>;

    Ref<ui::ScrollRect> scrollRect;
    // A template object carrying a Cell.
    Ref<GameObject> cellTemplate;
    float cellSize = 100;
    TContext context{};

    const std::vector<TItem>& items() const { return items_; }

    // New rows: the content is sized for them and the visible cells refilled.
    void UpdateContents(std::vector<TItem> items) {
        items_ = std::move(items);
        for (Ref<Cell>& cell : cells_)
            if (cell) cell->Index = -1;
        if (auto* content = Content()) content->SetSizeDelta({content->sizeDelta().x, ContentHeight()});
        Refresh();
    }

    // Scrolls so that row index sits at alignment of the view's height (0 top, 0.5 middle, 1 bottom).
    void JumpTo(int index, float alignment = 0.5f) {
        ui::ScrollRect* scroll = scrollRect.Get();
        if (!scroll || items_.empty()) return;
        index = std::clamp(index, 0, static_cast<int>(items_.size()) - 1);
        const float range = ContentHeight() - ViewHeight();
        if (range <= 0) {
            scroll->SetVerticalNormalizedPosition(1);
        } else {
            const float offset =
                static_cast<float>(index) * cellSize + cellSize / 2 - alignment * ViewHeight();
            scroll->SetVerticalNormalizedPosition(1 - std::clamp(offset, 0.0f, range) / range);
        }
        Refresh();
    }

    void LateUpdate() override { Refresh(); }

    // The cells made so far (visible or not).
    std::vector<Cell*> Cells() const {
        std::vector<Cell*> out;
        for (const Ref<Cell>& cell : cells_)
            if (cell) out.push_back(cell.Get());
        return out;
    }

  private:
    ui::RectTransform* Content() const { return scrollRect ? scrollRect->content.Get() : nullptr; }
    float ContentHeight() const { return cellSize * static_cast<float>(items_.size()); }
    float ViewHeight() const {
        ui::RectTransform* view = scrollRect ? scrollRect->viewRect() : nullptr;
        return view ? view->rect().height : 0;
    }

    void Refresh() {
        ui::RectTransform* content = Content();
        if (!content || cellSize <= 0) return;
        const float offset = std::max(0.0f, content->anchoredPosition().y);
        const int count = static_cast<int>(items_.size());
        const int first = std::clamp(static_cast<int>(std::floor(offset / cellSize)), 0, count);
        const int last =
            std::clamp(static_cast<int>(std::ceil((offset + ViewHeight()) / cellSize)), first, count);
        std::vector<bool> shown(static_cast<size_t>(last - first), false);
        for (Ref<Cell>& cell : cells_) {
            if (!cell) continue;
            if (cell->Index >= first && cell->Index < last) {
                shown[static_cast<size_t>(cell->Index - first)] = true;
            } else {
                cell->Index = -1;
                if (cell->IsVisible()) cell->SetVisible(false);
            }
        }
        for (int row = first; row < last; ++row) {
            if (shown[static_cast<size_t>(row - first)]) continue;
            Cell* cell = FreeCell(content);
            if (!cell) return;
            cell->Index = row;
            cell->SetVisible(true);
            cell->UpdatePosition(static_cast<float>(row) * cellSize);
            cell->UpdateContent(items_[static_cast<size_t>(row)]);
        }
    }

    Cell* FreeCell(ui::RectTransform* content) {
        for (Ref<Cell>& cell : cells_)
            if (cell && cell->Index < 0) return cell.Get();
        if (!cellTemplate) {
            Log::Error("RecyclingScrollView: no cell template");
            return nullptr;
        }
        GameObject* copy = Instantiate(cellTemplate.Get(), content);
        auto* cell = copy->GetComponent<Cell>();
        if (!cell) {
            Log::Error("RecyclingScrollView: the cell template carries no cell");
            Destroy(copy);
            return nullptr;
        }
        cell->Context = &context;
        cell->Initialize();
        cells_.emplace_back(cell);
        return cell;
    }

    std::vector<TItem> items_;
    std::vector<Ref<Cell>> cells_;
};

}  // namespace engine::kit
