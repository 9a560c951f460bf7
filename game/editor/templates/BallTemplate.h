#pragma once
// A saved arrangement of object balls (never the cue ball) that the stage editor drops onto any
// stage. All templates live in one plain JSON file of the data folder, an array of these records;
// each has its preview picture "BallTemplate<id>.png" beside it.
#include <memory>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "stages/config/Ball.h"

class BallTemplate {
  public:
    static constexpr const char* kFileName = "DataBallTemplate.json";
    static constexpr const char* kPicturePrefix = "BallTemplate";

    int templateID = 0;
    std::vector<std::shared_ptr<Ball>> ballList;

    ENGINE_JSON_RECORD(BallTemplate, templateID, ballList)
};
