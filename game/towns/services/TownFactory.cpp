/*
 * Builds the view records that the town screens and events work with from the saved files and the
 * produce table. The table sits in a static that Init fills or the first lookup loads, and the
 * reset registered with it clears it together with the block list. Only the slot record writes: it
 * settles the slot's production and cooldown before reading the slot back.
 */
#include "towns/services/TownFactory.h"

#include "core/SingletonBase.h"
#include "core/TextParse.h"
#include "core/Tools.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/TextAsset.h"
#include "towns/model/BlockDAL.h"
#include "towns/model/SlotDAL.h"
#include "towns/model/TownDAL.h"
#include "towns/services/SlotService.h"

void TownFactory::LoadProduce() {
    const std::string& path = GameConfigPath::JSONFILE_BLOCKLEVELPRODUCE;
    std::optional<BlockProduce> table;
    if (auto asset = engine::Resources::Load<engine::TextAsset>(path))
        table = Tools::ToObject<BlockProduce>(asset->text());
    // The error is logged, but an empty table is still stored below, so later lookups find no rows
    // instead of trying the file again each time.
    if (!table) engine::Log::Errorf("{}: not readable; no block produces anything", path);
    // Has to be tested before the assignment below: with a table already held, a reload registers
    // no second reset.
    if (!_blockProduce)
        SingletonBaseRegistry::Register([] {
            _blockProduce.reset();
            _blockVOList.clear();
        });
    _blockProduce = table.value_or(BlockProduce{});
}

const BlockProduce& TownFactory::Produce() {
    if (!_blockProduce) LoadProduce();
    return *_blockProduce;
}

void TownFactory::Init() {
    _blockVOList = CreateBlockVOList();
}

std::vector<BlockVO> TownFactory::CreateBlockVOList() {
    // Reads the file again on each call, even when a table is held.
    LoadProduce();
    BlockDAL dal;
    std::vector<BlockVO> list;
    for (const ProduceConfig& row : _blockProduce->root.blocks) {
        // Levels are text in the table; keeping just the level-1 rows gives one record per block.
        if (row.blockLevel != "1") continue;
        BlockVO vo;
        vo.blockID = row.blockID;
        vo.cost = dal.GetBlockUpgradeCost(row.blockID, 1);
        vo.produce = dal.GetBlockProduce(row.blockID, 1);
        vo.unlockType = ParseInt32(dal.GetUnlockType(row.blockID)).value_or(0);
        vo.unlockArgs = dal.GetArgs(row.blockID);
        vo.iconPath = dal.GetBlockIconPath(row.blockID, 1);
        vo.name = dal.GetBlockName(row.blockID);
        list.push_back(std::move(vo));
    }
    return list;
}

TownVO TownFactory::CreateTownVO(const std::string& townID) {
    TownDAL dal;
    return TownVO{townID, dal.GetTownName(townID), dal.IsUnlock(townID), dal.GetUnlockDesc(townID)};
}

BlockVO TownFactory::CreateBlockVO(const std::string& blockID, int blockLevel) {
    BlockDAL dal;
    BlockVO vo;
    vo.blockID = blockID;
    vo.name = dal.GetBlockName(blockID);
    vo.produce = dal.GetBlockProduce(blockID, blockLevel);
    vo.maxLevel = dal.GetMaxLevel(blockID);
    // Level 0 stands for an unbuilt block and takes the build cost. With a top level of 5, level 5
    // still looks up an upgrade cost, while 6 leaves the cost at its default.
    if (vo.maxLevel >= blockLevel)
        vo.cost =
            blockLevel < 1 ? dal.GetBlockBuildCost(blockID) : dal.GetBlockUpgradeCost(blockID, blockLevel);
    vo.iconPath = dal.GetBlockIconPath(blockID, blockLevel);
    vo.isUnlocked = dal.IsUnlock(blockID);
    return vo;
}

SlotVO TownFactory::CreateSlotVO(const std::string& townID, int slotPos) {
    SlotDAL dal;
    SlotVO vo;
    vo.townID = townID;
    vo.slotPos = slotPos;
    vo.isUnlocked = dal.IsSlotUnlocked(townID, slotPos);
    auto slot = dal.GetActiveSlotData(townID, slotPos);
    if (!slot) return vo;
    const engine::DateTime now = engine::Clock::Now();
    SlotService service;
    // The store comes first, so the time passed is credited before an ended cooldown raises the
    // level. Both must precede the reads below, or the record would show old values.
    service.CalculateStore(townID, slotPos, now);
    service.UpdateCD(townID, slotPos, now);
    vo.slotInfoData = dal.GetSlotInfoData(slot->slotInfoID);
    if (vo.slotInfoData) vo.blockVO = CreateBlockVO(vo.slotInfoData->blockID, vo.slotInfoData->blockLevel);
    vo.activeSlotCDData = dal.GetActiveSlotCDData(townID, slotPos);
    if (vo.activeSlotCDData) vo.remainCD = dal.GetRemainCD(townID, slotPos);
    return vo;
}
