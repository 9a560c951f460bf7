/*
 * Draws a stage as flat UI shapes under its own transform. Show removes the old drawing, draws the
 * table, and then places obstacles and balls on it. The table sketch supplies both the scale and
 * the mapping from stage X and Z to a position, so everything placed lines up with the table.
 */
#include "map/boss/BossStageSketch.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "stages/config/Stage.h"
#include "stages/templates/StageArt.h"
#include "ui/UITheme.h"

namespace {

using engine::Vector2;
using engine::ui::ShapeGraphic;

// Sizes here are in stage units and are multiplied by the sketch's scale: at a scale of 20 a ball
// is 20 wide, an obstacle 32 and a ring 96.
constexpr float kBallRadius = 0.5f;
// Obstacle type 5 is the ring target; its outer zone's radius.
constexpr int kRingType = 5;
constexpr float kRingRadius = 2.4f;
constexpr float kObstacleSize = 1.6f;

engine::GameObject* Place(engine::Transform* parent, const std::string& name, float size, Vector2 position) {
    return engine::ui::CreateUIObject(name, parent, Vector2::one * size, position);
}

}  // namespace

void BossStageSketch::Show(const Stage* stage) {
    engine::Transform* t = transform();
    // Counts down because each DestroyImmediate shortens the child list at once.
    for (int i = t->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(t->GetChild(i)->gameObject());
    const StageArt::TableSketch sketch = StageArt::DrawTable(t);
    if (!stage) return;
    const float k = sketch.scale;
    if (stage->ObstacleList) {
        for (const auto& obstacle : *stage->ObstacleList) {
            if (!obstacle) continue;
            const Vector2 at = sketch.At(obstacle->X, obstacle->Z);
            if (static_cast<int>(obstacle->Type) == kRingType) {
                engine::GameObject* ring = Place(t, "Ring", 2 * kRingRadius * k, at);
                // The border follows the scale but never gets thinner than 2: a scale of 20 gives
                // 5, while a scale of 4 would give 1 and is raised to 2.
                UITheme::Shape("Shape", ring->transform(), ShapeGraphic::Shape::Ring, UITheme::Cyan)
                    ->SetBorderWidth(std::max(2.0f, 0.25f * k));
            } else {
                engine::GameObject* block = Place(t, "Obstacle", kObstacleSize * k, at);
                UITheme::Shape("Shape", block->transform(), ShapeGraphic::Shape::RoundedRect, UITheme::Grey)
                    ->SetCornerRadius(0.3f * k);
            }
        }
    }
    if (!stage->BallList) return;
    for (const auto& ball : *stage->BallList) {
        // Balls flagged IntoBag are left out of the drawing, as are null entries.
        if (!ball || ball->IntoBag) continue;
        engine::GameObject* place = Place(t, "Ball" + std::to_string(ball->Number), 2 * kBallRadius * k,
                                          sketch.At(ball->Point.X(), ball->Point.Z()));
        StageArt::DrawBall(place->transform(), ball->Number);
    }
}
