#pragma once
// Builds a stage on the table: the table controller of the stage's table row, a ball for every ball
// record and an obstacle for every obstacle record, each from its template. The match start, the
// replay player and the stage editor build stages with it.
//
// Records are checked first. A stage whose cue-ball record is missing, or lies off the play area or
// at a non-finite point, cannot be played and is refused (logged; Build gives nothing). An unpotted
// object-ball record or an obstacle record with a non-finite number or a position off the play area
// is skipped with a log line. Potted ball records are built as they are: a saved table keeps its
// potted balls wherever they lie.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "stages/config/Stage.h"

class BallCtlBase;
class MainBallCtl;
class ObstacleCtl;
class TableCtl;

class TableBuilder {
  public:
    static constexpr const char* kBallFolder = "Prefabs/Ball/Ball_";
    static constexpr const char* kObstacleFolder = "Prefabs/Obstacle/Obstacle_";

    struct Containers {
        engine::Transform* table = nullptr;
        engine::Transform* balls = nullptr;
        engine::Transform* obstacles = nullptr;
    };
    struct Built {
        TableCtl* table = nullptr;
        MainBallCtl* mainBall = nullptr;
        // In the order of the stage's ball list, skipped records left out.
        std::vector<BallCtlBase*> balls;
        std::vector<ObstacleCtl*> obstacles;
    };

    // The stage can be played: it has a cue-ball record on the play area.
    static bool CheckStage(const Stage& stage);
    // The record may be placed (a potted ball always may).
    static bool IsPlaceable(const Ball& ball);
    static bool IsPlaceable(const Obstacle& obstacle);

    // Everything of the stage, or nothing when the stage is refused. tableBuilt runs once the table
    // stands, before the balls and obstacles: the match keeps the table there, so that the
    // obstacles find its skin.
    static std::optional<Built> Build(const Stage& stage, const Containers& containers,
                                      const std::function<void(TableCtl*)>& tableBuilt = {});

    // The table controller of the table row, with its background sprite; null when the row or the
    // template is missing (logged).
    static TableCtl* CreateTable(int tableID, engine::Transform* parent);
    // One ball bound to its record; null for a record that may not be placed or has no template.
    static BallCtlBase* CreateBall(const std::shared_ptr<Ball>& ball, engine::Transform* parent);
    // One obstacle placed from its record; null when skipped or without a template.
    static ObstacleCtl* CreateObstacle(const std::shared_ptr<Obstacle>& obstacle, engine::Transform* parent);
};
