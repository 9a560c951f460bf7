#pragma once
// The rules of the online-time bonuses, without state of their own: every operation reads the table
// and the saved files again and writes them back whole.
#include <string>

#include "engine/core/DateTime.h"

class OnlineBonusService {
  public:
    static constexpr const char* kUserDataRow = "1";

    // Every bonus running again with its full countdown; the time of the reset is kept in row "1"
    // of "UserData.json" (made when missing).
    void ResetBonus(engine::DateTime time);
    // Takes deltaTime off every running countdown; raises OnlineBonusComplete for each that ends.
    bool MinusAllOnlineBonus(float deltaTime);
    // A completed bonus becomes claimed and its item is granted (OnlineBonusUpdate); claimed or
    // running ones are refused (logged), idle ones ignored. True when it granted.
    bool ClaimOnlineBonus(const std::string& bonusID);
    void CompleteCD(const std::string& bonusID);

    // Whether the ladder was last reset on another calendar date than today (or never).
    static bool IsResetDue();
};
