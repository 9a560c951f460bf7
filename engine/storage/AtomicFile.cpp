#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The game's saves lie at most this many folders below the data folder.
constexpr int kLeftoverDepth = 3;

std::mutex hookMutex;
AtomicFile::BeforeRenameHook beforeRename;

std::string ErrorText() {
    return std::strerror(errno);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

}  // namespace

void AtomicFile::SetBeforeRenameHookForTests(BeforeRenameHook hook) {
    std::lock_guard lock(hookMutex);
    beforeRename = std::move(hook);
}

bool AtomicFile::IsTemporaryName(std::string_view name) {
    // "." + the target's name + "." + the six letters and digits of mkostemp.
    constexpr size_t kRandom = 6;
    if (name.size() < 1 + 1 + 1 + kRandom || name.front() != '.') return false;
    if (name[name.size() - kRandom - 1] != '.') return false;
    for (char c : name.substr(name.size() - kRandom))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

int AtomicFile::RemoveLeftovers(const std::filesystem::path& folder) {
    int removed = 0;
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(
        folder, std::filesystem::directory_options::skip_permission_denied, error);
    for (std::filesystem::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        if (it.depth() >= kLeftoverDepth) it.disable_recursion_pending();
        std::error_code typeError;
        auto status = it->symlink_status(typeError);
        if (typeError || !std::filesystem::is_regular_file(status)) continue;
        if (!IsTemporaryName(it->path().filename().string())) continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            Log::Infof("Removed {}, left by a save that was cut short", it->path().string());
        } else {
            Log::Warningf("Could not remove {}, left by a save that was cut short: {}", it->path().string(),
                          ErrorText());
        }
    }
    return removed;
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes, unsigned mode) {
    if (target.filename().empty()) {
        Log::Errorf("Write of {} failed: not a file path", target.string());
        return false;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> temporaryName(pattern.begin(), pattern.end());
    temporaryName.push_back('\0');

    int fd = ::mkostemp(temporaryName.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Errorf("Write of {} failed: cannot create a temporary file: {}", target.string(), ErrorText());
        return false;
    }
    std::filesystem::path temporary(temporaryName.data());
    auto fail = [&](const char* step) {
        Log::Errorf("Write of {} failed while {}: {}", target.string(), step, ErrorText());
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    };

    ::fchmod(fd, static_cast<mode_t>(mode));
    if (!WriteAll(fd, bytes)) return fail("writing");
    if (::fsync(fd) != 0) return fail("flushing");
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("closing");

    BeforeRenameHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = beforeRename;
    }
    if (hook && !hook(temporary)) return false;

    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail("renaming");
    if (!SyncFolder(folder)) {
        // The new content is in place; only its durability across a power cut is in doubt.
        Log::Warningf("Write of {}: the folder could not be flushed: {}", target.string(), ErrorText());
    }
    return true;
}

}  // namespace engine
