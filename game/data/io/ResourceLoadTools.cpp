/*
 * Finds out what kind of resource a path holds and loads it through the typed template in the
 * header, wrapping the result in std::any. Without a given kind, KindAt chooses one from the files
 * present and the overload taking a type does the loading.
 */
#include "data/io/ResourceLoadTools.h"

#include "engine/core/Log.h"
#include "engine/json/JsonContext.h"
#include "engine/res/ResourcePath.h"
#include "engine/res/Sprite.h"
#include "engine/res/TextAsset.h"

namespace {

bool HasFile(const std::filesystem::path& root, std::string_view path,
             std::initializer_list<std::string_view> extensions) {
    auto checked = engine::ResourcePath::Make(path, root);
    return checked && checked->FindFile(extensions).has_value();
}

}  // namespace

engine::GameObject* ResourceLoadTools::InstantiateTemplate(const engine::GameObject* original) {
    // Null passes through, so callers can hand over the result of a failed load unchecked.
    return original ? engine::Instantiate(original) : nullptr;
}

// The order decides when several files share a path: with both a .txt and a .png there, the text
// asset wins. The template kind is a fallback that does not check the path, so loading it can
// still give nothing.
const std::type_info* ResourceLoadTools::KindAt(const std::filesystem::path& root, std::string_view path) {
    if (HasFile(root, path, {".json", ".lua", ".txt"})) return &typeid(engine::TextAsset);
    if (HasFile(root, path, {".png", ".sprite.json"})) return &typeid(engine::Sprite);
    if (engine::Resources::HasLoader<engine::GameObject>()) return &typeid(engine::GameObject);
    return nullptr;
}

std::any ResourceLoadTools::Load(std::string_view path) const {
    // Nothing is there: no line of its own (the engine's loaders log a missing file they look for).
    if (const auto* kind = KindAt(engine::Resources::Root(), path)) return Load(path, *kind);
    return {};
}

std::any ResourceLoadTools::Load(std::string_view path, const std::type_info& type) const {
    if (type == typeid(engine::GameObject)) {
        // A null result becomes an empty std::any rather than one holding a null pointer, so
        // has_value() tells whether the load worked.
        if (auto* instance = Load<engine::GameObject>(path)) return instance;
        return {};
    }
    if (type == typeid(engine::TextAsset)) {
        if (auto asset = Load<engine::TextAsset>(path)) return asset;
        return {};
    }
    if (type == typeid(engine::Sprite)) {
        if (auto asset = Load<engine::Sprite>(path)) return asset;
        return {};
    }
    engine::Log::Errorf("Resource \"{}\": no loader for {}", engine::JsonExcerpt(path, 200),
                        engine::JsonTypeName(type));
    return {};
}

std::string ResourceLoadTools::ReadResourceFile(std::string_view path) const {
    auto asset = Load<engine::TextAsset>(path);
    return asset ? std::string(asset->text()) : std::string();
}
