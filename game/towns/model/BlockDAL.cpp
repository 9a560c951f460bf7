/*
 * Answers questions about town blocks from three tables and keeps the list of unlocked ones in a
 * save file. Block and level rows come from JSON readers opened on demand, produce rows from the
 * table held by TownFactory, and unlock records go through TownSaves. The tables are joined by
 * block id and level, with levels held as text in the produce rows and parsed from text in the
 * level rows.
 */
#include "towns/model/BlockDAL.h"

#include <charconv>

#include "core/TextParse.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "map/model/TableRows.h"
#include "towns/model/TownSaves.h"
#include "towns/services/TownFactory.h"

namespace {

const std::string& File() {
    return GameConfigPath::DATAFILE_ACTIVEBLOCK;
}

// A produce cell's number; 0, logged, for a text that is none.
template <typename Number>
Number ProduceNumber(const ProduceConfig& row, const std::string& text, const char* column) {
    Number value = 0;
    // The whole text must be a number: \"12\" gives 12, but \"12a\", an empty cell or a leading
    // space gives 0. Read as int, \"12.5\" also fails, since parsing stops at the point.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Errorf("BlockLevelProduce: block {} level {}: {} \"{}\" is no number", row.blockID,
                            row.blockLevel, column, text);
        return 0;
    }
    return value;
}

}  // namespace

Velmora::IOModule::JsonTableFileLoader& BlockDAL::Blocks() {
    // Opened once per instance; later calls reuse the reader, so the returned reference is good
    // only while this object lives.
    if (!_loaderBlocks)
        _loaderBlocks = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_BLOCKS,
                                                                         "root", "blocks", "id");
    return *_loaderBlocks;
}

Velmora::IOModule::JsonTableFileLoader& BlockDAL::BlockLevels() {
    if (!_loaderBlockLevel)
        _loaderBlockLevel = ResourceFileReaderFactory::CreateJsonTableReader(
            GameConfigPath::JSONFILE_BLOCKLEVEL, "root", "levels", "id");
    return *_loaderBlockLevel;
}

std::string BlockDAL::BlockCell(const std::string& blockID, const std::string& column) {
    // A missing cell reads as an empty text, so callers can't tell it from one left empty.
    return Blocks().GetValue<std::optional<std::string>>(blockID, column).value_or("");
}

std::vector<std::string> BlockDAL::GetBlockKeys() {
    return Blocks().Keys();
}

std::string BlockDAL::GetBlockName(const std::string& blockID) {
    return BlockCell(blockID, "name");
}

std::string BlockDAL::GetUnlockType(const std::string& blockID) {
    return BlockCell(blockID, "unlockType");
}

std::string BlockDAL::GetArgs(const std::string& blockID) {
    return BlockCell(blockID, "unlockArgs");
}

int BlockDAL::GetBlockBuildCost(const std::string& blockID) {
    return Blocks().GetValue<int>(blockID, "cost");
}

const ProduceConfig* BlockDAL::ProduceRow(const std::string& blockID, int blockLevel) {
    // Levels are compared as text, so the table must write them plainly: level 3 matches \"3\" but
    // not \"03\". The result points at the table's own row, not at a copy.
    const std::string level = std::to_string(blockLevel < 1 ? 1 : blockLevel);
    for (const ProduceConfig& row : TownFactory::Produce().root.blocks) {
        if (row.blockID == blockID && row.blockLevel == level) return &row;
    }
    engine::Log::Errorf("BlockLevelProduce: no row of block {} at level {}", blockID, level);
    return nullptr;
}

float BlockDAL::GetBlockProduce(const std::string& blockID, int blockLevel) {
    const ProduceConfig* row = ProduceRow(blockID, blockLevel);
    return row ? ProduceNumber<float>(*row, row->produce, "produce") : 0;
}

// Equals the top level only while the table has one row for each level from 1 up, without gaps or
// repeats.
int BlockDAL::GetMaxLevel(const std::string& blockID) {
    int count = 0;
    for (const ProduceConfig& row : TownFactory::Produce().root.blocks)
        count += row.blockID == blockID ? 1 : 0;
    return count;
}

int BlockDAL::GetBlockUpgradeCost(const std::string& blockID, int blockLevel) {
    // An unbuilt block has no price in the produce table, and ProduceRow would read level 0 as
    // level 1, so the build cost is taken from the block's own row first.
    if (blockLevel == 0) return GetBlockBuildCost(blockID);
    const ProduceConfig* row = ProduceRow(blockID, blockLevel);
    return row ? ProduceNumber<int>(*row, row->cost, "cost") : 0;
}

std::string BlockDAL::GetBlockIconPath(const std::string& blockID, int blockLevel) {
    std::string icon = BlockCell(blockID, "iconName");
    if (blockLevel <= 1) return icon;
    TableRows::ForEach(BlockLevels(), [&](const engine::Json& row) {
        auto level = ParseInt32(TableRows::Cell(row, "level"));
        // Each fitting row overwrites the one before, so rows should rise by level. With rows for
        // 2 and 5, level 4 gets the icon of 2 and level 6 that of 5; were 5 listed first, level 6
        // would end with the icon of 2. Rows whose level is no number are passed over.
        if (TableRows::Cell(row, "buidingID") == blockID && level && *level <= blockLevel)
            icon = TableRows::Cell(row, "icon");
    });
    return icon;
}

int BlockDAL::GetBlockCD(const std::string& blockID, int nextLevel) {
    std::optional<int> cd;
    TableRows::ForEach(BlockLevels(), [&](const engine::Json& row) {
        // The first matching row decides; the remaining rows are still visited but skipped.
        if (cd || TableRows::Cell(row, "buidingID") != blockID) return;
        // A row with an unreadable cd gives 0, which stays distinct from the -1 for no row at all.
        if (ParseInt32(TableRows::Cell(row, "level")) == nextLevel)
            cd = ParseInt32(TableRows::Cell(row, "cd")).value_or(0);
    });
    return cd.value_or(-1);
}

std::vector<BlockDAL::LevelRow> BlockDAL::GetLevelRows(const std::string& blockID) {
    std::vector<LevelRow> rows;
    TableRows::ForEach(BlockLevels(), [&](const engine::Json& row) {
        if (TableRows::Cell(row, "buidingID") != blockID) return;
        // A level that is no number becomes 0 and the row is kept, unlike in GetBlockIconPath.
        rows.push_back({ParseInt32(TableRows::Cell(row, "level")).value_or(0), TableRows::Cell(row, "icon")});
    });
    return rows;
}

std::optional<ActiveBlockData> BlockDAL::Get(const std::string& blockID) {
    // IsUnlock rests on this lookup: a block counts as unlocked when a record with its id is
    // found.
    return TownSaves::First<ActiveBlockData>(File(),
                                             [&](const ActiveBlockData& r) { return r.blockID == blockID; });
}

std::optional<std::vector<ActiveBlockData>> BlockDAL::Get() {
    return TownSaves::Load<ActiveBlockData>(File());
}

void BlockDAL::Add(const std::string& blockID) {
    // No check here for a record the block already has; ask IsUnlock beforehand to avoid adding it
    // again.
    TownSaves::Append(File(), ActiveBlockData{blockID});
}
