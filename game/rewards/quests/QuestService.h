#pragma once
// The rules of the daily quests: the day's counts, quest claims and chest claims in the typed
// preference tables, cleared when the local calendar date has changed since the last reset. Holds no
// state; callers make one per use. Claims check here that the quest or chest is complete and not yet
// claimed, so a second tap on a stale button pays nothing.
#include <optional>
#include <string>
#include <vector>

#include "core/WholeDefine.h"
#include "data/PlayerPrefsTables.h"

class QuestService {
  public:
    // Creates the missing tables, then clears the day's state when the last reset was on another
    // calendar date.
    void Start() const;
    std::optional<QuestLastResetTime> LastResetTime() const;
    void Reset() const;

    int Process(int questId) const;
    // Stores the count and raises QuestUpdate with the quest's fresh record.
    void SetProcess(int questID, int process) const;
    bool Complete(int questID, int conditionAmount) const;
    bool Claimed(int questID) const;
    // Pays a complete, unclaimed quest: QuestUpdate, the item into the bag, QuestReward.
    void Claim(int questID) const;

    // The points of the claimed quests that are still complete.
    int GetCurAllPoint() const;
    // The points of all quests together.
    int PointLimit() const;
    bool PointBonusClaimed(int pointBonusID) const;
    // Pays a chest whose threshold the day's points reach and that is not yet claimed.
    void ClaimPointBonus(int questPointBonusID) const;

    bool HasCompleteQuest() const;
    bool HasCompleteQuestPointBonus() const;

    // The pairs of a chest's item and amount texts ("100,200" and "500,5"); empty (logged) when they
    // do not parse or differ in length.
    static std::vector<WholeDefine::KeyValue> PointBonusRewards(const std::string& items,
                                                                const std::string& amounts);
};
