/*
 * Helpers for building windows: hidden templates kept under a parent, and containers that line up
 * their children. Keep hides an object made in code, and KeepCopy does the same with a copy loaded
 * by path; the owner later clones it and switches the clone on. Row and Column both go through
 * Laid and differ only in direction and alignment.
 */
#include "stages/hero/WindowParts.h"

#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"

namespace WindowParts {

engine::GameObject* Keep(engine::GameObject* made, engine::Transform* parent) {
    made->transform()->SetParent(parent, false);
    made->SetActive(false);
    return made;
}

engine::GameObject* KeepCopy(std::string_view path, engine::Transform* parent) {
    auto found = engine::Resources::Load<engine::GameObject>(std::string(path));
    // A path that does not load gives null, so users of the template must test for it.
    return found ? Keep(engine::Instantiate(found.get(), parent), parent) : nullptr;
}

namespace {

template <typename Layout>
engine::Transform* Laid(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                        engine::Vector2 position, float spacing, engine::ui::TextAnchor alignment) {
    engine::GameObject* go = engine::ui::CreateUIObject(name, parent, size, position);
    auto* layout = go->AddComponent<Layout>();
    layout->spacing = spacing;
    // The layout only places its children: each keeps its own size, whether fixed or set by a
    // fitter on the child, and spare room stays empty.
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = alignment;
    return go->transform();
}

}  // namespace

engine::Transform* Column(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                          engine::Vector2 position, float spacing) {
    return Laid<engine::ui::VerticalLayoutGroup>(name, parent, size, position, spacing,
                                                 engine::ui::TextAnchor::UpperCenter);
}

engine::Transform* Row(const std::string& name, engine::Transform* parent, engine::Vector2 size,
                       engine::Vector2 position, float spacing) {
    return Laid<engine::ui::HorizontalLayoutGroup>(name, parent, size, position, spacing,
                                                   engine::ui::TextAnchor::MiddleLeft);
}

}  // namespace WindowParts
