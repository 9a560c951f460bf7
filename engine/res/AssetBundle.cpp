/*
 * Opens folders as asset bundles, turns asset names into paths inside them and works out which
 * bundles depend on which. LoadFromFile enters a bundle in a process-wide record and Unload takes
 * it out, with one mutex guarding both; that record is what refuses a second load of an open
 * folder. Asset names and the platform manifest are read from disk on each request, so files added
 * to an open bundle are seen at once. The loading itself goes through Resources, with the bundle's
 * folder as root.
 */
#include "engine/res/AssetBundle.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/json/JsonSerialize.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

struct BundleManifestFile {
    std::vector<std::string> dependencies;
    ENGINE_JSON_RECORD(BundleManifestFile, dependencies)
};

// The folders are stored in canonical form, so two spellings of one folder count as the same
// bundle. The bundle pointers own nothing: a bundle stays listed until its Unload, which its
// destructor also calls.
struct OpenBundles {
    std::mutex mutex;
    std::set<std::filesystem::path> folders;
    std::vector<AssetBundle*> bundles;
    int loadCount = 0;
};

OpenBundles& Open() {
    static OpenBundles open;
    return open;
}

// weakly_canonical also accepts a path whose tail does not exist, so a missing folder still gets
// as far as the "not found" message in LoadFromFile.
std::filesystem::path Canonical(const std::filesystem::path& path) {
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path.lexically_normal() : canonical;
}

// A missing file gives nullopt silently, an unparsable one gives nullopt with a log line.
std::optional<BundleManifestFile> ReadManifest(const std::filesystem::path& folder) {
    auto text = Files::ReadAllText(folder / AssetBundle::ManifestFileName);
    if (!text) return std::nullopt;
    auto result = TryFromJson<BundleManifestFile>(*text);
    if (!result.value) {
        Log::Errorf("Asset bundle {}: manifest unreadable: {}", folder.string(),
                    result.error.empty() ? std::string("empty") : JsonExcerpt(result.error, 300));
    }
    return result.value;
}

// The asset name of a file: its path in the bundle without the extension (".sprite.json" counts as one).
std::string AssetNameOf(const std::filesystem::path& relative) {
    std::string text = relative.generic_string();
    constexpr std::string_view spriteDescriptor = ".sprite.json";
    // "ui/cue.sprite.json" becomes "ui/cue", where the general rule below would leave
    // "ui/cue.sprite". The strict comparison keeps a file named just ".sprite.json" from ending up
    // with an empty name here.
    if (text.size() > spriteDescriptor.size() &&
        text.compare(text.size() - spriteDescriptor.size(), spriteDescriptor.size(), spriteDescriptor) == 0) {
        return text.substr(0, text.size() - spriteDescriptor.size());
    }
    auto slash = text.rfind('/');
    auto dot = text.rfind('.');
    // Only a dot in the last segment starts an extension: "v1.2/cue" stays whole, and so does
    // "ui/.hidden", whose dot is the segment's first character.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) text.resize(dot);
    return text;
}

// Compares byte by byte. The casts matter because std::tolower is undefined for negative char
// values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

// A folder whose manifest is missing or unreadable is left out, and a bundlesFolder that cannot be
// opened gives an empty manifest, not null.
std::shared_ptr<AssetBundleManifest> AssetBundleManifest::FromFolder(
    const std::filesystem::path& bundlesFolder) {
    auto manifest = std::make_shared<AssetBundleManifest>();
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    for (std::filesystem::directory_iterator it(bundlesFolder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        if (it->is_directory(typeError)) folders.push_back(it->path());
    }
    // Directory iteration has no fixed order; sorting makes the insertion order the same on each
    // run.
    std::sort(folders.begin(), folders.end());
    for (const auto& folder : folders) {
        if (auto file = ReadManifest(folder))
            manifest->direct.insert_or_assign(folder.filename().string(), file->dependencies);
    }
    return manifest;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (const auto& [name, deps] : direct)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> AssetBundleManifest::GetDirectDependencies(std::string_view bundle) const {
    auto it = direct.find(std::string(bundle));
    return it == direct.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> AssetBundleManifest::GetAllDependencies(std::string_view bundle) const {
    std::vector<std::string> all;
    // Starting with the bundle itself in seen keeps it out of the result and ends cycles. If a
    // lists b and c, and b lists d and a, the result for a is b, c, d.
    std::set<std::string> seen{std::string(bundle)};
    std::vector<std::string> frontier{std::string(bundle)};
    // Breadth first: direct dependencies in their listed order, then theirs.
    for (size_t i = 0; i < frontier.size(); ++i) {
        for (const auto& dependency : GetDirectDependencies(frontier[i])) {
            if (seen.insert(dependency).second) {
                all.push_back(dependency);
                // This may reallocate frontier, so the outer loop goes by index and the inner one
                // walks a list returned by value.
                frontier.push_back(dependency);
            }
        }
    }
    return all;
}

AssetBundle::AssetBundle(std::filesystem::path folder, std::string name,
                         std::vector<std::string> dependencies)
    : folder(std::move(folder)), bundleName(std::move(name)), dependencies(std::move(dependencies)) {}

// Removes the raw pointer from the open record, which UnloadAllAssetBundles would otherwise follow
// after the object is gone.
AssetBundle::~AssetBundle() {
    Unload(false);
}

std::filesystem::path AssetBundle::BundlesFolder() {
    return Resources::Root() / "bundles";
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
    std::filesystem::path folder = path.is_absolute() ? path : Resources::Root() / path;
    // Must come before the lookup below, which compares stored canonical paths.
    folder = Canonical(folder);
    if (!Files::DirectoryExists(folder) || !Files::Exists(folder / ManifestFileName)) {
        Log::Errorf("Asset bundle {} not found (a folder with {})", folder.string(), ManifestFileName);
        return nullptr;
    }
    auto& open = Open();
    {
        std::lock_guard lock(open.mutex);
        if (open.folders.count(folder)) {
            Log::Errorf("Asset bundle {} is loaded already", folder.string());
            return nullptr;
        }
    }
    auto manifest = ReadManifest(folder);
    if (!manifest) return nullptr;
    auto bundle = std::make_shared<AssetBundle>(folder, folder.filename().string(), manifest->dependencies);
    // A bundle is recorded and counted only once its manifest has been read, so a failed load
    // leaves no trace in the record.
    std::lock_guard lock(open.mutex);
    open.folders.insert(folder);
    open.bundles.push_back(bundle.get());
    ++open.loadCount;
    return bundle;
}

// Counts successful loads; unloading does not lower it.
int AssetBundle::LoadCount() {
    auto& open = Open();
    std::lock_guard lock(open.mutex);
    return open.loadCount;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    std::vector<AssetBundle*> bundles;
    {
        auto& open = Open();
        std::lock_guard lock(open.mutex);
        // Works on a copy, with the lock released before the loop: Unload takes the same
        // non-recursive mutex and erases from the original list.
        bundles = open.bundles;
    }
    for (auto* bundle : bundles)
        bundle->Unload(unloadAllObjects);
}

void AssetBundle::Unload(bool) {
    // Makes a repeated call do nothing. Without it, destroying a bundle that was unloaded earlier
    // would erase the entry of a newer bundle opened on the same folder.
    if (!loaded) return;
    loaded = false;
    auto& open = Open();
    std::lock_guard lock(open.mutex);
    open.folders.erase(folder);
    std::erase(open.bundles, this);
}

bool AssetBundle::CheckLoaded(std::string_view assetName) const {
    if (loaded) return true;
    Log::Errorf("Asset bundle {} is unloaded; \"{}\" cannot be loaded from it", bundleName,
                JsonExcerpt(assetName));
    return false;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    // The set sorts the names and merges files that differ only in extension: "cue.png" and
    // "cue.sprite.json" are listed once, as "cue".
    std::set<std::string> names;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        auto relative = it->path().lexically_relative(folder);
        // Only the manifest at the top of the bundle is skipped; a "manifest.json" in a subfolder
        // counts as an asset.
        if (relative == ManifestFileName) continue;
        names.insert(AssetNameOf(relative));
    }
    return {names.begin(), names.end()};
}

// Finds whatever LoadAsset would resolve, bare names included, but tells nothing about whether a
// loader accepts the file.
bool AssetBundle::Contains(std::string_view assetName) const {
    auto names = GetAllAssetNames();
    return std::find(names.begin(), names.end(), ResolveName(assetName)) != names.end();
}

std::string AssetBundle::ResolveName(std::string_view assetName) const {
    // A name with a folder in it is taken literally. One with ".." is passed on unchanged, so that
    // ResourcePath::Make refuses it and the refusal is logged.
    if (assetName.find('/') != std::string_view::npos || assetName.find("..") != std::string_view::npos) {
        return std::string(assetName);
    }
    std::string match;
    int matches = 0;
    for (const auto& name : GetAllAssetNames()) {
        // An exact name wins over any number of matches in subfolders.
        if (name == assetName) return name;
        auto slash = name.rfind('/');
        std::string_view leaf =
            slash == std::string::npos ? std::string_view(name) : std::string_view(name).substr(slash + 1);
        if (EqualsIgnoringCase(leaf, assetName)) {
            match = name;
            ++matches;
        }
    }
    // With "a/cue" and "b/cue" the bare name "cue" is ambiguous and returned unchanged, so neither
    // is picked by chance. With "a/cue" alone, "Cue" gives "a/cue".
    return matches == 1 ? match : std::string(assetName);
}

std::shared_ptr<AssetBundleManifest> AssetBundle::LoadManifest(std::string_view assetName) const {
    if (!EqualsIgnoringCase(assetName, ManifestAssetName)) {
        Log::Errorf("Asset bundle {}: no manifest asset \"{}\"", bundleName, JsonExcerpt(assetName));
        return nullptr;
    }
    // Reads the bundles lying beside this one, so it works from whichever bundle it is asked of.
    return AssetBundleManifest::FromFolder(folder.parent_path());
}

}  // namespace engine
