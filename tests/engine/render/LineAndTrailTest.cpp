/*
 * Checks what line, trail and sprite renderers compute from their fields, without reading any
 * pixels. Lines are tested on interpolated width and colour, bounds and index errors; sprites on
 * bounds under pivot, flip and scale. The trail test depends on its order, because each step of
 * movement and frame time builds on the points left by the one before.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

class LinesAndTrails : public test::EngineTest {};

TEST_F(LinesAndTrails, LinePointsWidthsColoursAndSpaces) {
    GameObject* go = GameObject::Create("aim");
    go->transform()->SetPosition(Vector3(0, 1, 0));
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, Vector3(4, 0, 0));
    EXPECT_EQ(line->GetPosition(0), Vector3::zero);
    line->startWidth = 0.2f;
    line->endWidth = 0.1f;
    line->widthMultiplier = 2;
    line->endColor = Color(1, 1, 1, 0);
    // Halfway between 0.2 and 0.1 is 0.15, and the multiplier of 2 makes it 0.3. The colour is
    // blended the same way, from alpha 1 to 0.
    EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 0.3f);
    EXPECT_EQ(line->ColorAt(0.5f), Color(1, 1, 1, 0.5f));
    // The 4 unit length grows by half of the widest width, 0.2 x 2 = 0.4, on every side: 4 + 0.4
    // along x and 0.4 across.
    EXPECT_EQ(line->bounds().size(), Vector3(4.4f, 0.4f, 0.4f));

    line->useWorldSpace = false;
    // In local space the object's position is added, so (4, 0, 0) becomes (4, 1, 0).
    EXPECT_EQ(line->GetWorldPosition(1), Vector3(4, 1, 0));

    test::LogCapture log;
    // With two points, index 2 is one past the end. Bad indices log an error each; a write does
    // not add a point, and a read gives zero.
    line->SetPosition(2, Vector3::one);
    EXPECT_EQ(line->GetPosition(-1), Vector3::zero);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    line->SetPositions({Vector3::zero, Vector3::one, Vector3::up});
    EXPECT_EQ(line->positionCount(), 3);
    line->SetPositionCount(1);
    EXPECT_EQ(line->GetPositions().size(), 1u);
}

TEST_F(LinesAndTrails, TrailRecordsMovementAndForgetsOldPoints) {
    GameObject* ball = GameObject::Create("ball");
    auto* trail = ball->AddComponent<TrailRenderer>();
    trail->time = 0.25f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 4; ++i) {
        ball->transform()->SetPosition(Vector3(static_cast<float>(i), 0, 0));
        Frame(0.1);
    }
    // A point every frame (each move is 1 unit); those older than 0.25 s are gone.
    ASSERT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->GetPosition(0), Vector3(1, 0, 0));
    EXPECT_EQ(trail->GetPosition(2), Vector3(3, 0, 0));

    ball->transform()->SetPosition(Vector3(3.2f, 0, 0));  // closer than the minimum distance
    Frame(0.1);
    EXPECT_EQ(trail->GetPositions().back(), Vector3(3, 0, 0));

    // Points still age while emission is off: three frames add 0.3 seconds, more than the trail's
    // time, so it empties.
    trail->emitting = false;
    Frames(3, 0.1);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->emitting = true;
    // An empty trail has no last point to measure from, so the first one is recorded although the
    // ball has not moved.
    Frame(0.1);
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(LinesAndTrails, SpriteBoundsFollowSizePivotAndFlip) {
    GameObject* go = GameObject::Create("icon");
    auto* renderer = go->AddComponent<SpriteRenderer>();
    auto sprite = std::make_shared<Sprite>();
    sprite->width = 200;
    sprite->height = 100;
    sprite->pivotX = 0;
    sprite->pivotY = 0.5f;
    renderer->sprite = sprite;
    // The 200 x 100 pixels become 2 x 1 units, at 100 pixels per unit. A pivot x of 0 puts the
    // left edge on the object, and a pivot y of 0.5 centres the height.
    Bounds b = renderer->bounds();
    EXPECT_EQ(b.min(), Vector3(0, -0.5f, 0));
    EXPECT_EQ(b.max(), Vector3(2, 0.5f, 0));
    renderer->flipX = true;
    // Flipping mirrors about the pivot, not the middle of the picture, so the range 0 to 2 becomes
    // -2 to 0.
    EXPECT_EQ(renderer->bounds().min(), Vector3(-2, -0.5f, 0));
    go->transform()->SetLocalScale(Vector3(2, 2, 1));
    EXPECT_EQ(renderer->bounds().size(), Vector3(4, 2, 0));
}

}  // namespace
