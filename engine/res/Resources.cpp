/*
 * Holds the loaders by asset type and the resource root in one registry behind a mutex, and runs
 * the loads. LoadErased checks the path, picks the loader and runs it, turning a refusal, a
 * missing loader, a std::exception or a null result into one log line and null. The root is
 * searched for on first use and then kept until SetRoot changes it.
 */
#include "engine/res/Resources.h"

#include <cstdlib>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/json/JsonContext.h"
#include "engine/res/Sprite.h"
#include "engine/res/TextAsset.h"

namespace engine {
namespace {

using LoaderFunction = std::function<std::shared_ptr<void>(const ResourcePath&)>;
using SharedLoader = std::shared_ptr<const LoaderFunction>;

struct Registry {
    std::mutex mutex;
    // Shared, so that a load holds its loader without copying it (a replaced loader lives on until the
    // loads running it finish).
    std::unordered_map<std::type_index, SharedLoader> loaders;
    std::filesystem::path root;

    // The built-in loaders are added during construction, so they are there before the first
    // lookup.
    Registry() {
        Add(typeid(TextAsset),
            [](const ResourcePath& p) { return std::shared_ptr<void>(TextAsset::LoadFrom(p)); });
        Add(typeid(Sprite), [](const ResourcePath& p) { return std::shared_ptr<void>(Sprite::LoadFrom(p)); });
    }

    // Takes no lock: callers hold the mutex, except the constructor, which runs before the
    // registry can be reached.
    void Add(std::type_index type, LoaderFunction loader) {
        loaders.insert_or_assign(type, std::make_shared<const LoaderFunction>(std::move(loader)));
    }
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

// Relies on Linux's /proc; where the link cannot be read the result is empty and FindRoot skips
// its climb.
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::filesystem::path Resources::FindRoot() {
    // A non-empty variable wins without a check that the folder exists; an empty one counts as
    // unset.
    if (const char* env = std::getenv(RootEnvironmentVariable); env && *env) return env;
    auto folder = ExecutableFolder();
    // Tries the executable's own folder and up to four above it. For /p/build/bin/game that is
    // /p/build/bin, /p/build, /p and /.
    for (int up = 0; up <= 4 && !folder.empty(); ++up) {
        if (IsFolder(folder / "assets")) return folder / "assets";
        // The file system root is its own parent, so the climb ends there.
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return SourceRoot();
}

std::filesystem::path Resources::SourceRoot() {
    return BILLIARDS_SOURCE_ASSETS;
}

// Returns a copy, because SetRoot may change the stored path as soon as the lock is released.
std::filesystem::path Resources::Root() {
    auto& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    if (r.root.empty()) r.root = FindRoot();
    return r.root;
}

bool Resources::IsRoot(const std::filesystem::path& root) {
    auto& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    if (r.root.empty()) r.root = FindRoot();
    // Compares the paths as written, so another spelling of the same folder, or a link to it,
    // gives false.
    return r.root == root;
}

void Resources::SetRoot(const std::filesystem::path& root) {
    auto& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    r.root = root;
}

void Resources::AddLoader(std::type_index type, ErasedLoader loader) {
    auto& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    r.Add(type, std::move(loader));
}

bool Resources::HasLoader(std::type_index type) {
    auto& r = GetRegistry();
    std::lock_guard lock(r.mutex);
    return r.loaders.count(type) != 0;
}

// The result has lost its type, and Load casts it back unchecked. That holds because
// RegisterLoader<T> files a loader returning T under typeid(T).
std::shared_ptr<void> Resources::LoadErased(const std::type_info& type, std::string_view path,
                                            const std::filesystem::path& root) {
    std::string reason;
    auto checked = ResourcePath::Make(path, root, &reason);
    if (!checked) {
        Log::Errorf("Resource path \"{}\" refused: {}", JsonExcerpt(path, 200), reason);
        return nullptr;
    }
    // The loader is fetched under the lock but run after its release. A loader may load further
    // resources, or ask for Root, which would deadlock on the non-recursive mutex.
    SharedLoader loader;
    {
        auto& r = GetRegistry();
        std::lock_guard lock(r.mutex);
        if (auto it = r.loaders.find(type); it != r.loaders.end()) loader = it->second;
    }
    if (!loader) {
        Log::Errorf("Resource \"{}\": no loader for {}", checked->Path(), JsonTypeName(type));
        return nullptr;
    }
    std::shared_ptr<void> asset;
    try {
        asset = (*loader)(*checked);
    } catch (const std::exception& e) {
        Log::Errorf("Resource \"{}\" ({}) failed to load: {}", checked->Path(), JsonTypeName(type), e.what());
        return nullptr;
    }
    if (!asset)
        Log::Warningf("Resource \"{}\" ({}) not found under {}", checked->Path(), JsonTypeName(type),
                      checked->Root().string());
    return asset;
}

}  // namespace engine
