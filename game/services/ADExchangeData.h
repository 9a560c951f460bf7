#pragma once
// One record of "AdExchange.json": when the daily ad-to-diamond chances were last reset and how many
// are left.
#include <cstdint>

#include "engine/core/DateTime.h"
#include "engine/json/JsonRecord.h"

class ADExchangeData {
  public:
    engine::DateTime lastTime;  // local clock
    int32_t chance = 0;

    ENGINE_JSON_RECORD(ADExchangeData, lastTime, chance)
};
