/*
 * Finds a block's picture, or draws a named plate in its place.
 */
#include "towns/templates/TownArt.h"

#include <array>
#include <cctype>

namespace TownArt {

std::shared_ptr<engine::Sprite> BlockSprite(const std::string& iconPath, const std::string& blockName) {
    if (auto shipped = engine::Sprite::LoadIfPresent(iconPath)) return shipped;
    static constexpr std::array<const char*, 5> kStages = {"", " II", " III", " IV", " V"};
    size_t stage = 1;
    const size_t cut = iconPath.rfind('_');
    // Only a single digit right after the last underscore counts: "shop_3" gives " III", while
    // "shop_12" stays at stage 1. Digits 0 and 6 to 9 add no suffix.
    if (cut != std::string::npos && cut + 2 == iconPath.size() &&
        std::isdigit(static_cast<unsigned char>(iconPath.back())))
        stage = static_cast<size_t>(iconPath.back() - '0');
    const std::string suffix = stage >= 1 && stage <= kStages.size() ? kStages[stage - 1] : "";
    return engine::Sprite::Generated("Town/Block/" + blockName + suffix, 200, 200);
}

}  // namespace TownArt
