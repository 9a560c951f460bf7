/*
 * Gives a stage type its text, falling back to its number.
 */
#include "stages/config/StageType.h"

std::string StageTypeName(StageType type) {
    if (auto name = engine::JsonEnumToName(type)) return std::string(*name);
    return std::to_string(static_cast<int>(type));
}
