#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/SaveQueue.h"

namespace engine {
namespace {

// The game's saves lie at most this many folders below a folder whose subfolders it owns.
constexpr int kLeftoverDepth = 3;

std::mutex hookMutex;
AtomicFile::BeforeRenameHook beforeRename;
std::atomic<bool> durable{true};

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

// Creates the temporary file of the pattern in name (its last six characters "XXXXXX"), putting the
// name used there. The letters first tried tell this process and its count of writes apart from any
// other process's: no random bytes; a name already taken (left by a process of the same id) falls back
// to mkostemp's random ones.
int OpenTemporary(std::string& name) {
    constexpr size_t kLetters = 6;
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static std::atomic<std::uint64_t> writes{0};
    // 62^6 > 2^35: 22 bits of process id (Linux's largest) and 13 of the write's count.
    std::uint64_t value = (static_cast<std::uint64_t>(::getpid()) << 13) | (writes.fetch_add(1) & 0x1FFF);
    char* letters = name.data() + name.size() - kLetters;
    for (size_t i = 0; i < kLetters; ++i, value /= 62)
        letters[i] = kDigits[value % 62];
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
    std::fill(letters, letters + kLetters, 'X');
    return ::mkostemp(name.data(), O_CLOEXEC);
}

bool IsDataFolder(const std::filesystem::path& folder) {
    const std::filesystem::path data = DataFolder::Resolve();
    return !data.empty() && (folder / "").lexically_normal() == (data / "").lexically_normal();
}

}  // namespace

void AtomicFile::SetDurable(bool value) {
    durable.store(value);
}

void AtomicFile::SetBeforeRenameHookForTests(BeforeRenameHook hook) {
    std::lock_guard lock(hookMutex);
    beforeRename = std::move(hook);
}

std::string AtomicFile::TemporaryPattern(const std::filesystem::path& target) {
    // Joined as text: this runs for every save.
    const std::string& path = target.native();
    const size_t slash = path.rfind('/');
    const std::string_view folder =
        slash == std::string::npos ? std::string_view(".") : std::string_view(path).substr(0, slash);
    const std::string_view name =
        slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
    std::string pattern;
    pattern.reserve(folder.size() + name.size() + kMarker.size() + 9);
    pattern.append(folder);
    if (pattern != "/") pattern += '/';
    pattern += '.';
    pattern.append(name);
    pattern.append(kMarker);
    pattern.append("XXXXXX");
    return pattern;
}

std::string_view AtomicFile::SavedNameOf(std::string_view name) {
    // "." + the target's name + the marker + the six letters and digits of mkostemp.
    constexpr size_t kRandom = 6;
    if (name.size() < 1 + 1 + kMarker.size() + kRandom || name.front() != '.') return {};
    std::string_view random = name.substr(name.size() - kRandom);
    for (char c : random)
        if (!std::isalnum(static_cast<unsigned char>(c))) return {};
    name.remove_suffix(kRandom);
    if (!name.ends_with(kMarker)) return {};
    name.remove_suffix(kMarker.size());
    name.remove_prefix(1);
    if (name.empty() || name == "." || name == "..") return {};
    return name;
}

namespace {

void RemoveLeftover(const std::filesystem::path& file, int& removed) {
    if (::unlink(file.c_str()) == 0) {
        ++removed;
        Log::Infof("Removed {}, left by a save that was cut short", file.string());
    } else {
        Log::Warningf("Could not remove {}, left by a save that was cut short: {}", file.string(),
                      ErrorText());
    }
}

// The leftovers among the regular files directly in folder (not a link), and in its subfolders to
// `depth` more levels when depth > 0.
void SweepFolder(const std::filesystem::path& folder, const AtomicFile::SavedPlace& place, int depth,
                 int& removed) {
    std::error_code error;
    auto status = std::filesystem::symlink_status(folder, error);
    if (error || !std::filesystem::is_directory(status)) return;
    std::vector<std::filesystem::path> subfolders;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        auto type = it->symlink_status(typeError);
        if (typeError) continue;
        if (std::filesystem::is_directory(type)) {
            subfolders.push_back(it->path());
            continue;
        }
        if (!std::filesystem::is_regular_file(type)) continue;
        std::string name = it->path().filename().string();
        std::string_view saved = AtomicFile::SavedNameOf(name);
        if (!saved.empty() && place.saves && place.saves(saved)) RemoveLeftover(it->path(), removed);
    }
    if (depth <= 0) return;
    for (const auto& subfolder : subfolders)
        SweepFolder(subfolder, place, depth - 1, removed);
}

}  // namespace

int AtomicFile::RemoveLeftovers(const std::filesystem::path& dataFolder,
                                const std::vector<SavedPlace>& places) {
    SaveQueue::Flush();  // a write under way has its temporary file there
    int removed = 0;
    for (const SavedPlace& place : places) {
        if (place.folder.is_absolute() || place.folder.lexically_normal().string().starts_with(".."))
            continue;
        SweepFolder(dataFolder / place.folder, place, place.withSubfolders ? kLeftoverDepth : 0, removed);
    }
    return removed;
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes, unsigned mode,
                       std::optional<FileStamp>* written) {
    // After every queued write, not only target's: the writes reach the disk in the order they were
    // made across files too (a save that records a debt before another file takes it stays first).
    SaveQueue::Flush();
    return WriteUnqueued(target, bytes, mode, written, nullptr);
}

bool AtomicFile::WriteUnqueued(const std::filesystem::path& target, std::string_view bytes, unsigned mode,
                               std::optional<FileStamp>* written, Lines* lines) {
    auto say = [lines](LogLevel level, std::string text) {
        if (lines) {
            lines->emplace_back(level, std::move(text));
        } else {
            Log::Write(level, text);
        }
    };
    if (written) written->reset();
    // No file name: empty, or ending in a separator (what filename() finds empty), seen in the text.
    if (target.native().empty() || target.native().back() == '/') {
        say(LogLevel::Error, fmt::format("Write of {} failed: not a file path", target.string()));
        return false;
    }
    // The folder as a path only where it is needed: to make the data folder again, or to flush it.
    auto folderOf = [&target] {
        std::filesystem::path folder = target.parent_path();
        return folder.empty() ? std::filesystem::path(".") : folder;
    };
    std::string temporaryName = TemporaryPattern(target);

    int fd = OpenTemporary(temporaryName);
    if (fd < 0 && errno == ENOENT && IsDataFolder(folderOf())) {
        // The data folder went away after it was made: made again, as on first use.
        DataFolder::MakeAgain();
        fd = OpenTemporary(temporaryName);
    }
    if (fd < 0) {
        say(LogLevel::Error, fmt::format("Write of {} failed: cannot create a temporary file: {}",
                                         target.string(), ErrorText()));
        return false;
    }
    const std::string temporary = std::move(temporaryName);
    auto fail = [&](const char* step) {
        say(LogLevel::Error,
            fmt::format("Write of {} failed while {}: {}", target.string(), step, ErrorText()));
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    };

    ::fchmod(fd, static_cast<mode_t>(mode));
    if (!WriteAll(fd, bytes)) return fail("writing");
    const bool flush = durable.load();
    if (flush && ::fsync(fd) != 0) return fail("flushing");
    struct stat ours {};
    if (written && ::fstat(fd, &ours) != 0) ours.st_ino = 0;
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("closing");

    BeforeRenameHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = beforeRename;
    }
    if (hook && !hook(std::filesystem::path(temporary))) return false;

    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail("renaming");
    if (written) {
        // Looked at after the rename, which changes the file's change time; another inode there means
        // someone replaced it in between.
        struct stat there {};
        if (ours.st_ino != 0 && ::lstat(target.c_str(), &there) == 0 && there.st_ino == ours.st_ino &&
            there.st_dev == ours.st_dev)
            *written = FileStamp::From(there);
    }
    if (flush && !SyncFolder(folderOf())) {
        // The new content is in place; only its durability across a power cut is in doubt.
        say(LogLevel::Warning,
            fmt::format("Write of {}: the folder could not be flushed: {}", target.string(), ErrorText()));
    }
    return true;
}

}  // namespace engine
