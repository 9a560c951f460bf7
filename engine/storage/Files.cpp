/*
 * Checks, reads, writes, deletes and lists files, reporting failures through return values and
 * mostly the log. File checks, reads and deletes first wait on SaveQueue for their path, and a
 * listing flushes the whole queue, so results reflect writes queued before the call. Text reads
 * are byte reads with the mark removed, and writes are handed to AtomicFile.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveQueue.h"

namespace engine {

bool Files::Exists(const std::filesystem::path& path) {
    SaveQueue::WaitFor(path);
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool Files::Delete(const std::filesystem::path& path) {
    SaveQueue::WaitFor(path);
    std::error_code error;
    // is_regular_file follows links, so a dangling link needs the second test. A real folder
    // passes neither and is left in place, with true returned.
    if (!std::filesystem::is_regular_file(path, error) && !std::filesystem::is_symlink(path, error))
        return true;
    std::filesystem::remove(path, error);
    if (error) {
        Log::Errorf("Delete of {} failed: {}", path.string(), error.message());
        return false;
    }
    return true;
}

std::optional<std::string> Files::ReadAllBytes(const std::filesystem::path& path) {
    // Opened first and looked at through the open file: one call fewer than a check and an open. A
    // FIFO or device at the path is not waited on (O_NONBLOCK) and reads as no file, like a folder.
    SaveQueue::WaitFor(path);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is an ordinary result and stays silent; only one that is there yet would
        // not open is logged.
        if (Exists(path)) Log::Errorf("Read of {} failed: cannot open it", path.string());
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // As many bytes as the file held when it was opened (saves replace files whole); a file that
    // tells no size is read to its end.
    const size_t size = static_cast<size_t>(info.st_size);
    std::string bytes;
    bytes.resize(size);
    size_t have = 0;
    // With size 0 the loop runs until read returns 0, growing the buffer by 4096 whenever it is
    // full, since a read into no space would look like the end.
    while (size == 0 || have < size) {
        if (have == bytes.size()) bytes.resize(bytes.size() + 4096);
        const ssize_t got = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            Log::Errorf("Read of {} failed", path.string());
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        have += static_cast<size_t>(got);
    }
    ::close(fd);
    // Drops the unused tail when the file ended early or the buffer was grown.
    bytes.resize(have);
    return bytes;
}

std::optional<std::string> Files::ReadAllText(const std::filesystem::path& path) {
    auto bytes = ReadAllBytes(path);
    // Text shorter than the mark compares unequal, so an empty file is fine here.
    if (bytes && bytes->compare(0, Utf8Bom.size(), Utf8Bom) == 0) bytes->erase(0, Utf8Bom.size());
    return bytes;
}

bool Files::WriteAllText(const std::filesystem::path& path, std::string_view text, bool withBom,
                         std::optional<FileStamp>* written) {
    if (!withBom) return AtomicFile::Write(path, text, 0644, written);
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom) return AtomicFile::Write(path, text, 0644, written);
    std::string bytes;
    bytes.reserve(Utf8Bom.size() + text.size());
    bytes.append(Utf8Bom);
    bytes.append(text);
    return AtomicFile::Write(path, bytes, 0644, written);
}

bool Files::DirectoryExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool Files::CreateDirectory(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The final state decides, not the error: a folder that something else made meanwhile counts
    // as success.
    if (DirectoryExists(path)) return true;
    Log::Errorf("Folder {} could not be created: {}", path.string(), error.message());
    return false;
}

// On a mismatch the last '*' takes one more character and matching resumes behind it. For
// "ab.json" and "*.json", the star takes "a", then "ab", and ".json" fits the rest.
bool Files::MatchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative glob with backtracking to the last '*'.
    size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n, ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a" fits "a**".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string> Files::ListFiles(const std::filesystem::path& folder, std::string_view pattern) {
    SaveQueue::Flush();  // the files queued writes will make are listed
    std::vector<std::string> files;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    if (error) return files;
    for (; it != end; it.increment(error)) {
        if (error) break;
        // Kept apart from error so that an entry whose type cannot be read is skipped without
        // ending the listing.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (MatchesPattern(it->path().filename().string(), pattern)) files.push_back(it->path().string());
    }
    // Directory order is unspecified; this order is by character, so "a10" precedes "a2".
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine
