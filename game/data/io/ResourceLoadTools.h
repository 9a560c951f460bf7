#pragma once
// Resources packed with the game, loaded by path. An object template (engine::GameObject, served by
// the template loader registered with engine::Resources) gives a new instance on every load; other
// assets are shared. A missing resource gives null; nothing is logged here (the engine's resource
// layer logs a missing file once).
#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/ComponentController.h"
#include "core/SingletonBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/res/Resources.h"

// What a load of T gives: the new instance for an object template, the shared asset otherwise.
template <typename T>
using LoadResult =
    std::conditional_t<std::is_same_v<T, engine::GameObject>, engine::GameObject*, std::shared_ptr<T>>;

class ResourceLoadTools : public SingletonBase<ResourceLoadTools> {
  public:
    template <typename T>
    LoadResult<T> Load(std::string_view path) const {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return InstantiateTemplate(engine::Resources::Load<engine::GameObject>(path).get());
        } else {
            return engine::Resources::Load<T>(path);
        }
    }

    // The resource of any kind at path: a text asset, a sprite or (as a new instance) an object
    // template; holds engine::GameObject* or std::shared_ptr of the asset type; empty when nothing is
    // there.
    std::any Load(std::string_view path) const;
    // The resource of the given kind (engine::GameObject, engine::TextAsset or engine::Sprite); a kind
    // without a loader here is logged and gives an empty result.
    std::any Load(std::string_view path, const std::type_info& type) const;

    // The text of the text resource at path, or "" when there is none.
    std::string ReadResourceFile(std::string_view path) const;

    // Loads in a later frame on the component host and calls callback once with the result (null when
    // nothing of kind T is there).
    template <typename T>
    void loadAsync(std::string path, std::function<void(LoadResult<T>)> callback) const {
        ComponentTools::Instance().StartRoutine(ReallyLoadAsync<T>(std::move(path), std::move(callback)));
    }

    static engine::GameObject* InstantiateTemplate(const engine::GameObject* original);
    // The kind of resource at path under root, found without loading it: engine::TextAsset or
    // engine::Sprite when such a file is there, else engine::GameObject when a template loader is
    // registered; nullptr when none.
    static const std::type_info* KindAt(const std::filesystem::path& root, std::string_view path);

  private:
    template <typename T>
    static engine::Routine ReallyLoadAsync(std::string path, std::function<void(LoadResult<T>)> callback) {
        co_await engine::NextFrame();
        auto result = ResourceLoadTools::Instance().Load<T>(path);
        if (callback) callback(result);
    }
};
