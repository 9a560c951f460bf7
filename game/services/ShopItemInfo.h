#pragma once
// The argument of the bus event BoughtShopItem: what the shop sold. The shop raises it; the gameplay
// listener counts it.
#include <cstdint>
#include <string>

struct ShopItemInfo {
    std::string shopItemUID;  // the shop row id, a whole number
    std::string iconName;
    int32_t itemID = 0;
    int64_t count = 0;
    std::string itemType;  // "1" for equipment
};
