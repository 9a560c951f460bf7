#pragma once
// Builders of the online bonuses' view records and views.
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "rewards/online/OnlineBonusRecords.h"

class BonusItemCtrl;
class OnlineBonusSlotCtrl;

class OnlineBonusFactory {
  public:
    // One per table row, in file order.
    static std::vector<OnlineBonusVO> CreateVOList();
    static OnlineBonusVO CreateVO(const std::string& bonusID);
    // A slot ("GameWindow/RewardSlot") under content, initialised with vo; null when the template
    // is missing.
    static OnlineBonusSlotCtrl* CreateOnlineBonusComponent(const OnlineBonusVO& vo,
                                                           engine::Transform* content);
    static BonusItemCtrl* CreateBonusItemCtrl(int itemID, int itemAmount, engine::Transform* content);
};
