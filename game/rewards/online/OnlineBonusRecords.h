#pragma once
// The online-time bonuses' saved records (three files, each a JSON list) and their view record.
#include <optional>
#include <string>

#include "engine/json/JsonRecord.h"

// A countdown running: duration seconds left ("OnlineBonusDuration.json").
struct OnlineBonusDurationEntity {
    std::string bonusID;
    float duration = 0;
    ENGINE_JSON_RECORD(OnlineBonusDurationEntity, bonusID, duration)
};

// Counted down, not claimed yet ("CompletedOnlineBonus.json").
struct CompletedOnlineBonusEntity {
    std::string bonusID;
    ENGINE_JSON_RECORD(CompletedOnlineBonusEntity, bonusID)
};

// Claimed ("ClaimedOnlineBonus.json").
struct ClaimedOnlineBonusEntity {
    std::string bonusID;
    ENGINE_JSON_RECORD(ClaimedOnlineBonusEntity, bonusID)
};

// One bonus as the popup shows it, built per use from the table and the three files.
struct OnlineBonusVO {
    std::string bonusID;
    int itemID = 0;
    int itemAmount = 0;
    float timeCounter = 0;
    bool ad = false;
    std::optional<OnlineBonusDurationEntity> durationInfo;
    std::optional<ClaimedOnlineBonusEntity> claimedInfo;
    std::optional<CompletedOnlineBonusEntity> completeInfo;
    // The first entry of the durations file: the countdown the player sees.
    bool showDeltaTime = false;
};
