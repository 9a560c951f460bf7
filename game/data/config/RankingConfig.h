#pragma once
// Ranking rows: the base holds the value that places a player; "Json/L_ProductionRankingConfig"
// ranks by gold produced per second.
#include <string>

#include "engine/json/JsonRecord.h"

class RankingConfig {
  public:
    float Value = 0.0f;

    ENGINE_JSON_RECORD(RankingConfig, Value)
};

class ProductionRanking : public RankingConfig {
  public:
    int Icon = 0;
    std::string Name;

    ENGINE_JSON_RECORD_DERIVED(ProductionRanking, RankingConfig, Icon, Name)
};
