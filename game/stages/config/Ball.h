#pragma once
// One ball of a stage as the stage files store it. The match keeps the live state of its balls in
// these records (position, rotation, potted), so they are shared, not copied.
#include "core/WholeDefine.h"
#include "engine/json/JsonRecord.h"

enum class BallType {
    Main = 0,
    Pure = 1,
    Flower = 2,
    Black = 3,
};

class Ball {
  public:
    int ID = 0;
    // 0 the cue ball, 1 to 7 solids, 8 the black ball, 9 to 15 stripes.
    int Number = 0;
    WholeDefine::Point3 Point;
    WholeDefine::Point3 Rotate;
    bool IntoBag = false;

    BallType GetBallType() const {
        if (Number == 0) return BallType::Main;
        if (Number == 8) return BallType::Black;
        return Number < 8 ? BallType::Pure : BallType::Flower;
    }

    ENGINE_JSON_RECORD(Ball, ID, Number, Point, Rotate, IntoBag)
};
