#pragma once
// The templates of the online bonuses' popups and slot.
#include <string>

#include "data/config/GameDefine.h"

namespace OnlineBonusPaths {

inline const std::string& Popup() {
    return GameDefine::PopupTimeRewardWindow;
}
inline const std::string& ExtraPopup() {
    return GameDefine::PopupOnlineBonusExtra;
}
inline const std::string RewardSlot = "GameWindow/RewardSlot";

}  // namespace OnlineBonusPaths
