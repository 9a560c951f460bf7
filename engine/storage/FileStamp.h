#pragma once
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>

namespace engine {

// A file's identity and last change as one stat(2) tells them: device, inode, size, and modification
// and change times to the nanosecond. A file replaced (another inode) or written since shows another
// stamp; only a rewrite of the same size in place within the file system's timestamp tick of the
// stamp keeps it.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    std::int64_t changed = 0;   // nanoseconds

    static FileStamp From(const struct stat& info);
    // The stamp of the file at path itself (a link is not followed); nullopt when nothing is there.
    static std::optional<FileStamp> Of(const std::filesystem::path& path);
    bool operator==(const FileStamp&) const = default;
};

}  // namespace engine
