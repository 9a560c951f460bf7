#pragma once
// The kinds of tutorial guides (the saved key and the template each shows) and the saved guide file
// "Datas/UserGuideDataPath.json": per kind, whether its guide has been completed.
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"

enum class GuideType : int {
    None = -1,
    SelectCountry = 0,
    Init = 1,
    Control = 2,
    Aim = 3,
    SevenDay = 4,
    Shop = 5,
    Diamond = 6,
    Constellation = 7,
    Gambling = 8,
    Meeting = 9,
    Reward = 10,
    SendGift = 11,
    Challenge = 12,
    AIRule = 13,
    Guess = 14,
    Box = 15,
    StageTen = 16,
    StageFive = 17,
};

struct UserGuideDataItem {
    GuideType guideType = GuideType::None;
    // The guide of this kind has been completed.
    bool isShow = false;

    ENGINE_JSON_RECORD(UserGuideDataItem, guideType, isShow)
};

struct UserGuideData {
    std::vector<UserGuideDataItem> userGuideDataItems;

    ENGINE_JSON_RECORD(UserGuideData, userGuideDataItems)
};

namespace GuidePaths {
inline constexpr const char* kGuideFile = "UserGuideDataPath.json";
inline constexpr const char* kGuideFolder = "Prefabs/Guides/";
inline constexpr const char* kHand = "Prefabs/UIeffect/GuidHand";
inline constexpr const char* kClickHint = "Prefabs/UIeffect/Click_C";
}  // namespace GuidePaths

// The template name a kind shows ("InitGuide" ...); empty for None, SelectCountry and unknown values.
std::string GuideTemplateName(GuideType type);
