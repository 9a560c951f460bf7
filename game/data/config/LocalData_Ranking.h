#pragma once
// The production ranking list. A new player starts at index (list length + 1), so start-up reads it
// before the saved state.
#include <vector>

#include "core/LocalDataBase.h"
#include "data/config/RankingConfig.h"

class LocalData_Ranking : public LocalDataSingleton<LocalData_Ranking> {
  public:
    std::vector<ProductionRanking> productionRankingList;

    // Reads "Json/L_ProductionRankingConfig" (the list is replaced).
    void Init() override { productionRankingList = ReadList<ProductionRanking>("ProductionRankingConfig"); }

    const std::vector<ProductionRanking>& GetProductionRankingList() const { return productionRankingList; }
};
