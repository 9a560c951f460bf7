#pragma once
// The towns' view records, and the produce table every produce, cost and top-level lookup reads.
// Building a slot's record first brings its store and cooldown up to date (without events).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

#include "towns/config/BlockProduce.h"
#include "towns/model/TownVOs.h"

namespace engine {
class Transform;
}  // namespace engine
class BlockCtrl;
class BlockSlotCtrl;
class TownSlotCtrl;

class TownFactory {
  public:
    static inline std::optional<BlockProduce> _blockProduce;
    // One record per block, from its level-1 produce row.
    static inline std::vector<BlockVO> _blockVOList;

    // Loads the produce table and the block list (the node map screen does when it wakes).
    static void Init();
    static std::vector<BlockVO> CreateBlockVOList();
    static TownVO CreateTownVO(const std::string& townID);
    static BlockVO CreateBlockVO(const std::string& blockID, int blockLevel);
    static SlotVO CreateSlotVO(const std::string& townID, int slotPos);

    // The screens' rows: a town row per town (in table order), a slot view per position of the
    // town (also for a locked town), a build-list row per block (sharing the records of
    // _blockVOList, given their build cost and, once unlocked, their unlocked flag).
    static std::vector<engine::Ref<TownSlotCtrl>> CreateTownSlotsComponent(engine::Transform* content);
    static std::vector<engine::Ref<BlockSlotCtrl>> CreateBlockSlotsComponent(const std::string& townID,
                                                                             engine::Transform* content);
    static std::vector<engine::Ref<BlockCtrl>> CreateBlocksComponent(engine::Transform* content);

    // The produce table, loaded here when a lookup comes before Init.
    static const BlockProduce& Produce();

  private:
    static void LoadProduce();
};
