#pragma once
// One row of "Json/L_CueInfo": a cue's stats, price and how it is obtained.
#include <cstdint>
#include <string>

#include "engine/json/JsonRecord.h"

enum class GetCueType : int32_t { Gold = 1, Fragment = 2, Diamond = 3, SevenDay = 4 };
ENGINE_JSON_ENUM(GetCueType, Gold, Fragment, Diamond, SevenDay)

class CueInfo {
  public:
    int CueID = 0;
    std::string Power;  // a number from 0 to 100
    std::string iconName;
    std::string Gold;  // the gold bonus: a number followed by "%"
    std::string Line;  // a number from 0 to 10
    int itemType = 0;
    int price = 0;        // diamonds for a diamond cue, fragments for a fragment cue
    std::string cueName;  // localization key
    int selectID = 0;     // position in the shop's cue list, from 1
    ::GetCueType getCueType = ::GetCueType::Gold;
    std::string fragmentID;  // bag item id of the cue's fragments
    int level = 0;

    ENGINE_JSON_RECORD(CueInfo, CueID, Power, iconName, Gold, Line, itemType, price, cueName, selectID,
                       getCueType, fragmentID, level)
};
