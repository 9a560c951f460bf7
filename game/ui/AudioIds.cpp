/*
 * Maps sound and music ids to clip names by using the enum value as an index into a fixed table,
 * so the order of each table must match its enum: SE::hit_01 is 23 and kSENames[23] is "hit_01".
 */
#include "ui/AudioIds.h"

#include <array>

namespace {

// An entry left out at the end would be an empty name, which callers that count upwards take as
// the end of the list.
constexpr std::array<std::string_view, 38> kSENames = {
    "none",        "click_button", "startGame",   "hitcusion",   "win",         "win_allCombo", "sfx_coins",
    "regret",      "stir",         "combo_1",     "combo_2",     "combo_3",     "combo_4",      "combo_5",
    "combo_6",     "collide_01",   "collide_02",  "collide_03",  "collide_04",  "collide_05",   "collide_06",
    "collide_07",  "collide_08",   "hit_01",      "hit_02",      "hit_03",      "hit_04",       "hit_05",
    "hit_06",      "hit_07",       "hit_08",      "inpocket_01", "inpocket_02", "inpocket_03",  "inpocket_04",
    "inpocket_05", "inpocket_06",  "inpocket_07",
};

constexpr std::array<std::string_view, 7> kBGMNames = {
    "none", "bgm_lobby", "bgm_ingame", "bgm_dec", "bossWindow", "BuildingList", "Shop",
};

}  // namespace

// A negative value turns into a huge index and fails the same bounds check.
std::string_view SEName(SE se) {
    const auto index = static_cast<size_t>(se);
    return index < kSENames.size() ? kSENames[index] : std::string_view{};
}

std::string_view BGMName(BGM bgm) {
    const auto index = static_cast<size_t>(bgm);
    return index < kBGMNames.size() ? kBGMNames[index] : std::string_view{};
}
