/*
 * Loads a key from a file, or makes one and puts it there. A read sorts the file into four states,
 * and only a missing or invalid file leads to a new key. That key goes to a synced temporary file
 * first and then takes its final name in one step: by link when the file was missing, by rename
 * when its content was invalid. Helpers report failure as an empty string or path, which
 * LoadOrCreate turns into nullopt.
 */
#include "protocol/BackendKey.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string Error() {
    return std::strerror(errno);
}

// Missing and Invalid allow a new key to be written; Failed stops the load, so a file that could
// not be read is left as it is.
enum class ReadState { Missing, Invalid, Failed, Read };

// Reads the key without following a link; narrows the file's mode when others may read it.
ReadState ReadKey(const std::filesystem::path& file, std::string& key) {
    // With O_NOFOLLOW a symbolic link at the final name fails to open with an error other than
    // ENOENT, so it counts as Failed, not Missing.
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadState::Missing;
        engine::Log::Errorf("Backend key: cannot open {}: {}", file.string(), Error());
        return ReadState::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        engine::Log::Errorf("Backend key: {} is not a regular file", file.string());
        ::close(fd);
        return ReadState::Failed;
    }
    // The mask keeps the group and other bits: 0644 leaves 044 and is narrowed, 0600 leaves 0.
    // When narrowing fails, the key is still read.
    if ((info.st_mode & 077) != 0) {
        if (::fchmod(fd, 0600) == 0) {
            engine::Log::Warningf("Backend key: {} was readable by others; now readable by its owner only",
                                  file.string());
        } else {
            engine::Log::Errorf("Backend key: cannot narrow the mode of {}: {}", file.string(), Error());
        }
    }
    char buffer[256];
    ssize_t size = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    if (size < 0) {
        engine::Log::Errorf("Backend key: cannot read {}: {}", file.string(), Error());
        return ReadState::Failed;
    }
    std::string text(buffer, static_cast<size_t>(size));
    // WriteTemporary ends the key with a newline, which would make 17 characters and fail the
    // length check.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    if (!BackendKey::IsValid(text)) return ReadState::Invalid;
    key = std::move(text);
    return ReadState::Read;
}

// Writes the key to a fresh temporary file of mode 0600 beside file, named like the temporary files of
// atomic writes so that one cut short by a kill is removed at the next start; its path, or empty on
// failure.
std::filesystem::path WriteTemporary(const std::filesystem::path& file, const std::string& key) {
    std::string pattern = engine::AtomicFile::TemporaryPattern(file);
    // mkostemp fills in the name in place, so it needs a writable, null-terminated copy; the real
    // path is taken from that buffer afterwards.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);  // created new, 0600
    std::filesystem::path temporary(name.data());
    if (fd < 0) {
        engine::Log::Errorf("Backend key: cannot create {}: {}", temporary.string(), Error());
        return {};
    }
    std::string text = key + "\n";
    // A short write counts as failure. The sync comes before the file gets its final name, so that
    // name should not point to unwritten content after a crash.
    bool written =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    if (!written) engine::Log::Errorf("Backend key: cannot write {}: {}", temporary.string(), Error());
    ::close(fd);
    if (!written) {
        ::unlink(temporary.c_str());
        return {};
    }
    return temporary;
}

}  // namespace

std::string BackendKey::Generate() {
    std::string key;
    unsigned char bytes[64];
    // Another 64 bytes are drawn if too many were dropped. Byte 62 gives index 0, 'A'; byte 247
    // gives index 61, '9'; byte 250 is skipped.
    while (key.size() < Length) {
        if (RAND_bytes(bytes, sizeof bytes) != 1) {
            engine::Log::Error("Backend key: the random source failed");
            return {};
        }
        // 248 = 4 * 62: larger bytes are dropped so that every character is equally likely.
        for (unsigned char b : bytes)
            if (b < 248 && key.size() < Length) key.push_back(kAlphabet[b % kAlphabet.size()]);
    }
    return key;
}

bool BackendKey::IsValid(std::string_view key) {
    if (key.size() != Length) return false;
    for (char c : key)
        if (kAlphabet.find(c) == std::string_view::npos) return false;
    return true;
}

std::optional<std::string> BackendKey::LoadOrCreate(const std::filesystem::path& file) {
    std::string key;
    ReadState state = ReadKey(file, key);
    if (state == ReadState::Read) return key;
    if (state == ReadState::Failed) return std::nullopt;

    key = Generate();
    if (key.empty()) return std::nullopt;
    std::filesystem::path temporary = WriteTemporary(file, key);
    if (temporary.empty()) return std::nullopt;
    if (state == ReadState::Invalid) {
        engine::Log::Warningf("Backend key: {} holds no valid key; writing a new one", file.string());
        // Rename replaces the invalid file in one step, so a reader sees either the old content or
        // the whole new key.
        if (::rename(temporary.c_str(), file.c_str()) != 0) {
            engine::Log::Errorf("Backend key: cannot replace {}: {}", file.string(), Error());
            ::unlink(temporary.c_str());
            return std::nullopt;
        }
        return key;
    }
    // A link never replaces: when another process made the file meanwhile, its key is the one.
    int linked = ::link(temporary.c_str(), file.c_str());
    // Saved at once because the unlink below may change errno.
    int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked != 0) {
        // The second read overwrites the generated key with the one the other process stored, so
        // both use the same key.
        if (linkError == EEXIST && ReadKey(file, key) == ReadState::Read) return key;
        errno = linkError;
        engine::Log::Errorf("Backend key: cannot create {}: {}", file.string(), Error());
        return std::nullopt;
    }
    engine::Log::Infof("Backend key: made a new request-signing key in {}", file.string());
    return key;
}

std::filesystem::path BackendKey::EmbeddedPath() {
    return engine::DataFolder::FullPath(FileName);
}

std::optional<std::string> BackendKey::Embedded() {
    return LoadOrCreate(EmbeddedPath());
}
