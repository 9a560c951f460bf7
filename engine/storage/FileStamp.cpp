/*
 * Turns stat results into stamps that compare by value; a path's stamp is taken only after waiting
 * on the save queue for that path.
 */
#include "engine/storage/FileStamp.h"

#include "engine/storage/SaveQueue.h"

namespace engine {

FileStamp FileStamp::From(const struct stat& info) {
    // Seconds are widened to 64 bits before scaling: 2 s and 5 ns give 2000000005.
    auto nanoseconds = [](const timespec& time) {
        return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                     static_cast<std::int64_t>(info.st_size), nanoseconds(info.st_mtim),
                     nanoseconds(info.st_ctim)};
}

std::optional<FileStamp> FileStamp::Of(const std::filesystem::path& path) {
    SaveQueue::WaitFor(path);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    return From(info);
}

}  // namespace engine
