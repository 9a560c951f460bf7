#pragma once
// The map buildings' configuration: one row per building and one per building level.
#include <functional>
#include <memory>
#include <string>

#include "core/LocalDataBase.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/JsonRecord.h"

class BuildingConfig {
  public:
    int BuildingID = 0;
    std::string ChallengeReward;
    int BossListID = 0;

    ENGINE_JSON_RECORD(BuildingConfig, BuildingID, ChallengeReward, BossListID)
};

class BuildingLvConfig {
  public:
    int BuildingID = 0;
    int Lv = 0;
    // Gold per second at this level.
    float Produce = 0;
    int Capacity = 0;
    // Gold to go from this level to the next.
    int UpLvGold = 0;
    int Icon = 0;

    ENGINE_JSON_RECORD(BuildingLvConfig, BuildingID, Lv, Produce, Capacity, UpLvGold, Icon)
};

class LocalData_WorldMap : public LocalDataSingleton<LocalData_WorldMap> {
  public:
    engine::OrderedMap<int, std::shared_ptr<BuildingConfig>> buildingDict;
    engine::OrderedMap<int, engine::OrderedMap<int, std::shared_ptr<BuildingLvConfig>>> buildingLvDict;

    void Init() override;

    std::shared_ptr<BuildingConfig> GetBuildingConfig(int buildingID) const;
    std::shared_ptr<BuildingLvConfig> GetBuildingLvConfig(int buildingID, int lv) const;
    // The number of level rows of the building; 0 (logged) for a building the table lacks.
    int GetBuildingMaxLv(int buildingID) const;
    // The gold price of challenging the building after challengeCount recorded challenges: the
    // "cost" of "Json/Map/Buildings", 10 % more per challenge, at most double.
    int GetChallengeConsume(int buildingID, int challengeCount) const;
    // Type 0 opens the guess-dice gamble for the building, whose callback hears whether it was won;
    // any other type does nothing.
    void Open(int buildingID, int type, std::function<void(bool isWin)> onEvent) const;
};
