/*
 * Turns an atlas path into the folder that holds its sprites; Load checks that the folder exists,
 * and GetSprite loads by name from it.
 */
#include "ui/SpriteAtlas.h"

#include <filesystem>

#include "engine/res/ResourcePath.h"
#include "engine/res/Resources.h"

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
    auto checked = engine::ResourcePath::Make(path, engine::Resources::Root());
    if (!checked) return nullptr;
    const std::string& normal = checked->Path();
    const size_t slash = normal.rfind('/');
    // A path without a slash gives the empty folder, which stands for the resource root.
    const std::string folder = slash == std::string::npos ? std::string() : normal.substr(0, slash);
    std::error_code error;
    // With an error code, a missing folder yields false instead of an exception.
    if (!std::filesystem::is_directory(engine::Resources::Root() / folder, error)) return nullptr;
    return std::make_shared<SpriteAtlas>(folder);
}

std::shared_ptr<engine::Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
    // The empty folder adds no slash, so the name stays relative.
    return LoadSpriteIfPresent(folder_.empty() ? std::string(name) : folder_ + "/" + std::string(name));
}

std::shared_ptr<engine::Sprite> LoadSpriteIfPresent(std::string_view path) {
    return engine::Sprite::LoadIfPresent(path);
}
