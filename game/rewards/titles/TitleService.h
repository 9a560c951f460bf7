#pragma once
// The player titles: title 1 is held from the start, each claim (a row of the preference table
// "TitleClaimed") takes the next one once all its conditions hold, read live through
// GameProcessService::ProcessData: 11 player level, 12 map level, 13 a stage cleared in one shot,
// 14 a treasure stage with three stars. Holds no state; callers make one per use.
#include <memory>
#include <string>

#include "core/framework/IOModule.h"

class TitleService {
  public:
    static constexpr int kNoTitle = -1;

    void Start() const;
    int PreTitleID() const;
    int MaxTitleID() const;
    // titleID + 1 while that is a title, else -1.
    int NextTitle(int titleID) const;
    bool Complete(int titleID) const;
    // Takes a complete title: the claim row, its rewards, and TitleUpdate unless it is the highest.
    void Claim(int titleID) const;
    bool HasCompleteTitle() const;

    // The limit of a condition: 1 for the one-shot and three-star conditions, else arg.
    static int ConditionLimit(int typeID, int arg);

    static std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> TitleTable();
    static std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> ConditionTable();
    static std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> ConditionNameTable();
    static std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> BonusTable();

  private:
    bool Claimed(int titleID) const;
};
