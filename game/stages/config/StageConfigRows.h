#pragma once
// Rows of the per-stage configuration tables read by LocalData_Stage.
#include <map>
#include <optional>
#include <string>

#include "core/WholeDefine.h"
#include "engine/json/JsonRecord.h"

// The combo rewards of one stage: Reward holds "combo=itemID=amount" entries joined by ",".
class ComboReward {
  public:
    int StageID = 0;
    std::string Reward;
    // Built by Init from Reward.
    std::map<int, WholeDefine::KeyValue> RewardDict;

    // Malformed entries (not three integers) and repeated combos are logged and skipped.
    void Init();
    // The (item id, amount) of that combo, or none.
    std::optional<WholeDefine::KeyValue> GetReward(int combo) const;

    ENGINE_JSON_RECORD(ComboReward, StageID, Reward)
};

class AimBallConfig {
  public:
    // The level (node) number.
    int StageID = 0;
    // The Number of the ball the cue points at when a turn of that level starts.
    int TargetBallID = 0;

    ENGINE_JSON_RECORD(AimBallConfig, StageID, TargetBallID)
};

class SpecialStageOpenConfig {
  public:
    // The normal stage whose all-combo clear offers the special stage.
    int StageID = 0;
    int OpenSpecialStageID = 0;
    int GoldReward = 0;

    ENGINE_JSON_RECORD(SpecialStageOpenConfig, StageID, OpenSpecialStageID, GoldReward)
};
