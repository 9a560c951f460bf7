#pragma once
// The view records of the daily quests, built by QuestFactory from the quest tables and the day's
// saved progress: one quest, the day's quest points, one quest-point chest.
#include <string>

struct QuestVO {
    int QuestID = 0;
    int QuestType = 0;
    std::string QuestName;
    std::string QuestDesc;
    int Condition = 0;
    int QuestPoint = 0;
    int BonusID = 0;
    int BonusAmount = 0;
    int Process = 0;
    bool Complete = false;
    bool Claimed = false;
};

struct QuestPointVO {
    int AllPoint = 0;
};

struct QuestPointBonusVO {
    int PointBonusID = 0;
    int QuestPoint = 0;
    std::string BonusItems;
    std::string BonusAmounts;
    bool Complete = false;
    bool Claimed = false;
};
