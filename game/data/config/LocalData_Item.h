#pragma once
// The item table by id, the aid prices and the free-aid counts.
#include <memory>
#include <vector>

#include "core/LocalDataBase.h"
#include "data/config/GameItemConfig.h"
#include "engine/core/OrderedMap.h"

class LocalData_Item : public LocalDataSingleton<LocalData_Item> {
  public:
    static constexpr int BuyRegretBallPrice = 10;
    static constexpr int BuyTelescopePrice = 10;
    static constexpr int BuyMainBallTelescopePrice = 10;
    static constexpr int BuyFreeBallPrice = 10;
    static constexpr int BuyRegretBallDiamond = 10;
    static constexpr int BuyRegretBallCount = 5;
    static constexpr int FreeItem_FreeBall = 0;
    static constexpr int FreeItem_RegretBall = 0;
    static constexpr int DiamondsBuyGoldRate = 1000;

    engine::OrderedMap<int, std::shared_ptr<GameItemConfig>> GameItemDict;  // by ItemID, first row wins
    std::vector<std::shared_ptr<GameItemConfig>> GameItemList;              // file order

    // Reads "Json/L_GameItem".
    void Init() override;

    std::shared_ptr<GameItemConfig> GetGameItemConfig(int itemID) const;
    // The first Cue item whose Value is cueID in decimal.
    std::shared_ptr<GameItemConfig> GetCueItemConfig(int cueID) const;
};
