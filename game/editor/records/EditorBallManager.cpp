/*
 * Keeps the editor's working list of balls, filled from a stage's records and turned back into
 * records for saving. Entries are found by id, and AddInfo updates a known id instead of adding a
 * second one.
 */
#include "editor/records/EditorBallManager.h"

#include <algorithm>

void EditorBallManager::InitBallsInfo(const std::vector<std::shared_ptr<Ball>>& balls) {
    ballsInfo.clear();
    // Empty pointers in the records are skipped.
    for (const auto& ball : balls)
        if (ball) ballsInfo.push_back(CreateBallInfo(*ball));
}

EditorBallManager::BallInfo EditorBallManager::CreateBallInfo(const Ball& ball) {
    return {ball.ID, ball.Number, ball.Point, ball.Rotate};
}

void EditorBallManager::AddInfo(const BallInfo& info) {
    if (auto* held = GetBallInfo(info.id)) {
        held->position = info.position;
        // For a known id only the position and the X rotation are taken over; the number it was
        // first added with stays.
        held->rotation.SetX(info.rotation.X());
        return;
    }
    ballsInfo.push_back(info);
}

EditorBallManager::BallInfo* EditorBallManager::GetBallInfo(int id) {
    auto it = std::ranges::find(ballsInfo, id, &BallInfo::id);
    // Points into the vector, so it must not be kept across an add, a removal or a new
    // InitBallsInfo.
    return it == ballsInfo.end() ? nullptr : &*it;
}

bool EditorBallManager::HasInfo(int id) const {
    return std::ranges::find(ballsInfo, id, &BallInfo::id) != ballsInfo.end();
}

void EditorBallManager::RemoveInfo(int id) {
    auto it = std::ranges::find(ballsInfo, id, &BallInfo::id);
    if (it != ballsInfo.end()) ballsInfo.erase(it);
}

void EditorBallManager::UpdateInfo(int id, const WholeDefine::Point3& position,
                                   const WholeDefine::Point3& /*rotation*/) {
    // Only the position is stored; the rotation passed in is ignored, and an unknown id changes
    // nothing.
    OnBallPositionChanged(id, position);
}

void EditorBallManager::OnBallPositionChanged(int id, const WholeDefine::Point3& position) {
    if (auto* held = GetBallInfo(id)) held->position = position;
}

std::optional<Stage::BallRecords> EditorBallManager::ConvertToData() const {
    // An empty list is reported as no value, not as an empty set of records.
    if (ballsInfo.empty()) return std::nullopt;
    Stage::BallRecords balls;
    for (const auto& info : ballsInfo)
        balls.push_back(ConvertToBall(info));
    return balls;
}

std::shared_ptr<Ball> EditorBallManager::ConvertToBall(const BallInfo& info) {
    auto ball = std::make_shared<Ball>();
    ball->ID = info.id;
    ball->Number = info.number;
    ball->Point = info.position;
    // Only the X rotation is written out; Y and Z become 0.
    ball->Rotate = {info.rotation.X(), 0, 0};
    return ball;
}

int EditorBallManager::CreateNewID() const {
    int largest = 0;
    for (const auto& info : ballsInfo)
        largest = std::max(largest, info.id);
    // Ids 1 and 4 give 5, since gaps are not filled, and an empty list gives 1. Once ball 4 is
    // removed the next id is 2.
    return largest + 1;
}
