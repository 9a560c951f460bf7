#pragma once
// One row of "UserData.json": the lucky-ring and online-bonus times of a player id.
#include <string>

#include "engine/core/DateTime.h"
#include "engine/json/JsonRecord.h"

class UserDataPO {
  public:
    std::string UID;                        // the game uses the single id "1"
    int curSpecialStageID = 0;              // next lucky-ring stage to play
    engine::DateTime LastSpecialStageTime;  // last free lucky-ring stage
    engine::DateTime LastOnlineBonusTime;   // last reset of the online bonuses

    ENGINE_JSON_RECORD(UserDataPO, UID, curSpecialStageID, LastSpecialStageTime, LastOnlineBonusTime)
};
