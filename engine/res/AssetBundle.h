#pragma once
// Stand-in for platform asset bundles: a bundle is a folder (normally assets/bundles/<name>/) holding
// assets by relative path and a "manifest.json" naming the bundles it depends on:
//   {"dependencies":["common"]}
// Assets load through the same loaders as Resources. The platform's main bundle is "Android"; its
// AssetBundleManifest (asset name "AssetBundleManifest") lists the dependencies of every bundle
// beside it. A bundle can be loaded only once until it is unloaded.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "engine/res/Resources.h"

namespace engine {

class AssetBundleManifest {
  public:
    // Reads the manifest of every bundle folder in bundlesFolder.
    static std::shared_ptr<AssetBundleManifest> FromFolder(const std::filesystem::path& bundlesFolder);

    // Sorted bundle names.
    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetDirectDependencies(std::string_view bundle) const;
    // Direct and indirect dependencies, nearest first, each once, never the bundle itself.
    std::vector<std::string> GetAllDependencies(std::string_view bundle) const;

  private:
    OrderedMap<std::string, std::vector<std::string>> direct;
};

class AssetBundle {
  public:
    static constexpr std::string_view MainBundleName = "Android";
    static constexpr std::string_view ManifestFileName = "manifest.json";
    static constexpr std::string_view ManifestAssetName = "AssetBundleManifest";

    // path: the bundle's folder (a relative path is taken under the resource root). Null (logged)
    // when it is not a bundle, its manifest is unreadable, or it is loaded already.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);
    // The resource root's "bundles" folder.
    static std::filesystem::path BundlesFolder();
    static void UnloadAllAssetBundles(bool unloadAllObjects);
    // How many bundle folders LoadFromFile has read (tests check that caches avoid reloads).
    static int LoadCount();

    ~AssetBundle();

    const std::string& name() const { return bundleName; }
    const std::vector<std::string>& Dependencies() const { return dependencies; }
    bool IsLoaded() const { return loaded; }

    // name: the asset's path inside the bundle without extension; a bare name also finds a single
    // asset of that name in a subfolder. Paths leaving the bundle are refused (logged).
    template <typename T>
    std::shared_ptr<T> LoadAsset(std::string_view assetName) {
        if (!CheckLoaded(assetName)) return nullptr;
        if constexpr (std::is_same_v<T, AssetBundleManifest>) {
            return LoadManifest(assetName);
        } else {
            return Resources::LoadUnder<T>(folder, ResolveName(assetName));
        }
    }

    // Asset names without extensions, sorted.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view assetName) const;
    // Loaded assets are shared and stay valid for their holders; the bundle loads nothing more.
    void Unload(bool unloadAllLoadedObjects);

    AssetBundle(std::filesystem::path folder, std::string name, std::vector<std::string> dependencies);

  private:
    bool CheckLoaded(std::string_view assetName) const;
    std::string ResolveName(std::string_view assetName) const;
    std::shared_ptr<AssetBundleManifest> LoadManifest(std::string_view assetName) const;

    std::filesystem::path folder;
    std::string bundleName;
    std::vector<std::string> dependencies;
    bool loaded = true;
};

}  // namespace engine
