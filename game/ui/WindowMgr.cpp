/*
 * Finds the manager through the scene and instantiates window templates loaded by path, so a
 * template's name must match the class name passed in.
 */
#include "ui/WindowMgr.h"

#include <string>

#include "engine/res/Resources.h"
#include "ui/ShellLookup.h"

WindowMgr* WindowMgr::Instance() {
    if (!instance_) instance_ = FindOnNamedObject<WindowMgr>("Canvas");
    return instance_.Get();
}

engine::GameObject* WindowMgr::CreateWindow(std::string_view className) {
    std::string path = std::string(kTemplateFolder) + std::string(className);
    auto window = engine::Resources::Load<engine::GameObject>(path);
    if (!window) return nullptr;
    return engine::Instantiate(window.get(), windowContainer.Get());
}
