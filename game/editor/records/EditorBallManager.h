#pragma once
// What the stage editor will save of the open stage's balls, kept apart from the live table: one
// record per ball. Ids are unique within the stage; a new id is the largest present plus 1.
#include <memory>
#include <optional>
#include <vector>

#include "core/WholeDefine.h"
#include "stages/config/Ball.h"
#include "stages/config/Stage.h"

class EditorBallManager {
  public:
    struct BallInfo {
        int id = 0;
        // 0 the cue ball, 1-7 solids, 8 the black ball, 9-15 stripes.
        int number = 0;
        WholeDefine::Point3 position;
        // Euler degrees; only x is saved.
        WholeDefine::Point3 rotation;
    };

    std::vector<BallInfo> ballsInfo;

    void InitBallsInfo(const std::vector<std::shared_ptr<Ball>>& balls);
    static BallInfo CreateBallInfo(const Ball& ball);
    void OnBallCreated(const Ball& ball) { AddInfo(CreateBallInfo(ball)); }
    // An id already held takes the new position and rotation x; a new id is appended.
    void AddInfo(const BallInfo& info);
    BallInfo* GetBallInfo(int id);
    bool HasInfo(int id) const;
    void RemoveInfo(int id);
    // The rotation is not stored: a ball's record keeps the rotation it was made with.
    void UpdateInfo(int id, const WholeDefine::Point3& position, const WholeDefine::Point3& rotation);
    void OnBallPositionChanged(int id, const WholeDefine::Point3& position);
    // The stage's ball list: id, number, position and rotation x only; absent when there are none.
    std::optional<Stage::BallRecords> ConvertToData() const;
    static std::shared_ptr<Ball> ConvertToBall(const BallInfo& info);
    int CreateNewID() const;
};
