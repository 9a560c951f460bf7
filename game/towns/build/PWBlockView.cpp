/*
 * Picks up to four picture stages of a block and makes a tile for each, lit and locked by level.
 * Init reads the popup's argument and chooses the block or the slot preview; both end in Show,
 * which differs only by the level and the slot flag. Show adds tiles and removes none, so it is
 * meant to run once per window.
 */
#include "towns/build/PWBlockView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "towns/build/BlockPreviewCtrl.h"
#include "towns/build/TownPopupArgs.h"
#include "towns/model/BlockDAL.h"
#include "towns/model/SlotDAL.h"
#include "towns/templates/TownArt.h"
#include "towns/templates/TownTemplatePaths.h"

namespace {

// Slot levels at which the light moves to another tile. The light is placed by these and not by
// the level rows, so it fits the pictures only while the rows are at 5, 15, 30 and 50.
constexpr int kSecondStage = 5;
constexpr int kThirdStage = 15;
constexpr int kFourthStage = 30;
constexpr int kTopStage = 50;

}  // namespace

void PWBlockView::Init(std::any arg, std::vector<CallBack> callBacks) {
    // Has to come first, as _args is read right after it.
    PopupWindow::Init(arg, std::move(callBacks));
    const auto* info = std::any_cast<BuildingPreviewInfo>(&_args);
    if (!info) {
        engine::Log::Error("PWBlockView: no preview argument");
        return;
    }
    if (info->townID.empty())
        ShowBlocksPreview(info->blockID);
    else
        ShowSlotPreview(info->blockID, info->townID, info->slotPos);
}

void PWBlockView::ShowBlocksPreview(const std::string& blockID) {
    Show(blockID, 0, false);
}

void PWBlockView::ShowSlotPreview(const std::string& blockID, const std::string& townID, int slotPos) {
    SlotDAL slots;
    // Stays 0 when the slot or its info is not found, which counts as below the second stage.
    int level = 0;
    if (auto slot = slots.GetActiveSlotData(townID, slotPos))
        if (auto info = slots.GetSlotInfoData(slot->slotInfoID)) level = info->blockLevel;
    Show(blockID, level, true);
}

void PWBlockView::Show(const std::string& blockID, int level, bool isSlot) {
    BlockDAL blocks;
    const std::string name = blocks.GetBlockName(blockID);
    if (_txtTitle) _txtTitle->SetText(name);
    const std::vector<BlockDAL::LevelRow> rows = blocks.GetLevelRows(blockID);
    // From level 15 on the first stage gives way to the four level rows.
    const bool shifted = isSlot && level >= kThirdStage;
    std::vector<Tile> stages;
    if (!shifted) stages.push_back({1, blocks.GetBlockIconPath(blockID, 1)});
    // With the first stage in place three rows still fit; without it, four.
    for (const auto& row : rows) {
        if (static_cast<int>(stages.size()) == kTiles) break;
        stages.push_back({row.level, row.icon});
    }
    // Only logged: the tiles that can be made are still shown.
    if (static_cast<int>(stages.size()) < kTiles)
        engine::Log::Error("PWBlockView: block " + blockID + " has too few level rows for its preview");

    int lit = -1;
    // At level 7 the tiles are 1, 5, 15 and 30 and the second is lit. At level 20 they are 5, 15,
    // 30 and 50, and the second, now 15, is lit.
    if (isSlot) {
        if (!shifted)
            lit = level >= kSecondStage ? 1 : 0;
        else
            lit = level < kFourthStage ? 1 : level < kTopStage ? 2 : 3;
    }
    auto found = engine::Resources::Load<engine::GameObject>(TownTemplatePaths::LevelShowSlot);
    if (!found) return;
    for (size_t i = 0; i < stages.size(); ++i) {
        engine::GameObject* go = engine::Instantiate(found.get(), _content.Get());
        go->SetActive(true);
        auto* tile = go->GetComponent<BlockPreviewCtrl>();
        if (!tile) continue;
        tile->SetImage(TownArt::BlockSprite(stages[i].icon, name));
        tile->SetLevelText(stages[i].level);
        tile->SetLight(static_cast<int>(i) == lit);
        // A slot locks the stages above its level; a block preview has no level, so all but its
        // first tile are locked.
        tile->SetLocked(isSlot ? stages[i].level > level : i > 0);
        tiles.emplace_back(tile);
    }
}
