#pragma once
// The three tasks of each three-star stage. Row n of the table belongs to three-star stage n.
#include <memory>
#include <string>
#include <vector>

#include "core/LocalDataBase.h"
#include "engine/json/JsonRecord.h"

// A task code: "1" clear the table, "3" clear it as an all-combo clear, or "x,N": end with at least
// N lives.
class NormalStarConfig {
  public:
    int stageID = 0;
    std::string task1;
    std::string task2;
    std::string task3;

    ENGINE_JSON_RECORD(NormalStarConfig, stageID, task1, task2, task3)
};

class LocalData_NormalStar : public LocalDataSingleton<LocalData_NormalStar> {
  public:
    std::vector<std::shared_ptr<::NormalStarConfig>> NormalStarConfig;

    void Init() override;

    const std::vector<std::shared_ptr<::NormalStarConfig>>& GetNormalStarListConfig() const {
        return NormalStarConfig;
    }
    // Row StageId - 1 (its own stageID is not consulted), or null outside 1..row count.
    std::shared_ptr<::NormalStarConfig> GetNormalStarListConfig(int StageId) const;
};
