/*
 * Turns the file access into a daily allowance: the reset compares the stored day with the given
 * time and writes a full count, and each use lowers it by one.
 */
#include "services/ADExchangeService.h"

#include "services/ADExchangeDAL.h"

int32_t ADExchangeService::GetChance() const {
    return ADExchangeDAL().GetChance();
}

void ADExchangeService::SetADChance(const engine::DateTime& time, int32_t chance) const {
    ADExchangeDAL dal;
    // The update does nothing without a first record, so the first write has to append.
    if (dal.GetADExchangeData(time)) {
        dal.UpdateADExchangeData(time, chance);
    } else {
        dal.AddADExchangeData(time, chance);
    }
}

bool ADExchangeService::IsSameDay(const engine::DateTime& time) const {
    auto record = ADExchangeDAL().GetADExchangeData(time);
    if (!record) return false;
    const engine::DateTime& last = record->lastTime;
    // Calendar fields are compared, not elapsed time: 23:59 and 00:01 two minutes later are
    // different days.
    return last.Year() == time.Year() && last.Month() == time.Month() && last.Day() == time.Day();
}

bool ADExchangeService::HasData() const {
    return ADExchangeDAL().GetADExchangeData(engine::DateTime()).has_value();
}

void ADExchangeService::MinusExchangeChance() const {
    ADExchangeDAL dal;
    const int32_t chance = dal.GetChance();
    if (chance <= 0) return;
    dal.UpdateADExchangeData(chance - 1);
}

void ADExchangeService::ResetIfNewDay(const engine::DateTime& now) const {
    if (!HasData()) {
        SetADChance(now, kDailyChances);
    } else if (!IsSameDay(now)) {
        ResetChance(now, kDailyChances);
    }
}
