/*
 * Holds the building tables and answers for configuration, level limits and challenge prices.
 * Level rows sit in a dictionary per building, keyed by level, and the challenge cost is read from
 * a separate JSON table on each call. The dice gamble is reached through BuildingHooks, so this
 * code needs no knowledge of who provides it.
 */
#include "map/config/LocalData_WorldMap.h"

#include <algorithm>

#include "core/framework/IOModule.h"
#include "engine/core/Log.h"
#include "map/config/BuildingHooks.h"

void LocalData_WorldMap::Init() {
    AddById(buildingDict, ReadList<BuildingConfig>("BuildingConfig"), &BuildingConfig::BuildingID);
    for (const BuildingLvConfig& row : ReadList<BuildingLvConfig>("BuildingLvConfig"))
        buildingLvDict[row.BuildingID].try_emplace(row.Lv, std::make_shared<BuildingLvConfig>(row));
}

std::shared_ptr<BuildingConfig> LocalData_WorldMap::GetBuildingConfig(int buildingID) const {
    auto it = buildingDict.find(buildingID);
    return it == buildingDict.end() ? nullptr : it->second;
}

std::shared_ptr<BuildingLvConfig> LocalData_WorldMap::GetBuildingLvConfig(int buildingID, int lv) const {
    auto building = buildingLvDict.find(buildingID);
    if (building == buildingLvDict.end()) return nullptr;
    auto level = building->second.find(lv);
    return level == building->second.end() ? nullptr : level->second;
}

int LocalData_WorldMap::GetBuildingMaxLv(int buildingID) const {
    auto building = buildingLvDict.find(buildingID);
    if (building == buildingLvDict.end()) {
        engine::Log::Errorf("Building {} has no level rows", buildingID);
        return 0;
    }
    // The row count equals the highest level only while levels run from 1 without gaps.
    return static_cast<int>(building->second.size());
}

int LocalData_WorldMap::GetChallengeConsume(int buildingID, int challengeCount) const {
    auto config = GetBuildingConfig(buildingID);
    if (!config) {
        engine::Log::Errorf("Building {} has no configuration row", buildingID);
        return 0;
    }
    // The clamp caps the surcharge: with a cost of 25, 5 challenges give 1.5 * 25 = 37.5, cut to
    // 37, and 12 count as 10 and give 50.
    int c = std::clamp(challengeCount, 0, 10);
    auto table =
        ResourceFileReaderFactory::CreateJsonTableReader("Json/Map/Buildings", "root", "buildings", "id");
    int cost = 0;
    // A failed read of the cost is logged and priced at 0 instead of reaching the caller as an
    // exception.
    try {
        cost = table->GetValue<int>(std::to_string(config->BuildingID), "cost");
    } catch (const std::exception& e) {
        engine::Log::Errorf("Building {} cost: {}", buildingID, e.what());
        return 0;
    }
    return static_cast<int>((static_cast<float>(c) / 10.0f + 1.0f) * static_cast<float>(cost));
}

void LocalData_WorldMap::Open(int buildingID, int type, std::function<void(bool isWin)> onEvent) const {
    // On this return, and when no hook is installed, onEvent is never called, so a caller can't
    // count on an answer.
    if (type != 0) return;
    const auto& open = BuildingHooks::Instance().OpenGuessDice;
    if (!open) {
        engine::Log::Warning("LocalData_WorldMap.Open: the dice gamble is not available");
        return;
    }
    open(buildingID, std::move(onEvent));
}
