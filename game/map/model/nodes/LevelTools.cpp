/*
 * Answers level questions from three sources: the stage in play, the saved player data and the
 * level table, which each FindLevelRow call opens and scans anew.
 */
#include "map/model/nodes/LevelTools.h"

#include "core/TextParse.h"
#include "data/UserDataMgr.h"
#include "data/config/GameConfigPath.h"
#include "map/model/TableRows.h"
#include "stages/config/StageInPlay.h"

int LevelTools::GetCurrentOpenLevel() const {
    return ParseInt32(StageInPlay::Current().nodeID).value_or(-1);
}

int LevelTools::GetCurrentMaxLevel() const {
    const auto& player = UserDataMgr::PlayerData();
    return (player ? player->NormalStageProgress : 0) + 1;
}

std::optional<LevelRow> LevelTools::FindLevelRow(int level) {
    auto table = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_LEVELS, "root",
                                                                  "levels", "id");
    std::optional<LevelRow> found;
    TableRows::ForEach(*table, [&](const engine::Json& row) {
        const std::string id = TableRows::Cell(row, "id");
        // An id that is not a number is an empty optional and so differs from every level. The
        // return leaves only this row's callback; the scan goes on, and a later match replaces
        // found.
        if (ParseInt32(id) != level) return;
        found =
            LevelRow{id, ParseInt32(TableRows::Cell(row, "type")).value_or(0), TableRows::Cell(row, "args")};
    });
    return found;
}
