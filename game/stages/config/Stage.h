#pragma once
// One table set-up: its balls, obstacles, table and the pocket where its pocket-event schedule
// starts. Stage files hold a JSON array of these records; the lists are absent in a new record.
#include <memory>
#include <optional>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "stages/config/BagType.h"
#include "stages/config/Ball.h"
#include "stages/config/Obstacle.h"
#include "stages/config/StageType.h"

class Stage {
  public:
    using BallRecords = std::vector<std::shared_ptr<Ball>>;
    using ObstacleRecords = std::vector<std::shared_ptr<Obstacle>>;

    int StageID = 0;
    // The mode the match plays, whatever type the stage was asked for.
    StageType Type{};
    // Every ball, the cue ball included; a stage without it cannot be built.
    std::optional<BallRecords> BallList;
    BagType StartBagReward{};
    std::optional<ObstacleRecords> ObstacleList;
    // Row of the table configuration whose template and background the match loads.
    int TableID = 0;

    ENGINE_JSON_RECORD(Stage, StageID, Type, BallList, StartBagReward, ObstacleList, TableID)
};
