#pragma once
// Asset bundles with the dependencies their manifest lists, for the scripts. Bundle paths are abPath +
// bundle name (abPath ends with the folder separator) and must lie in the game's bundle folder
// (engine::AssetBundle::BundlesFolder); others are refused and logged. Every bundle loaded, with its
// dependencies, stays cached under its name until it is unloaded.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/ComponentController.h"
#include "core/SingletonBase.h"
#include "data/io/ResourceLoadTools.h"
#include "engine/core/Routine.h"
#include "engine/res/AssetBundle.h"
#include "engine/res/Sprite.h"
#include "engine/res/TextAsset.h"

class AssetBundleTools : public SingletonBase<AssetBundleTools> {
  public:
    std::shared_ptr<engine::AssetBundle> mainAssetBundle;
    std::shared_ptr<engine::AssetBundleManifest> mainManifest;
    std::map<std::string, std::shared_ptr<engine::AssetBundle>> assetBundleMap;
    std::string mainPackageName = "Android";

    // Makes sure abName and every bundle it depends on are cached. The bundle "guide" is cached only
    // as another bundle's dependency.
    void LoadAB(const std::string& abPath, const std::string& abName);

    // The asset resName of bundle abName (loaded first); an object template gives a new instance.
    template <typename T>
    LoadResult<T> LoadAssetBundle(const std::string& abPath, const std::string& abName,
                                  const std::string& resName) {
        LoadAB(abPath, abName);
        auto bundle = Cached(abName);
        if (!bundle) return LoadResult<T>{};
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return ResourceLoadTools::InstantiateTemplate(
                bundle->LoadAsset<engine::GameObject>(resName).get());
        } else {
            return bundle->LoadAsset<T>(resName);
        }
    }
    // Any kind (text asset, sprite, object template), as ResourceLoadTools::Load.
    std::any LoadAssetBundle(const std::string& abPath, const std::string& abName,
                             const std::string& resName);
    std::any LoadAssetBundle(const std::string& abPath, const std::string& abName, const std::string& resName,
                             const std::type_info& type);

    // The text of the text asset resName, or "".
    std::string LoadAssetBundleText(const std::string& abPath, const std::string& abName,
                                    const std::string& resName);

    // Loads the bundles now and the asset in a later frame; callback is called once with the result.
    template <typename T>
    void LoadAssetBundleAsync(const std::string& abPath, const std::string& abName,
                              const std::string& resName, std::function<void(LoadResult<T>)> callback) {
        LoadAB(abPath, abName);
        ComponentTools::Instance().StartRoutine(
            ReallyLoadAssetBundleAsync<T>(abPath, abName, resName, std::move(callback)));
    }
    void LoadAssetBundleAsync(const std::string& abPath, const std::string& abName,
                              const std::string& resName, std::function<void(std::any)> callback);

    // Unloads a cached bundle with every asset loaded from it; nothing for an unknown name.
    void UnloadAssetBundle(const std::string& abName);
    // Unloads every bundle and forgets the main bundle and its manifest.
    void Clear();

  private:
    std::shared_ptr<engine::AssetBundle> Cached(const std::string& abName) const;
    // abPath + name when it lies in the bundle folder; empty (logged) otherwise.
    std::filesystem::path BundlePath(const std::string& abPath, const std::string& name) const;
    std::shared_ptr<engine::AssetBundle> LoadBundleFile(const std::string& abPath,
                                                        const std::string& name) const;

    template <typename T>
    static engine::Routine ReallyLoadAssetBundleAsync(std::string abPath, std::string abName,
                                                      std::string resName,
                                                      std::function<void(LoadResult<T>)> callback) {
        co_await engine::NextFrame();
        auto result = AssetBundleTools::Instance().LoadAssetBundle<T>(abPath, abName, resName);
        if (callback) callback(result);
    }
    static engine::Routine ReallyLoadAnyAsync(std::string abPath, std::string abName, std::string resName,
                                              std::function<void(std::any)> callback);
};
