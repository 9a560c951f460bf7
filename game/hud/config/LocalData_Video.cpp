/*
 * Builds a replay path from a stage type and number and reads the list stored there, looking for
 * the file first so that an absent replay and an unreadable one give different results.
 */
#include "hud/config/LocalData_Video.h"

#include "core/ResourceRows.h"
#include "engine/res/ResourcePath.h"
#include "engine/res/Resources.h"

std::string LocalData_Video::GetVideoPath(StageType stageType, int stageID) {
    return "Json/VideoConfig/" + StageTypeName(stageType) + "/Video_" + std::to_string(stageID);
}

std::optional<std::vector<VideoData>> LocalData_Video::GetVideoDataList(StageType stageType, int stageID) {
    std::string path = GetVideoPath(stageType, stageID);
    // Most stages ship no replay: look before loading so that the common case logs nothing.
    auto checked = engine::ResourcePath::Make(path, engine::Resources::Root());
    // A path that Make refuses also counts as no replay and gives an empty list, not nullopt.
    if (!checked || !checked->FindFile({".json", ".txt"})) return std::vector<VideoData>{};
    auto rows = ReadResourceJson<std::vector<VideoData>>(path);
    if (!rows) return std::nullopt;
    return rows;
}
