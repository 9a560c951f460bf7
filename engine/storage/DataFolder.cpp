#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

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
    if (home.empty()) home = std::filesystem::temp_directory_path();
    return home / ".local" / "share" / GameFolderName;
}

std::filesystem::path DataFolder::Path() {
    auto path = Resolve();
    std::error_code error;
    if (!std::filesystem::is_directory(path, error)) {
        std::filesystem::create_directories(path, error);
        if (error) Log::Errorf("Data folder {} could not be created: {}", path.string(), error.message());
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
