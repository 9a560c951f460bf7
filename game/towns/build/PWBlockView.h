#pragma once
// The level preview popup ("Town/BuildingView"; argument a BuildingPreviewInfo): four tiles of a
// block's picture stages, for a block (stages ahead locked) or for a built slot (its stage lit,
// the stages above its level locked).
#include <any>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/graphics/Text.h"
#include "ui/PopupWindow.h"

class BlockPreviewCtrl;

class PWBlockView : public PopupWindow {
  public:
    static constexpr int kTiles = 4;

    engine::Ref<engine::Transform> _content;
    engine::Ref<engine::ui::Text> _txtTitle;

    void Init(std::any arg, std::vector<CallBack> callBacks) override;
    void ShowBlocksPreview(const std::string& blockID);
    void ShowSlotPreview(const std::string& blockID, const std::string& townID, int slotPos);

    // The tiles made so far, in order.
    std::vector<engine::Ref<BlockPreviewCtrl>> tiles;

  private:
    struct Tile {
        int level;
        std::string icon;
    };
    // level: the slot's level, or 0 for a block preview.
    void Show(const std::string& blockID, int level, bool isSlot);
};
