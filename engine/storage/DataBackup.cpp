/*
 * Moves files out of the data folder into a new time-stamped backup folder below it. Create opens
 * both folders, and the object then owns the two descriptors; Move and MoveMatching rename entries
 * relative to them. Queued saves are flushed before each move, so a late write does not put a file
 * back after it has been moved.
 */
#include "engine/storage/DataBackup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/SaveQueue.h"

namespace engine {
namespace {

std::string ErrorText() {
    return std::strerror(errno);
}

// A folder below parentFd, made if missing; -1 when it is a link or cannot be made or opened.
int OpenFolder(int parentFd, const std::string& name, bool create) {
    // An existing entry of that name is accepted here; the open below then refuses it if it is a
    // link or not a folder.
    if (create && ::mkdirat(parentFd, name.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    return ::openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool IsFileOrLink(int folderFd, const dirent& entry) {
    if (entry.d_type == DT_REG || entry.d_type == DT_LNK) return true;
    // Some file systems do not fill in d_type, so the entry itself is looked at, without following
    // a link.
    if (entry.d_type != DT_UNKNOWN) return false;
    struct stat info {};
    return ::fstatat(folderFd, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode));
}

}  // namespace

DataBackup::DataBackup(int dataFd, int backupFd, std::filesystem::path path)
    : dataFd_(dataFd), backupFd_(backupFd), path_(std::move(path)) {}

// The source is left with -1 in both descriptors, so its destructor closes nothing and each
// descriptor is closed once. Create depends on this when it moves the object into the optional.
DataBackup::DataBackup(DataBackup&& other) noexcept
    : dataFd_(std::exchange(other.dataFd_, -1)),
      backupFd_(std::exchange(other.backupFd_, -1)),
      path_(std::move(other.path_)) {}

DataBackup::~DataBackup() {
    if (dataFd_ >= 0) ::close(dataFd_);
    if (backupFd_ >= 0) ::close(backupFd_);
}

std::optional<DataBackup> DataBackup::Create() {
    auto folder = DataFolder::Path();
    int dataFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int backupsFd = dataFd < 0 ? -1 : OpenFolder(dataFd, std::string(FolderName), true);
    if (backupsFd < 0) {
        Log::Errorf("Backup: no backup folder can be made in {}: {}", folder.string(), ErrorText());
        if (dataFd >= 0) ::close(dataFd);
        return std::nullopt;
    }
    std::string stamp = Clock::UtcNow().ToString("yyyyMMdd-HHmmss");
    std::string name = stamp;
    // mkdirat both tests and claims the name, so two backups in the same second get different
    // folders: the stamp, then stamp-2, stamp-3 and so on. After stamp-1000 is found taken it
    // gives up; any error other than EEXIST ends it at once.
    for (int n = 2; ::mkdirat(backupsFd, name.c_str(), 0700) != 0; ++n) {
        if (errno != EEXIST || n > 1000) {
            Log::Errorf("Backup: {} cannot be made: {}", (folder / FolderName / name).string(), ErrorText());
            ::close(backupsFd);
            ::close(dataFd);
            return std::nullopt;
        }
        name = stamp + "-" + std::to_string(n);
    }
    int backupFd = OpenFolder(backupsFd, name, false);
    ::close(backupsFd);
    if (backupFd < 0) {
        Log::Errorf("Backup: {} cannot be opened: {}", (folder / FolderName / name).string(), ErrorText());
        ::close(dataFd);
        return std::nullopt;
    }
    return DataBackup(dataFd, backupFd, folder / FolderName / name);
}

bool DataBackup::Move(std::string_view name) {
    SaveQueue::Flush();  // what is moved holds every write made before
    std::string entry(name);
    if (::renameat(dataFd_, entry.c_str(), backupFd_, entry.c_str()) == 0) {
        Log::Infof("Backup: moved {} to {}", entry, (path_ / entry).string());
        return true;
    }
    // An entry that does not exist leaves nothing to back up, which counts as success.
    if (errno == ENOENT) return true;
    Log::Errorf("Backup: {} could not be moved to {}: {}", entry, path_.string(), ErrorText());
    return false;
}

int DataBackup::MoveMatching(std::string_view folder, std::string_view pattern) {
    SaveQueue::Flush();
    std::string name(folder);
    int sourceFd = OpenFolder(dataFd_, name, false);
    if (sourceFd < 0) {
        if (errno == ENOENT) return 0;
        // A link (or anything else that is not a plain folder) is moved as it is, never entered.
        return Move(name) ? 1 : -1;
    }
    int targetFd = OpenFolder(backupFd_, name, true);
    // closedir closes the descriptor it was given, so the listing gets a duplicate and sourceFd
    // stays open for the renames below.
    DIR* listing = targetFd < 0 ? nullptr : ::fdopendir(::dup(sourceFd));
    if (!listing) {
        Log::Errorf("Backup: {} cannot be moved to {}: {}", name, path_.string(), ErrorText());
        if (targetFd >= 0) ::close(targetFd);
        ::close(sourceFd);
        return -1;
    }
    // The names are gathered before anything is moved, because renaming entries out of a folder
    // while reading it can change what readdir returns.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(listing)) {
        if (IsFileOrLink(sourceFd, *entry) && Files::MatchesPattern(entry->d_name, pattern))
            names.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    int moved = 0;
    bool failed = false;
    for (const auto& file : names) {
        if (::renameat(sourceFd, file.c_str(), targetFd, file.c_str()) == 0) {
            ++moved;
            // A file that vanished since the listing is neither counted nor treated as a failure.
            Log::Infof("Backup: moved {}/{} to {}", name, file, (path_ / name / file).string());
        } else if (errno != ENOENT) {
            failed = true;
            Log::Errorf("Backup: {}/{} could not be moved to {}: {}", name, file, path_.string(),
                        ErrorText());
        }
    }
    ::close(targetFd);
    ::close(sourceFd);
    // One failure does not stop the loop: of three files with one failing, the other two are moved
    // and the result is still -1.
    return failed ? -1 : moved;
}

}  // namespace engine
