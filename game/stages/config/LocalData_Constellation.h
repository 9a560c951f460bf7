#pragma once
// The twelve constellations of the constellation stages; row n drives node n of the window and
// belongs to constellation stage n.
#include <memory>
#include <string>
#include <vector>

#include "core/LocalDataBase.h"
#include "engine/json/JsonRecord.h"
#include "stages/config/Ball.h"

class ConstellationConfig {
  public:
    // 1..12; also the StageID of its constellation stage.
    int id = 0;
    int type = 0;
    int args = 0;
    std::string icon;
    std::string pos;
    std::string name;
    std::string desc;
    std::string awardicon;
    std::string awardpos;
    std::string data;
    // The cloth material under "Material/Taini/".
    std::string taini;
    // The effect the win window shows.
    std::string WinEffect;

    ENGINE_JSON_RECORD(ConstellationConfig, id, type, args, icon, pos, name, desc, awardicon, awardpos, data,
                       taini, WinEffect)
};

class ConstellationSlotConfig {
  public:
    int StageID = 0;
    int Type = 0;
    std::vector<std::shared_ptr<Ball>> BallList;

    ENGINE_JSON_RECORD(ConstellationSlotConfig, StageID, Type, BallList)
};

class LocalData_Constellation : public LocalDataSingleton<LocalData_Constellation> {
  public:
    std::vector<std::shared_ptr<ConstellationConfig>> constellationListConfigList;

    void Init() override;

    const std::vector<std::shared_ptr<ConstellationConfig>>& GetAllConstellationListConfig() const {
        return constellationListConfigList;
    }
    // The row at that position counted from 1, or null outside the list.
    std::shared_ptr<ConstellationConfig> GetConstellationListConfig(int StageId) const;
};
