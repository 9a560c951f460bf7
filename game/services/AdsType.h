#pragma once
// The purpose of an ad shown through AdsMgr: it chooses the rewarded placement and labels the
// analytics of the ad.
#include <string>

#include "engine/json/JsonRecord.h"

enum class AdsType {
    None = 0,
    AddGem = 1,
    AddGold = 2,
    AddHP = 3,
    AddConTime = 4,
    AddRegretBall = 5,
    AddLuckyRing = 6,
    AddShopItem = 7,
    UnlockSlot = 8,
    EndCD = 9,
    DoubleStore = 10,
    AddPhy = 11,
    FullVideo = 12,
    OnlineBonus = 13,
    DoubleReward = 14,
    TripleReward = 15,
    OnlineBonusExtra = 16,
    TreasureChest = 17,
    TreasureChestDouble = 18,
    MeetingTime = 19,
    RewardAD = 20,
};
ENGINE_JSON_ENUM(AdsType, None, AddGem, AddGold, AddHP, AddConTime, AddRegretBall, AddLuckyRing, AddShopItem,
                 UnlockSlot, EndCD, DoubleStore, AddPhy, FullVideo, OnlineBonus, DoubleReward, TripleReward,
                 OnlineBonusExtra, TreasureChest, TreasureChestDouble, MeetingTime, RewardAD)

// The value's name ("AddPhy"); the number in decimal for a value outside the list.
std::string AdsTypeName(AdsType type);
