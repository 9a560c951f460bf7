/*
 * Loads the constellation rows from a JSON resource and hands them out by position; the list is
 * cleared first, so a failed read leaves it empty.
 */
#include "stages/config/LocalData_Constellation.h"

#include "core/ResourceRows.h"

void LocalData_Constellation::Init() {
    constellationListConfigList.clear();
    auto rows =
        ReadResourceJson<std::vector<ConstellationConfig>>("Json/StageConfig/Constellation/constellation");
    if (!rows) return;
    for (auto& row : *rows)
        constellationListConfigList.push_back(std::make_shared<ConstellationConfig>(std::move(row)));
}

std::shared_ptr<ConstellationConfig> LocalData_Constellation::GetConstellationListConfig(int StageId) const {
    // Position 1 gives the first row and 0 gives null; the row's own id is not consulted.
    if (StageId < 1 || StageId > static_cast<int>(constellationListConfigList.size())) return nullptr;
    return constellationListConfigList[static_cast<size_t>(StageId - 1)];
}
