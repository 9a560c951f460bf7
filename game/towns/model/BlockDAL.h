#pragma once
// The blocks' tables ("Json/Town/Blocks", "Json/Town/BlockLevel", and the produce table the town
// factory holds) and the unlocked blocks ("ActiveBlock.json"). Made per use; the tables are opened
// on first use and kept for the life of the instance.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/framework/IOModule.h"
#include "towns/config/BlockProduce.h"
#include "towns/model/TownRecords.h"

class BlockDAL {
  public:
    // One "Json/Town/BlockLevel" row of a block: a picture stage from its level on.
    struct LevelRow {
        int level = 0;
        std::string icon;
    };

    // Blocks of unlockType "1" open when the node named by unlockArgs is finished; the others are
    // bought for the diamonds unlockArgs names.
    static inline const std::string kUnlockByNode = "1";

    std::vector<std::string> GetBlockKeys();
    std::string GetBlockName(const std::string& blockID);
    std::string GetUnlockType(const std::string& blockID);
    std::string GetArgs(const std::string& blockID);
    int GetBlockBuildCost(const std::string& blockID);

    // Gold per second at a level (level 0 reads level 1); 0, logged, without a produce row.
    float GetBlockProduce(const std::string& blockID, int blockLevel);
    // The number of the block's produce rows.
    int GetMaxLevel(const std::string& blockID);
    // Level 0: the build cost; else the gold to go on from that level (0, logged, without a row).
    int GetBlockUpgradeCost(const std::string& blockID, int blockLevel);
    // Levels 0 and 1: the block's "iconName"; higher: the icon of the last level row in file order
    // whose level is not above it.
    std::string GetBlockIconPath(const std::string& blockID, int blockLevel);
    // The cooldown in seconds before nextLevel is reached; -1 for none.
    int GetBlockCD(const std::string& blockID, int nextLevel);
    // The block's level rows in file order.
    std::vector<LevelRow> GetLevelRows(const std::string& blockID);

    bool IsUnlock(const std::string& blockID) { return Get(blockID).has_value(); }
    std::optional<ActiveBlockData> Get(const std::string& blockID);
    std::optional<std::vector<ActiveBlockData>> Get();
    void Add(const std::string& blockID);

  private:
    Velmora::IOModule::JsonTableFileLoader& Blocks();
    Velmora::IOModule::JsonTableFileLoader& BlockLevels();
    std::string BlockCell(const std::string& blockID, const std::string& column);
    // The block's produce row of a level (level 0 reads "1"); null, logged, when there is none.
    const ProduceConfig* ProduceRow(const std::string& blockID, int blockLevel);

    std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> _loaderBlocks;
    std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> _loaderBlockLevel;
};
