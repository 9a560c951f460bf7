#pragma once
// One row of "Json/L_Cue": a cue and the golden-cup count that unlocks it.
#include "engine/json/JsonRecord.h"

class Cue {
  public:
    int CueID = 0;
    int UnlockCup = 0;

    ENGINE_JSON_RECORD(Cue, CueID, UnlockCup)
};
