/*
 * Decides which day of the login week can be claimed and pays it out. Claim relies on IsTaken and
 * IsAvailable, stores the claim, and only then hands out items and tells the listeners.
 */
#include "rewards/login/LoginRewards.h"

#include <algorithm>

#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "core/Tools.h"
#include "data/UserDataMgr.h"
#include "data/config/LocalData_Activity.h"
#include "engine/core/Clock.h"
#include "script/Knapsack.h"
#include "services/AnalyticsSDK.h"
#include "ui/AudioMgr.h"
#include "ui/UIMgr.h"

namespace {

void Toast(const std::string& key) {
    if (UIMgr* ui = UIMgr::Instance()) ui->Tips(LocalText(key));
}

}  // namespace

bool LoginRewards::IsTaken(int day) {
    const auto& data = UserDataMgr::PlayerData();
    if (!data) return false;
    const auto& taken = data->ReceiveWeekLoginDay;
    return std::find(taken.begin(), taken.end(), day) != taken.end();
}

// Days go strictly in order, one per calendar step: with two days taken only day 3 qualifies, and
// only once the day difference to the last claim is above zero.
bool LoginRewards::IsAvailable(int day) {
    const auto& data = UserDataMgr::PlayerData();
    if (!data) return false;
    return Tools::GetTimeDifferDay(engine::Clock::Now(), data->LastReceiveWeekLoginTime) > 0 &&
           day == static_cast<int>(data->ReceiveWeekLoginDay.size()) + 1;
}

bool LoginRewards::Claim(int day, bool withSevenDayExtra) {
    if (AudioMgr* audio = AudioMgr::Instance()) audio->PlaySE(SE::click_button);
    // Checked first so that a repeated claim gets its own message instead of "not available".
    if (IsTaken(day)) {
        Toast("already received");
        return false;
    }
    auto row = LocalData_Activity::Instance().GetWeekLogin(day);
    if (!row || !IsAvailable(day)) {
        Toast("not available");
        return false;
    }
    // Stored before the event goes out, so listeners that ask again whether a reward is open see
    // the new state.
    UserDataMgr::ReceiveWeekLoginReward(day);
    Toast("Receive success");
    Knapsack::Instance().AddPropToBag(GameItemType::Other, row->ItemId, row->Count);
    if (withSevenDayExtra && day == kSevenDayExtraDay)
        Knapsack::Instance().AddPropToBag(GameItemType::Other, kSevenDayExtraItem, 1);
    EventMgr::Tigger(GameEvent::ReceiveWeekLoginReward);
    if (AnalyticsSDK* analytics = AnalyticsSDK::Instance()) analytics->OnEvent("Sign", std::to_string(day));
    return true;
}
