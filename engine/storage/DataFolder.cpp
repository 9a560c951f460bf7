#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    std::mutex mutex;
    std::filesystem::path explicitPath;
    std::filesystem::path configuredPath;
};

State& GetState() {
    static State state;
    return state;
}

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// The home folder of the user running the game, from the user database.
std::filesystem::path HomeOfUser() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir || found->pw_dir[0] != '/')
        return {};
    return found->pw_dir;
}

}  // namespace

std::filesystem::path DataFolder::Resolve() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    if (!s.explicitPath.empty()) return s.explicitPath;
    if (auto env = FromEnvironment(EnvironmentVariable); !env.empty()) return env;
    if (!s.configuredPath.empty()) return s.configuredPath;
    if (auto xdg = FromEnvironment("XDG_DATA_HOME"); !xdg.empty() && xdg.is_absolute()) {
        return xdg / GameFolderName;
    }
    auto home = FromEnvironment("HOME");
    if (home.empty()) home = HomeOfUser();
    if (home.empty()) return {};
    return home / ".local" / "share" / GameFolderName;
}

std::filesystem::path DataFolder::Path() {
    auto path = Resolve();
    if (path.empty()) {
        static std::once_flag logged;
        std::call_once(logged, [] {
            Log::Error(
                "Data folder: no home folder is known (HOME is not set and the user database has none); "
                "using the current folder. Set --data-dir or BILLIARDS_DATA_DIR.");
        });
        return ".";
    }
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        // The parents as usual; the folder itself for its owner only, from the moment it exists.
        auto folder = path.has_filename() ? path : path.parent_path();
        if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), error);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            Log::Errorf("Data folder {} could not be created: {}", path.string(), std::strerror(errno));
    }
    return path;
}

std::filesystem::path DataFolder::FullPath(std::string_view relative) {
    return Path() / relative;
}

void DataFolder::SetPath(const std::filesystem::path& path) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.explicitPath = path;
}

std::filesystem::path DataFolder::ExplicitPath() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    return s.explicitPath;
}

void DataFolder::SetConfiguredPath(const std::filesystem::path& path) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.configuredPath = path;
}

}  // namespace engine
