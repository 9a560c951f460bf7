#pragma once
// Resources by path under the resource root (assets/), without extension:
//   auto table = engine::Resources::Load<engine::TextAsset>("Json/L_Cue");
// Each asset kind has a loader; engine areas add theirs with RegisterLoader<T>. A loader gets a checked
// path and returns null when nothing of its kind is there. A refused path (absolute, "..") and a
// missing resource give null and one log line.
//
// The resource root is, in this order: the environment variable BILLIARDS_ASSETS, an "assets" folder
// next to the executable or up to four folders above it, the source tree's assets folder.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/res/ResourcePath.h"

namespace engine {

class Resources {
  public:
    static constexpr const char* RootEnvironmentVariable = "BILLIARDS_ASSETS";

    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const ResourcePath&)>;

    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path, Root()));
    }

    // Loads from another root (an asset bundle's folder) with the same loaders.
    template <typename T>
    static std::shared_ptr<T> LoadUnder(const std::filesystem::path& root, std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path, root));
    }

    // Registering a kind again replaces its loader.
    template <typename T>
    static void RegisterLoader(Loader<T> loader) {
        AddLoader(typeid(T), [loader = std::move(loader)](const ResourcePath& path) -> std::shared_ptr<void> {
            return loader(path);
        });
    }

    template <typename T>
    static bool HasLoader() {
        return HasLoader(typeid(T));
    }

    static std::filesystem::path Root();
    // Whether root is Root(), without copying it (a cache of what was read under a root checks it).
    static bool IsRoot(const std::filesystem::path& root);
    // Tests and tools: use this root (empty: find it again).
    static void SetRoot(const std::filesystem::path& root);
    // The root by the search rules, ignoring SetRoot.
    static std::filesystem::path FindRoot();
    // The source tree's assets/ folder, the last of the search rules (tests read the shipped content).
    static std::filesystem::path SourceRoot();

  private:
    using ErasedLoader = std::function<std::shared_ptr<void>(const ResourcePath&)>;
    static void AddLoader(std::type_index type, ErasedLoader loader);
    static bool HasLoader(std::type_index type);
    static std::shared_ptr<void> LoadErased(const std::type_info& type, std::string_view path,
                                            const std::filesystem::path& root);
};

}  // namespace engine
