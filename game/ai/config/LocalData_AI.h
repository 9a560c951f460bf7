#pragma once
// The AI stage table: one row per AI opponent level. Rows are found by their position, not their id.
#include <memory>
#include <string>
#include <vector>

#include "core/LocalDataBase.h"
#include "engine/json/JsonRecord.h"

class AIConfig {
  public:
    int id = 0;
    // The AI stage played ("Json/StageConfig/AIStage/Stages").
    int stageID = 0;
    // 1-based AI level of the AI player.
    int level = 0;
    std::string bossName;
    // Resource path of the opponent's sprite.
    std::string bossIcon;
    std::string mapSpeak;
    std::string speak1;
    std::string speak2;
    // Star tasks, "code,num" or "code".
    std::string task1;
    std::string task2;
    std::string task3;
    std::string CueID;

    ENGINE_JSON_RECORD(AIConfig, id, stageID, level, bossName, bossIcon, mapSpeak, speak1, speak2, task1,
                       task2, task3, CueID)
};

class LocalData_AI : public LocalDataSingleton<LocalData_AI> {
  public:
    std::vector<std::shared_ptr<AIConfig>> AILevelConfig;

    void Init() override;

    const std::vector<std::shared_ptr<AIConfig>>& GetAILevelListConfig() const { return AILevelConfig; }
    // The row at that position counted from 1, or null outside the list.
    std::shared_ptr<AIConfig> GetAILevelListConfig(int StageId) const;
};
