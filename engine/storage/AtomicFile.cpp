#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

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

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes) {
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

    ::fchmod(fd, 0644);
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
