// The town screens' row builders of TownFactory.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "towns/build/BlockCtrl.h"
#include "towns/model/BlockDAL.h"
#include "towns/model/TownDAL.h"
#include "towns/panel/BlockSlotCtrl.h"
#include "towns/panel/TownSlotCtrl.h"
#include "towns/services/TownFactory.h"
#include "towns/templates/TownTemplatePaths.h"

namespace {

// A copy of the row template under content, with its T; null (logged) without the template.
template <typename T>
T* MakeRow(std::string_view path, engine::Transform* content) {
    auto found = engine::Resources::Load<engine::GameObject>(path);
    if (!found) {
        engine::Log::Error("TownFactory: no template " + std::string(path));
        return nullptr;
    }
    engine::GameObject* row = engine::Instantiate(found.get(), content);
    row->SetActive(true);
    // Null without a log when the template carries no T; the callers then leave the row out of
    // their list.
    return row->GetComponent<T>();
}

}  // namespace

// Rows follow the order of GetTownKeys. A row that could not be made is skipped, so an index in
// the result need not match the index of its key.
std::vector<engine::Ref<TownSlotCtrl>> TownFactory::CreateTownSlotsComponent(engine::Transform* content) {
    std::vector<engine::Ref<TownSlotCtrl>> rows;
    for (const std::string& townID : TownDAL().GetTownKeys()) {
        if (auto* row = MakeRow<TownSlotCtrl>(TownTemplatePaths::TownSlot, content)) {
            // Init builds the town's slot views in turn, through CreateBlockSlotsComponent.
            row->Init(CreateTownVO(townID));
            rows.emplace_back(row);
        }
    }
    return rows;
}

std::vector<engine::Ref<BlockSlotCtrl>> TownFactory::CreateBlockSlotsComponent(const std::string& townID,
                                                                               engine::Transform* content) {
    std::vector<engine::Ref<BlockSlotCtrl>> slots;
    const int count = TownDAL().GetSlotCount(townID);
    // Positions run from 0 to count - 1, so a town with 3 slots gets 0, 1 and 2. Each view
    // receives its position in its SlotVO, so a skipped view does not shift the positions of the
    // others.
    for (int pos = 0; pos < count; ++pos) {
        if (auto* slot = MakeRow<BlockSlotCtrl>(TownTemplatePaths::BuildingSlot, content)) {
            slot->Init(CreateSlotVO(townID, pos));
            slots.emplace_back(slot);
        }
    }
    return slots;
}

std::vector<engine::Ref<BlockCtrl>> TownFactory::CreateBlocksComponent(engine::Transform* content) {
    std::vector<engine::Ref<BlockCtrl>> rows;
    BlockDAL blocks;
    for (const std::string& blockID : blocks.GetBlockKeys()) {
        // The iterator points into _blockVOList itself, so the writes below change the factory's
        // record and not a copy.
        auto vo = std::find_if(_blockVOList.begin(), _blockVOList.end(),
                               [&](const BlockVO& b) { return b.blockID == blockID; });
        // A block without a level-1 produce row has no record and cannot be listed.
        if (vo == _blockVOList.end()) {
            engine::Log::Error("TownFactory: block " + blockID + " has no level-1 produce row");
            continue;
        }
        auto* row = MakeRow<BlockCtrl>(TownTemplatePaths::BuildListSlot, content);
        if (!row) continue;
        // Cost and unlock state are refreshed before Init, which takes the record as it is then.
        // The flag is only ever raised here: a record already marked unlocked stays so even when
        // IsUnlock says false.
        vo->cost = blocks.GetBlockBuildCost(blockID);
        if (blocks.IsUnlock(blockID)) vo->isUnlocked = true;
        row->Init(*vo);
        rows.emplace_back(row);
    }
    return rows;
}
