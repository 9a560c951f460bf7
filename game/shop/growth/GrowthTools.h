#pragma once
// What the growth frames share: the player's aid levels and gold, the level-up effect, and the
// refusals of an upgrade.
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace GrowthTools {

inline constexpr const char* kMaxLevelTip = "Growth level reaches the upper limit";
inline constexpr const char* kLackOfGoldTip = "Not enough gold coins, {0} gold coins required";

struct Levels {
    int regretBall = 0;
    int freeBall = 0;
    int telescope = 0;
    int hp = 0;
};
Levels Current();
double Gold();
// Tips "Not enough gold coins, {0} gold coins required" with the price and returns false when the
// player's gold is below it; otherwise spends it and returns true.
bool Pay(int price);
// The trigger "levelUp" on the animator and the level-up effect made under its object.
void PlayLevelUp(const engine::Ref<engine::Animator>& animator,
                 const engine::Ref<engine::GameObject>& effect);

}  // namespace GrowthTools
