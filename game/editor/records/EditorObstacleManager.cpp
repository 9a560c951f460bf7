/*
 * Holds the obstacle records the editor works on and hands back as stage data. Records come in as
 * copies through InitObstacleInfo or AddInfo, are found by ID and changed in place, and leave
 * through ConvertToData as copies again, so neither the stage loaded from nor the exported list
 * shares an obstacle with the records.
 */
#include "editor/records/EditorObstacleManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

void EditorObstacleManager::InitObstacleInfo(const std::optional<Stage::ObstacleRecords>& obstacles) {
    obstaclesInfo.clear();
    if (!obstacles) return;
    for (const auto& obstacle : *obstacles)
        if (obstacle) obstaclesInfo.push_back(CloneObstacle(*obstacle));
}

// Rotation about X and Z is dropped: {10, 90, 5} becomes {0, 90, 0}.
std::shared_ptr<Obstacle> EditorObstacleManager::CloneObstacle(const Obstacle& obstacle) {
    auto copy = std::make_shared<Obstacle>();
    copy->ID = obstacle.ID;
    copy->X = obstacle.X;
    copy->Z = obstacle.Z;
    copy->Type = obstacle.Type;
    copy->Rotate = {0, obstacle.Rotate.Y(), 0};
    copy->Scale = obstacle.Scale;
    return copy;
}

void EditorObstacleManager::AddInfo(const Obstacle& obstacle) {
    // The returned pointer shares the record, so these writes change the list itself; the held
    // Type stays.
    if (auto held = GetObstacle(obstacle.ID)) {
        held->X = obstacle.X;
        held->Z = obstacle.Z;
        held->Rotate.SetY(obstacle.Rotate.Y());
        held->Scale = obstacle.Scale;
        return;
    }
    obstaclesInfo.push_back(CloneObstacle(obstacle));
}

std::shared_ptr<Obstacle> EditorObstacleManager::GetObstacle(int id) const {
    for (const auto& obstacle : obstaclesInfo)
        if (obstacle->ID == id) return obstacle;
    return nullptr;
}

void EditorObstacleManager::UpdateInfo(int id, const engine::Vector3& position,
                                       const engine::Vector3& rotation, const engine::Vector3& scale) {
    engine::Log::Info("障碍物信息更新");
    auto held = GetObstacle(id);
    // An unknown id changes nothing: unlike AddInfo, no record is made.
    if (!held) return;
    held->X = position.x;
    held->Z = position.z;
    held->Rotate.SetY(rotation.y);
    held->Scale = WholeDefine::Point3(scale);
}

void EditorObstacleManager::RemoveInfo(int id) {
    engine::Log::Info("障碍物 ID " + std::to_string(id) + "呗删除了");
    std::erase_if(obstaclesInfo, [id](const auto& obstacle) { return obstacle->ID == id; });
}

std::optional<Stage::ObstacleRecords> EditorObstacleManager::ConvertToData() const {
    if (obstaclesInfo.empty()) return std::nullopt;
    Stage::ObstacleRecords copies;
    for (const auto& obstacle : obstaclesInfo)
        copies.push_back(CloneObstacle(*obstacle));
    return copies;
}

// IDs 2 and 5 give 6; an empty list gives 1, since the search starts at 0.
int EditorObstacleManager::CreateNewID() const {
    int largest = 0;
    for (const auto& obstacle : obstaclesInfo)
        largest = std::max(largest, obstacle->ID);
    return largest + 1;
}
