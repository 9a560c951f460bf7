#pragma once
// The world map's countries and cities. A country lists one city per map chapter (city t lies in
// chapter t); a city lists its normal stages in play order.
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

class City {
  public:
    int ID = 0;
    std::string Name;
    // Consecutive ascending stage ids; never empty in the shipped table.
    std::vector<int> StageList;

    // The first and last stage; 0 for a city without stages.
    int GetMinStageID() const { return StageList.empty() ? 0 : StageList.front(); }
    int GetMaxStageID() const { return StageList.empty() ? 0 : StageList.back(); }
    // How many of its stages earned a golden cup (cupSet: the player's cup stage ids).
    int GetCupCount(const std::vector<int>& cupSet) const;
    // Every stage has its cup.
    bool IsAllCombo(const std::vector<int>& cupSet) const;

    // The state rules of a city for the player's NormalStageProgress (the next stage is progress + 1).
    bool IsUnlocked(int normalStageProgress) const;
    bool IsCurrent(int normalStageProgress) const;
    bool IsPassed(int normalStageProgress) const;
    bool ContainsNextStage(int normalStageProgress) const;
    // The stages of the city already won, 0 .. stage count.
    int GetStagesDone(int normalStageProgress) const;

    ENGINE_JSON_RECORD(City, ID, Name, StageList)
};

class Country {
  public:
    int ID = 0;
    std::string Name;
    std::vector<std::shared_ptr<City>> CityList;

    ENGINE_JSON_RECORD(Country, ID, Name, CityList)
};
