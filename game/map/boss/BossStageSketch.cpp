#include "map/boss/BossStageSketch.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/graphics/ShapeGraphic.h"
#include "stages/config/Stage.h"
#include "table/templates/TableLook.h"
#include "ui/UITheme.h"

namespace {

using engine::Vector2;
using engine::ui::ShapeGraphic;

constexpr float kBallRadius = 0.5f;
constexpr float kRail = 1.2f;
constexpr float kPocketRadius = 0.95f;
// Obstacle type 5 is the ring target; its outer zone's radius.
constexpr int kRingType = 5;
constexpr float kRingRadius = 2.4f;
constexpr float kObstacleSize = 1.6f;

ShapeGraphic* Piece(engine::Transform* parent, const std::string& name, ShapeGraphic::Shape shape,
                    Vector2 size, Vector2 position, const engine::Color& color) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent, size, position);
    auto* graphic = go->AddComponent<ShapeGraphic>();
    graphic->SetShape(shape);
    graphic->SetColor(color);
    graphic->raycastTarget = false;
    return graphic;
}

}  // namespace

void BossStageSketch::Show(const Stage* stage) {
    engine::Transform* t = transform();
    for (int i = t->childCount() - 1; i >= 0; --i)
        engine::DestroyImmediate(t->GetChild(i)->gameObject());
    const Vector2 room = engine::ui::RectOf(gameObject())->rect().size();
    // Units to sketch pixels, the whole table with its rails inside the element.
    const float scale = std::min(room.x / (2 * (kHalfWidth + kRail)), room.y / (2 * (kHalfLength + kRail)));
    // Table x runs up the sketch and table z to the left, as the match's camera shows them.
    auto at = [scale](float x, float z) { return Vector2(-z * scale, x * scale); };
    const Vector2 cloth{2 * kHalfWidth * scale, 2 * kHalfLength * scale};

    auto* rails = Piece(t, "Rails", ShapeGraphic::Shape::RoundedRect, cloth + Vector2(2, 2) * (kRail * scale),
                        {}, TableLook::Hex(0x6B3E1E));
    rails->SetCornerRadius(kRail * scale);
    Piece(t, "Cloth", ShapeGraphic::Shape::RoundedRect, cloth, {}, TableLook::Hex(0x0E6B3A))
        ->SetCornerRadius(0);
    for (float x : {-kHalfLength, 0.0f, kHalfLength})
        for (float z : {-kHalfWidth, kHalfWidth})
            Piece(t, "Pocket", ShapeGraphic::Shape::Disc, Vector2::one * (2 * kPocketRadius * scale),
                  at(x, z), TableLook::Hex(0x080808));
    if (!stage) return;

    if (stage->ObstacleList) {
        for (const auto& obstacle : *stage->ObstacleList) {
            if (!obstacle) continue;
            if (static_cast<int>(obstacle->Type) == kRingType) {
                Piece(t, "Ring", ShapeGraphic::Shape::Ring, Vector2::one * (2 * kRingRadius * scale),
                      at(obstacle->X, obstacle->Z), UITheme::Cyan)
                    ->SetBorderWidth(std::max(2.0f, 0.25f * scale));
            } else {
                Piece(t, "Obstacle", ShapeGraphic::Shape::RoundedRect, Vector2::one * (kObstacleSize * scale),
                      at(obstacle->X, obstacle->Z), UITheme::Grey)
                    ->SetCornerRadius(0.3f * scale);
            }
        }
    }
    if (!stage->BallList) return;
    for (const auto& ball : *stage->BallList) {
        if (!ball || ball->IntoBag) continue;
        const Vector2 place = at(ball->Point.X(), ball->Point.Z());
        auto* disc =
            Piece(t, "Ball" + std::to_string(ball->Number), ShapeGraphic::Shape::Disc,
                  Vector2::one * (2 * kBallRadius * scale), place, TableLook::BallColor(ball->Number));
        // Stripes show their white band as a rim.
        if (ball->Number >= 9 && ball->Number <= 15) {
            disc->SetBorderWidth(std::max(1.5f, 0.15f * scale));
            disc->SetBorderColor(engine::Color::white);
        }
    }
}
