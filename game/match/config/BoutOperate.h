#pragma once
// The inputs of one shot and the table just before it: the unit a replay re-enacts.
#include <memory>
#include <vector>

#include "core/WholeDefine.h"
#include "engine/json/JsonRecord.h"
#include "stages/config/Ball.h"

class BoutOperate {
  public:
    // The power slider's value at the strike, 0..100, truncated.
    int PowValue = 0;
    WholeDefine::Point3 PowDire;
    // The hit point (spin offset).
    WholeDefine::Point2 Point;
    // Copies of every ball before the shot, the cue ball and potted balls included.
    std::vector<std::shared_ptr<Ball>> BallList;

    ENGINE_JSON_RECORD(BoutOperate, PowValue, PowDire, Point, BallList)
};
