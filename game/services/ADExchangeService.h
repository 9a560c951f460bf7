#pragma once
// The daily chances of turning rewarded ads into diamonds, kept in "AdExchange.json" through
// ADExchangeDAL. Offers read GetChance (offering the ad only while it is above 0) and use one with
// MinusExchangeChance after the grant; the node map's container renews them with ResetIfNewDay when
// it wakes. Holds no state; callers make one per use.
#include <cstdint>

#include "engine/core/DateTime.h"

class ADExchangeService {
  public:
    static constexpr int32_t kDailyChances = 5;

    // The first record's chances; 0 without one.
    int32_t GetChance() const;
    // Sets both fields of the first record, or appends one when there is none.
    void SetADChance(const engine::DateTime& time, int32_t chance) const;
    void ResetChance(const engine::DateTime& time, int32_t chance) const { SetADChance(time, chance); }
    // The stored reset falls on the calendar day of time (false without a record).
    bool IsSameDay(const engine::DateTime& time) const;
    // The file holds a first record.
    bool HasData() const;
    // One chance fewer, never below 0.
    void MinusExchangeChance() const;
    // The daily reset: 5 chances and now when there is no record or it is of another calendar day;
    // a record of the same day is left as it is.
    void ResetIfNewDay(const engine::DateTime& now) const;
};
