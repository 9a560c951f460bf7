/*
 * Names an ad type through its enum's name table, else numerically.
 */
#include "services/AdsType.h"

std::string AdsTypeName(AdsType type) {
    if (auto name = engine::JsonEnumToName(type)) return std::string(*name);
    return std::to_string(static_cast<int>(type));
}
