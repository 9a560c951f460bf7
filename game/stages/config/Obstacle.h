#pragma once
// One obstacle of a stage as the stage files store it. Type is the number of the obstacle's
// template ("Prefabs/Obstacle/Obstacle_" + Type), so values beyond the named kinds are kept as read.
#include "core/WholeDefine.h"
#include "engine/json/JsonRecord.h"

enum class ObstacleType {
    None = 0,
    Bottle = 1,
    Cigeratte = 2,
    Triangle = 3,
    Cube = 4,
};

class Obstacle {
  public:
    int ID = 0;
    ObstacleType Type = ObstacleType::None;
    float X = 0;
    float Z = 0;
    // Only Y (degrees about the vertical axis) turns the obstacle; X and Z are kept as stored.
    WholeDefine::Point3 Rotate;
    WholeDefine::Point3 Scale{1, 1, 1};

    ENGINE_JSON_RECORD(Obstacle, ID, Type, X, Z, Rotate, Scale)
};
