#pragma once
// Shared pieces of the shop's template builders.
#include <string>
#include <string_view>

#include "engine/core/math/Math.h"
#include "engine/res/Templates.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Slider;
}
}  // namespace engine

namespace ShopTemplateParts {

inline void Register(std::string_view path, engine::Templates::Builder builder) {
    engine::Templates::Register(std::string(path), std::move(builder));
}

// A root stretched over its parent, with a canvas group on it (windows and panels).
engine::GameObject* ScreenRoot(const std::string& name);
// Anchors go to its parent's top edge at (x, -y below the edge), keeping its size.
void FromTop(engine::GameObject* go, float x, float y);
// A read-only bar of size at pos: a dark track and a fill in colour.
engine::ui::Slider* Bar(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 pos, const engine::Color& fill);
// A small pill with a label (marks such as "已装备").
engine::GameObject* Tag(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 pos, const engine::Color& color, const std::string& label,
                        int fontSize = 36);

void RegisterCollectionTemplates();
void RegisterGrowthTemplates();
void RegisterScriptPanelTemplates();

}  // namespace ShopTemplateParts
