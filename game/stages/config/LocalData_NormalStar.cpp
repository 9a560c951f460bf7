/*
 * Fills the row list from one JSON resource and hands out shared rows by position; a failed read
 * leaves the list empty, so each lookup by stage number then returns null.
 */
#include "stages/config/LocalData_NormalStar.h"

#include "core/ResourceRows.h"

void LocalData_NormalStar::Init() {
    NormalStarConfig.clear();
    auto rows = ReadResourceJson<std::vector<::NormalStarConfig>>(
        "Json/StageConfig/NormalStarStage/normalStarCondConfig");
    if (!rows) return;
    for (auto& row : *rows)
        NormalStarConfig.push_back(std::make_shared<::NormalStarConfig>(std::move(row)));
}

std::shared_ptr<NormalStarConfig> LocalData_NormalStar::GetNormalStarListConfig(int StageId) const {
    if (StageId < 1 || StageId > static_cast<int>(NormalStarConfig.size())) return nullptr;
    return NormalStarConfig[static_cast<size_t>(StageId - 1)];
}
