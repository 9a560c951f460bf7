#pragma once
// The towns' view records, and the produce table every produce, cost and top-level lookup reads.
// Building a slot's record first brings its store and cooldown up to date (without events).
#include <optional>
#include <string>
#include <vector>

#include "towns/config/BlockProduce.h"
#include "towns/model/TownVOs.h"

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

    // The produce table, loaded here when a lookup comes before Init.
    static const BlockProduce& Produce();

  private:
    static void LoadProduce();
};
