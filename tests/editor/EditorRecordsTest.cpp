// The stage editor's placement records and grid: what is saved of balls and obstacles, id reuse,
// the grid's cells.
#include <gtest/gtest.h>

#include "editor/records/AlignmentGrid.h"
#include "editor/records/EditorBallManager.h"
#include "editor/records/EditorObstacleManager.h"

namespace {

// Tests the editor's placement records and grid as plain objects, with no scene and no frames. The
// ball and obstacle managers work alike: records enter through an init or add call, are found and
// changed by id, and leave through ConvertToData, which gives no value when nothing is held. A new
// id follows those held: 1 when there are none, 3 after 1 and 2, 5 after 4.
Ball MakeBall(int id, int number, WholeDefine::Point3 point, WholeDefine::Point3 rotate) {
    Ball ball;
    ball.ID = id;
    ball.Number = number;
    ball.Point = point;
    ball.Rotate = rotate;
    return ball;
}

TEST(EditorRecords, BallRecordsSaveRotationXOnlyAndAKnownIdIsUpdated) {
    EditorBallManager manager;
    // With no records the result is an empty optional and not an empty list.
    EXPECT_FALSE(manager.ConvertToData().has_value());
    EXPECT_EQ(manager.CreateNewID(), 1);
    manager.OnBallCreated(MakeBall(1, 1, {1, 0, 2}, {180, 180, 0}));
    manager.OnBallCreated(MakeBall(2, 2, {3, 0, 4}, {180, 180, 0}));
    // The same id again: the record moves, no second one.
    manager.AddInfo({2, 2, {5, 0, 6}, {30, 90, 90}});
    ASSERT_EQ(manager.ballsInfo.size(), 2u);
    EXPECT_FLOAT_EQ(manager.GetBallInfo(2)->position.X(), 5);
    EXPECT_FLOAT_EQ(manager.GetBallInfo(2)->rotation.X(), 30);
    EXPECT_FLOAT_EQ(manager.GetBallInfo(2)->rotation.Y(), 180);  // only x is taken
    // A position update leaves the rotation alone.
    manager.UpdateInfo(1, {7, 0, -1}, {0, 0, 0});
    EXPECT_FLOAT_EQ(manager.GetBallInfo(1)->position.Z(), -1);
    // The zero rotation passed with the new position is not stored; x keeps the 180 from creation.
    EXPECT_FLOAT_EQ(manager.GetBallInfo(1)->rotation.X(), 180);
    EXPECT_EQ(manager.CreateNewID(), 3);

    auto data = manager.ConvertToData();
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->size(), 2u);
    for (const auto& ball : *data) {
        // The record itself still holds 180 for y, as checked above; y and z are dropped on the
        // way into the saved data.
        EXPECT_FLOAT_EQ(ball->Rotate.Y(), 0);
        EXPECT_FLOAT_EQ(ball->Rotate.Z(), 0);
    }
    EXPECT_FLOAT_EQ((*data)[0]->Rotate.X(), 180);
    EXPECT_EQ((*data)[1]->Number, 2);

    manager.RemoveInfo(1);
    // An id that is not held is ignored.
    manager.RemoveInfo(99);
    EXPECT_FALSE(manager.HasInfo(1));
    EXPECT_TRUE(manager.HasInfo(2));
    manager.InitBallsInfo({std::make_shared<Ball>(MakeBall(0, 0, {}, {}))});
    // Ball 2 was still held before this call, so an init replaces the old records and does not add
    // to them.
    ASSERT_EQ(manager.ballsInfo.size(), 1u);
    EXPECT_EQ(manager.ballsInfo[0].number, 0);
}

TEST(EditorRecords, ObstacleRecordsAreCopiesAndTakeUpdates) {
    auto stored = std::make_shared<Obstacle>();
    stored->ID = 4;
    stored->Type = ObstacleType::Triangle;
    stored->X = 1;
    stored->Z = 2;
    stored->Rotate = {10, 45, 10};
    stored->Scale = {2, 1, 2};
    EditorObstacleManager manager;
    // A stage may have no obstacle list at all, and that leaves the manager empty.
    manager.InitObstacleInfo(std::nullopt);
    EXPECT_FALSE(manager.ConvertToData().has_value());
    manager.InitObstacleInfo(Stage::ObstacleRecords{stored});
    auto held = manager.GetObstacle(4);
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, stored);  // a copy, not the stage's record
    EXPECT_FLOAT_EQ(held->Rotate.Y(), 45);
    // Only the turn about y is kept for an obstacle: {10, 45, 10} becomes {0, 45, 0}.
    EXPECT_FLOAT_EQ(held->Rotate.X(), 0);
    EXPECT_FLOAT_EQ(held->Scale.X(), 2);
    EXPECT_EQ(manager.CreateNewID(), 5);

    manager.UpdateInfo(4, {3, 0.5f, -6}, {0, 135, 0}, {1.2f, 1, 1.2f});
    // GetObstacle gave a pointer to the live record, so the update shows through it without a
    // second lookup, while the stage's own record keeps x = 1.
    EXPECT_FLOAT_EQ(held->X, 3);
    EXPECT_FLOAT_EQ(held->Z, -6);
    EXPECT_FLOAT_EQ(held->Rotate.Y(), 135);
    EXPECT_FLOAT_EQ(held->Scale.Z(), 1.2f);
    EXPECT_FLOAT_EQ(stored->X, 1);

    Obstacle again = *stored;
    manager.AddInfo(again);
    // Id 4 is already held, so its record is overwritten in place: there is still one, and the
    // earlier pointer sees x go back to 1.
    EXPECT_EQ(manager.obstaclesInfo.size(), 1u);
    EXPECT_FLOAT_EQ(held->X, 1);
    manager.RemoveInfo(4);
    EXPECT_FALSE(manager.HasInfo(4));
}

TEST(EditorRecords, TheGridHas28By57CellsAndPassesPositionsThrough) {
    AlignmentGrid grid;
    EXPECT_EQ(grid.GetIntWidth(), 28);
    EXPECT_EQ(grid.GetIntHeight(), 57);
    // Cells are 0.5 wide and numbered along x first, 28 to a row, from the corner (-7, -14.4). A
    // step of 0.6 is 1.2 cells and rounds down to 1, so it adds 1 along x and 28 along y.
    EXPECT_EQ(grid.GetIndex(-7, -14.4f), 0);
    EXPECT_EQ(grid.GetIndex(-6.4f, -14.4f), 1);
    EXPECT_EQ(grid.GetIndex(-7, -13.8f), 28);
    const auto centre = grid.GetGridCenterPosition(0);
    EXPECT_FLOAT_EQ(centre.x, -6.75f);
    EXPECT_FLOAT_EQ(centre.y, -14.15f);
    // Cell 29 is column 1 of row 1, so its centre is 1.5 cells from the corner: -7 + 0.75 = -6.25
    // and -14.4 + 0.75 = -13.65.
    const auto next = grid.GetGridCenterPosition(29);
    EXPECT_FLOAT_EQ(next.x, -6.25f);
    EXPECT_FLOAT_EQ(next.y, -13.65f);
    // The position comes back exactly as given, not moved to a cell centre.
    EXPECT_EQ(grid.GetNativePosition(1.234f, -5.678f), engine::Vector2(1.234f, -5.678f));
}

}  // namespace
