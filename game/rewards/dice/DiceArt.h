#pragma once
// The drawn parts of the dice gambles: dice (ivory squares with black pips), bet toggles, the dice
// cup with the three dice under it, record rows.
#include <string>

#include "engine/core/math/Math.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Toggle;
class ToggleGroup;
}  // namespace ui
}  // namespace engine

class DiceFace;
class DiceRecordSlot;

namespace DiceArt {

DiceFace* Die(const std::string& name, engine::Transform* parent, float size, engine::Vector2 position);
// A bet toggle in the group: a navy card with its name and odds, lit gold while on.
engine::ui::Toggle* BetToggle(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                              engine::Vector2 position, const std::string& title, const std::string& odds,
                              engine::ui::ToggleGroup* group);
// One record row: number, three small dice, the result (its own template for the record frames).
engine::GameObject* RecordSlot(engine::Transform* parent);
// A vertical list of record rows under parent.
engine::Transform* RecordList(engine::Transform* parent, engine::Vector2 size, engine::Vector2 position);
// The dice templates "Prefabs/Common/touzi" and "Prefabs/Loading/StartTouzi".
void RegisterDiceObjects();

}  // namespace DiceArt
