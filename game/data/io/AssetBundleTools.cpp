/*
 * Loads asset bundles on demand and hands out assets from them. A request goes through LoadAB,
 * which reads the manifest and the dependencies before the bundle itself, and then takes the asset
 * from the cached bundle. The cache is shared by the synchronous and asynchronous calls and keyed
 * by bundle name alone, so a name already loaded is reused whatever path is passed. File paths
 * pass through BundlePath, whose empty result means refused.
 */
#include "data/io/AssetBundleTools.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/json/JsonContext.h"
#include "engine/storage/Files.h"

namespace {

// Compares whole path components rather than characters, so "bundles2/a" does not count as inside
// "bundles". Equal paths give true, which is why BundlePath tests for the folder itself
// separately.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path AssetBundleTools::BundlePath(const std::string& abPath, const std::string& name) const {
    // Joined without a separator, so abPath has to bring its own trailing slash.
    std::string joined = abPath + name;
    std::filesystem::path path(joined);
    bool parentSegment = false;
    for (const auto& part : path)
        parentSegment = parentSegment || part == "..";
    std::error_code error;
    auto folder = std::filesystem::weakly_canonical(engine::AssetBundle::BundlesFolder(), error);
    auto full = path.is_absolute() ? path : engine::Resources::Root() / path;
    // Resolves links before the folder test, so the test sees the real location. The weak form
    // accepts a path that does not exist; a missing bundle is then left for the load to report.
    auto resolved = std::filesystem::weakly_canonical(full, error);
    if (name.empty() || parentSegment || joined.find('\0') != std::string::npos || error ||
        !IsWithin(resolved, folder) || resolved == folder) {
        engine::Log::Errorf("AssetBundleTools: bundle \"{}\" refused: not in the bundle folder",
                            engine::JsonExcerpt(joined, 200));
        return {};
    }
    return resolved;
}

std::shared_ptr<engine::AssetBundle> AssetBundleTools::LoadBundleFile(const std::string& abPath,
                                                                      const std::string& name) const {
    auto path = BundlePath(abPath, name);
    if (path.empty()) return nullptr;
    return engine::AssetBundle::LoadFromFile(path);
}

void AssetBundleTools::LoadAB(const std::string& abPath, const std::string& abName) {
    // Read once, using the abPath of the first successful call. If the bundle fails to load, the
    // pointer stays null and the next call tries again.
    if (!mainAssetBundle) {
        mainAssetBundle = LoadBundleFile(abPath, mainPackageName);
        if (mainAssetBundle)
            mainManifest = mainAssetBundle->LoadAsset<engine::AssetBundleManifest>(
                engine::AssetBundle::ManifestAssetName);
        if (!mainManifest)
            engine::Log::Errorf("AssetBundleTools: no bundle manifest in \"{}\"", mainPackageName);
    }
    if (mainManifest) {
        // Dependencies go first so that they are present when assets of the requested bundle refer
        // to them. One that fails is skipped, and a later call tries it again.
        for (const std::string& dependency : mainManifest->GetAllDependencies(abName)) {
            if (assetBundleMap.count(dependency)) continue;
            if (auto bundle = LoadBundleFile(abPath, dependency)) assetBundleMap[dependency] = bundle;
        }
    }
    // "guide" gets its dependencies loaded but is never loaded itself, so requests for its assets
    // find no cached bundle.
    if (assetBundleMap.count(abName) || abName == "guide") return;
    if (auto bundle = LoadBundleFile(abPath, abName)) assetBundleMap[abName] = bundle;
}

std::shared_ptr<engine::AssetBundle> AssetBundleTools::Cached(const std::string& abName) const {
    auto it = assetBundleMap.find(abName);
    return it == assetBundleMap.end() ? nullptr : it->second;
}

std::any AssetBundleTools::LoadAssetBundle(const std::string& abPath, const std::string& abName,
                                           const std::string& resName) {
    LoadAB(abPath, abName);
    auto bundle = Cached(abName);
    if (!bundle) return {};
    // A bare name also finds a single asset of that name in a subfolder, as the bundle's own lookup does.
    std::string probe = resName;
    if (resName.find('/') == std::string::npos) {
        // For "Ball", a lone "Red/Ball" is taken as the match, while "Red/Ball" and "Blue/Ball"
        // together are ambiguous and the plain name is kept. An exact name wins at once.
        int matches = 0;
        for (const std::string& name : bundle->GetAllAssetNames()) {
            if (name == resName) {
                probe = name;
                matches = 1;
                break;
            }
            // The length test comes first, as it keeps the subtractions below from wrapping
            // around.
            if (name.size() > resName.size() &&
                name.compare(name.size() - resName.size(), resName.size(), resName) == 0 &&
                name[name.size() - resName.size() - 1] == '/') {
                probe = name;
                ++matches;
            }
        }
        if (matches != 1) probe = resName;
    }
    // The probe name serves only to find the asset's type; the load itself gets the name as the
    // caller gave it.
    if (const auto* kind = ResourceLoadTools::KindAt(BundlePath(abPath, abName), probe))
        return LoadAssetBundle(abPath, abName, resName, *kind);
    engine::Log::Warningf("Asset bundle {}: no asset \"{}\"", abName, engine::JsonExcerpt(resName, 200));
    return {};
}

std::any AssetBundleTools::LoadAssetBundle(const std::string& abPath, const std::string& abName,
                                           const std::string& resName, const std::type_info& type) {
    // Turns a null pointer into an empty std::any. Without this the any would hold a null pointer
    // and has_value() would report success.
    auto asAny = [](auto value) -> std::any {
        if (value) return value;
        return {};
    };
    if (type == typeid(engine::GameObject))
        return asAny(LoadAssetBundle<engine::GameObject>(abPath, abName, resName));
    if (type == typeid(engine::TextAsset))
        return asAny(LoadAssetBundle<engine::TextAsset>(abPath, abName, resName));
    if (type == typeid(engine::Sprite))
        return asAny(LoadAssetBundle<engine::Sprite>(abPath, abName, resName));
    engine::Log::Errorf("AssetBundleTools: no loader for {}", engine::JsonTypeName(type));
    return {};
}

std::string AssetBundleTools::LoadAssetBundleText(const std::string& abPath, const std::string& abName,
                                                  const std::string& resName) {
    auto asset = LoadAssetBundle<engine::TextAsset>(abPath, abName, resName);
    // A missing asset and an empty text both give an empty string, so callers cannot tell them
    // apart.
    return asset ? std::string(asset->text()) : std::string();
}

void AssetBundleTools::LoadAssetBundleAsync(const std::string& abPath, const std::string& abName,
                                            const std::string& resName,
                                            std::function<void(std::any)> callback) {
    // The bundles are read here, within the call; only the asset lookup and the callback wait for
    // the next frame.
    LoadAB(abPath, abName);
    ComponentTools::Instance().StartRoutine(ReallyLoadAnyAsync(abPath, abName, resName, std::move(callback)));
}

// Takes its arguments by value because the routine resumes after the caller's strings may be gone.
engine::Routine AssetBundleTools::ReallyLoadAnyAsync(std::string abPath, std::string abName,
                                                     std::string resName,
                                                     std::function<void(std::any)> callback) {
    co_await engine::NextFrame();
    // Goes through LoadAB again, so a bundle unloaded during the wait is loaded anew. On failure
    // the callback still runs, with an empty value.
    auto result = AssetBundleTools::Instance().LoadAssetBundle(abPath, abName, resName);
    if (callback) callback(result);
}

// Releases just the named bundle; dependencies loaded along with it stay cached until they are
// unloaded by name or by Clear.
void AssetBundleTools::UnloadAssetBundle(const std::string& abName) {
    auto it = assetBundleMap.find(abName);
    if (it == assetBundleMap.end()) return;
    it->second->Unload(true);
    assetBundleMap.erase(it);
}

void AssetBundleTools::Clear() {
    for (auto& [name, bundle] : assetBundleMap)
        bundle->Unload(true);
    assetBundleMap.clear();
    // The manifest goes too, so the next LoadAB reads it afresh, possibly from a different abPath.
    if (mainAssetBundle) mainAssetBundle->Unload(true);
    mainAssetBundle.reset();
    mainManifest.reset();
}
