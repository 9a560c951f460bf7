#pragma once
// One queued extra online-bonus offer: the seconds left and its rewards (item id -> amount).
#include <vector>

#include "core/WholeDefine.h"
#include "engine/json/JsonRecord.h"

struct OnlineBonusExtra {
    float _duration = 0;
    std::vector<WholeDefine::KeyValue> _rewards;
    ENGINE_JSON_RECORD(OnlineBonusExtra, _duration, _rewards)
};
