/*
 * Computes upgrade prices and aid limits from fixed tables and the player's levels. Prices depend
 * only on the level passed in, while the limits read the current levels through
 * PlayerGrowthLevels.
 */
#include "data/config/LocalData_User.h"

#include <array>
#include <cstdint>
#include <limits>

#include "data/config/PlayerGrowthLevels.h"

namespace {

// The array sizes match the level limits in the header: 20 for the telescope, 5 for HP and 9 for
// the other two aids.
constexpr std::array<int, 20> TelescopePrices = {5000,   10000,  15000,  20000,  30000,  40000,  50000,
                                                 65000,  75000,  85000,  100000, 115000, 130000, 145000,
                                                 160000, 180000, 200000, 220000, 240000, 260000};
constexpr std::array<int, 5> HpPrices = {10000, 15000, 30000, 45000, 60000};
constexpr std::array<int, 9> AidPrices = {5000, 15000, 30000, 50000, 70000, 100000, 130000, 160000, 200000};

// Levels 0 to N-2 have their own price; every other level takes the last one.
template <size_t N>
int PriceAt(const std::array<int, N>& prices, int lv) {
    // The last index is left to back(), as are levels out of range. For HP, level 0 costs 10000,
    // level 3 costs 45000, and level 4, 9 or -1 costs 60000.
    return lv >= 0 && lv < static_cast<int>(N) - 1 ? prices[static_cast<size_t>(lv)] : prices.back();
}

}  // namespace

int LocalData_User::Limit_RegretBall() {
    return PlayerGrowthLevels::Current().Lv_RegretBall + 99;
}

int LocalData_User::Limit_FreeBall() {
    return PlayerGrowthLevels::Current().Lv_FreeBall + 1;
}

int LocalData_User::GetTelescopeUpLvNeedGold(int lv) {
    return PriceAt(TelescopePrices, lv);
}

int LocalData_User::GetMainBallTelescopeUpLvNeedGold(int lv) {
    // Saturates instead of overflowing for absurd levels.
    int64_t gold = 5000 * (static_cast<int64_t>(lv) + 1);
    // Level 3 costs 20000. Level 429495 still fits at 2147480000; the next one is capped. The
    // 64-bit widening comes before the + 1, so the sum cannot overflow either.
    if (gold > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (gold < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(gold);
}

int LocalData_User::GetHPUpLvNeedGold(int lv) {
    return PriceAt(HpPrices, lv);
}

int LocalData_User::GetRegretBallUpLvNeedGold(int lv) {
    return PriceAt(AidPrices, lv);
}

int LocalData_User::GetFreeBallUpLvNeedGold(int lv) {
    return PriceAt(AidPrices, lv);
}
