/*
 * Reads levels and gold from the player data and takes the payment for upgrades. Without player
 * data both read as zero, so Pay refuses a price above 0.
 */
#include "shop/growth/GrowthTools.h"

#include "data/UserDataMgr.h"
#include "engine/text/Format.h"
#include "shop/ShopTips.h"

namespace GrowthTools {

Levels Current() {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return {};
    return {player->Lv_RegretBall, player->Lv_FreeBall, player->Lv_Telescope, player->Lv_Hp};
}

double Gold() {
    return UserDataMgr::PlayerData() ? UserDataMgr::GetGold() : 0;
}

bool Pay(int price) {
    if (Gold() < price) {
        ShopTips::Show(engine::text::Format(kLackOfGoldTip, price));
        return false;
    }
    // Widened before the sign changes; gold is spent by adding a negative amount.
    UserDataMgr::AddGold(-static_cast<int64_t>(price));
    return true;
}

void PlayLevelUp(const engine::Ref<engine::Animator>& animator,
                 const engine::Ref<engine::GameObject>& effect) {
    // The effect is made under the animator's object, so without an animator neither plays.
    if (!animator) return;
    animator->SetTrigger("levelUp");
    if (!effect) return;
    engine::GameObject* made = engine::Instantiate(effect.Get(), animator->transform());
    made->SetActive(true);
    // The effect plays once.
    engine::Destroy(made, 1.0f);
}

}  // namespace GrowthTools
