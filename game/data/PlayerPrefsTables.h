#pragma once
// The row types of the typed preference tables (PlayerPrefsDB): quest progress and claims, the last
// quest reset, title claims and the game-progress counters.
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/json/JsonRecord.h"

struct QuestProcess {
    static constexpr std::string_view TableName = "QuestProcess";
    int QuestID = 0;
    int Process = 0;
    int PrimaryKey() const { return QuestID; }
    ENGINE_JSON_RECORD(QuestProcess, QuestID, Process)
};

struct QuestBonusClaimed {
    static constexpr std::string_view TableName = "QuestBonusClaimed";
    int QuestID = 0;
    int PrimaryKey() const { return QuestID; }
    ENGINE_JSON_RECORD(QuestBonusClaimed, QuestID)
};

struct QuestPointBonusClaimed {
    static constexpr std::string_view TableName = "QuestPointBonusClaimed";
    int QuestPointBonusID = 0;
    int PrimaryKey() const { return QuestPointBonusID; }
    ENGINE_JSON_RECORD(QuestPointBonusClaimed, QuestPointBonusID)
};

struct QuestLastResetTime {
    static constexpr std::string_view TableName = "QuestLastResetTime";
    int Index = 0;
    engine::DateTime LastTime;
    int PrimaryKey() const { return Index; }
    ENGINE_JSON_RECORD(QuestLastResetTime, Index, LastTime)
};

struct TitleClaimed {
    static constexpr std::string_view TableName = "TitleClaimed";
    int TitleId = 0;
    int PrimaryKey() const { return TitleId; }
    ENGINE_JSON_RECORD(TitleClaimed, TitleId)
};

// A game-progress counter: the stored best value of counter SystemID.
struct GameProcess {
    static constexpr std::string_view TableName = "GameProcess";
    int SystemID = 0;
    int Process = 0;
    int PrimaryKey() const { return SystemID; }
    ENGINE_JSON_RECORD(GameProcess, SystemID, Process)
};
