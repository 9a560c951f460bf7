#pragma once
// The six pockets of a table, in the order the table keeps them.
#include "engine/json/JsonRecord.h"

enum class BagType {
    LeftTop = 0,
    Top = 1,
    RightTop = 2,
    LeftBottom = 3,
    Bottom = 4,
    RightBottom = 5,
};
ENGINE_JSON_ENUM(BagType, LeftTop, Top, RightTop, LeftBottom, Bottom, RightBottom)
