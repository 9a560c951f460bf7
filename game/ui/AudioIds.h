#pragma once
// Sound-effect and music ids; the name of a value is the name of its clip under "Audio/SE/" or
// "Audio/BGM/". The numbers are part of the script interface.
#include <string_view>

enum class SE {
    none = 0,
    click_button = 1,
    startGame = 2,
    hitcusion = 3,
    win = 4,
    win_allCombo = 5,
    sfx_coins = 6,
    regret = 7,
    stir = 8,
    combo_1 = 9,
    combo_2 = 10,
    combo_3 = 11,
    combo_4 = 12,
    combo_5 = 13,
    combo_6 = 14,
    collide_01 = 15,
    collide_02 = 16,
    collide_03 = 17,
    collide_04 = 18,
    collide_05 = 19,
    collide_06 = 20,
    collide_07 = 21,
    collide_08 = 22,
    hit_01 = 23,
    hit_02 = 24,
    hit_03 = 25,
    hit_04 = 26,
    hit_05 = 27,
    hit_06 = 28,
    hit_07 = 29,
    hit_08 = 30,
    inpocket_01 = 31,
    inpocket_02 = 32,
    inpocket_03 = 33,
    inpocket_04 = 34,
    inpocket_05 = 35,
    inpocket_06 = 36,
    inpocket_07 = 37,
};

enum class BGM {
    none = 0,
    bgm_lobby = 1,
    bgm_ingame = 2,
    bgm_dec = 3,
    bossWindow = 4,
    BuildingList = 5,
    Shop = 6
};

// The value's name; "" for a number outside the list.
std::string_view SEName(SE se);
std::string_view BGMName(BGM bgm);
// The ball-collision sounds collide_01 to collide_08.
constexpr bool IsCollisionSound(SE se) {
    return se >= SE::collide_01 && se <= SE::collide_08;
}
