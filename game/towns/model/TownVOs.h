#pragma once
// The view records the town rules hand to the screens in their bus events (the payload holds the
// record itself: a SlotVO, BlockVO or TownVO), built fresh each time.
#include <optional>
#include <string>

#include "towns/model/TownRecords.h"

struct TownVO {
    std::string townID;
    std::string townName;
    bool isUnlocked = false;
    std::string unlockTip;  // empty when no building unlocks the town
};

struct BlockVO {
    std::string blockID;
    bool isUnlocked = false;
    std::string name;
    int unlockType = 0;
    std::string unlockArgs;
    float produce = 0;  // gold per second at the record's level
    int cost = 0;       // build cost at level 0, else the upgrade cost of the level
    std::string iconPath;
    int maxLevel = 0;
};

struct SlotVO {
    std::string townID;
    int slotPos = 0;
    bool isUnlocked = false;
    std::optional<SlotInfoData> slotInfoData;          // none while nothing is built
    std::optional<ActiveSlotCDData> activeSlotCDData;  // none without a running cooldown
    std::optional<BlockVO> blockVO;                    // the built block at its current level
    float remainCD = 0;
};
