#pragma once
// The slot views' effects: copies of the effect templates under a slot, and the trigger
// "LvUpComplete" that ends one (the effect then goes after its closing beat).
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace TownEffects {

inline constexpr float kClosingBeat = 0.6f;

// A copy of the effect template under parent; null (logged) without the template.
engine::GameObject* Play(std::string_view path, engine::Transform* parent);
// Sets "LvUpComplete" on the effect's animator and removes the effect after the closing beat.
void Complete(engine::GameObject* effect);

}  // namespace TownEffects
