/*
 * Loads the AI stage table from its JSON resource and finds rows by 1-based position; a failed
 * read leaves the table empty, so a lookup by position gives null.
 */
#include "ai/config/LocalData_AI.h"

#include "core/ResourceRows.h"

void LocalData_AI::Init() {
    AILevelConfig.clear();
    auto rows = ReadResourceJson<std::vector<AIConfig>>("Json/StageConfig/AIStage/AILevel");
    if (!rows) return;
    for (auto& row : *rows)
        AILevelConfig.push_back(std::make_shared<AIConfig>(std::move(row)));
}

std::shared_ptr<AIConfig> LocalData_AI::GetAILevelListConfig(int StageId) const {
    if (StageId < 1 || StageId > static_cast<int>(AILevelConfig.size())) return nullptr;
    return AILevelConfig[static_cast<size_t>(StageId - 1)];
}
