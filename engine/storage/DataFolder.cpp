#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    std::filesystem::path madeSure;  // the folder Path() last found or made
};

State& GetState() {
    static State state;
    return state;
}

// A folder made before folders were for their owner only keeps its mode (such as 755): narrowed once a
// process to its owner's, as a new one is made. A shared folder (sticky, such as /tmp) or another
// user's is left as it is.
void NarrowToOwner(const std::filesystem::path& folder) {
    static std::mutex mutex;
    static std::vector<std::string> narrowed;
    {
        std::lock_guard lock(mutex);
        if (std::find(narrowed.begin(), narrowed.end(), folder.string()) != narrowed.end()) return;
        narrowed.push_back(folder.string());
    }
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & S_ISVTX) || (info.st_mode & 077) == 0)
        return;
    if (::chmod(folder.c_str(), 0700) == 0) {
        Log::Infof("Data folder {}: now for its owner only (mode 700, was {:o})", folder.string(),
                   info.st_mode & 0777);
    } else {
        Log::Warningf("Data folder {} is open to others (mode {:o}) and could not be narrowed: {}",
                      folder.string(), info.st_mode & 0777, std::strerror(errno));
    }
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
    auto& s = GetState();
    {
        std::lock_guard lock(s.mutex);
        if (path.native() == s.madeSure.native()) return path;  // compared as text: no walk over the parts
    }
    // Looked at once per folder: a save that finds it gone later calls MakeAgain.
    std::error_code error;
    bool there = std::filesystem::is_directory(path, error);
    if (!there) {
        // The parents as usual; the folder itself for its owner only, from the moment it exists.
        auto folder = path.has_filename() ? path : path.parent_path();
        if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), error);
        there = ::mkdir(folder.c_str(), 0700) == 0;
        if (!there && errno != EEXIST)
            Log::Errorf("Data folder {} could not be created: {}", path.string(), std::strerror(errno));
    } else {
        NarrowToOwner(path);
    }
    if (there) {
        std::lock_guard lock(s.mutex);
        s.madeSure = path;
    }
    return path;
}

std::filesystem::path DataFolder::MakeAgain() {
    {
        auto& s = GetState();
        std::lock_guard lock(s.mutex);
        s.madeSure.clear();
    }
    return Path();
}

std::filesystem::path DataFolder::FullPath(std::string_view relative) {
    return Path() / relative;
}

int DataFolder::Open(std::string_view relative, int flags, unsigned mode) {
    const auto folder = Resolve();
    if (!folder.empty()) {
        const int fd = ::open((folder / relative).c_str(), flags, mode);
        if (fd >= 0) NarrowToOwner(folder);
        if (fd >= 0 || errno != ENOENT) return fd;
    }
    return ::open((MakeAgain() / relative).c_str(), flags, mode);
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
