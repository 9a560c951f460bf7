#pragma once
// What the stage editor will save of the open stage's obstacles: one record per obstacle, copies of
// the stage's (only the rotation about the vertical axis is used).
#include <memory>
#include <optional>
#include <vector>

#include "core/WholeDefine.h"
#include "stages/config/Obstacle.h"
#include "stages/config/Stage.h"

class EditorObstacleManager {
  public:
    std::vector<std::shared_ptr<Obstacle>> obstaclesInfo;

    // None leaves the records empty.
    void InitObstacleInfo(const std::optional<Stage::ObstacleRecords>& obstacles);
    static std::shared_ptr<Obstacle> CloneObstacle(const Obstacle& obstacle);
    // An id already held takes X, Z, rotation y and scale; a new id is appended.
    void AddInfo(const Obstacle& obstacle);
    std::shared_ptr<Obstacle> GetObstacle(int id) const;
    bool HasInfo(int id) const { return GetObstacle(id) != nullptr; }
    void UpdateInfo(int id, const engine::Vector3& position, const engine::Vector3& rotation,
                    const engine::Vector3& scale);
    void RemoveInfo(int id);
    // Copies of the records; absent when there are none.
    std::optional<Stage::ObstacleRecords> ConvertToData() const;
    int CreateNewID() const;
};
