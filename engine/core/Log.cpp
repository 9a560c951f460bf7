/*
 * Sends each message to stderr, an optional file and registered listeners, and counts messages by
 * level. All of it shares one state behind one mutex, which is held while listeners run, so other
 * threads wait for them. Filtering applies to stderr alone; counts, file and listeners get every
 * level.
 */
#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// The mutex is recursive because a listener may call back into the log on the same thread. The
// counts are indexed by the numeric value of LogLevel.
struct LogState {
    std::recursive_mutex mutex;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextId = 1;
    FILE* file = nullptr;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
    std::array<int, 4> counts{};
    bool inListener = false;
};

// Built on first use, so logging works even during the static initialisation of other code.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

// Write passes the result to %s through data(), so each name must stay a null-terminated literal.
std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.counts[static_cast<int>(level)]++;
    if (s.stderrEnabled && level >= s.stderrLevel) {
        // The length is passed explicitly because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(message.size()),
                     message.data());
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(message.size()),
                     message.data());
        // Flushing each message keeps it out of the process's own buffer if the program then
        // crashes.
        std::fflush(s.file);
    }
    // A listener that logs must not recurse into the listeners again.
    if (s.inListener) return;
    s.inListener = true;
    // Iterating over a copy lets a listener add or remove listeners. One removed during the pass
    // still receives this message.
    auto listeners = s.listeners;
    for (auto& [id, listener] : listeners) {
        // Exceptions are swallowed so that the remaining listeners run and inListener is reset.
        try {
            listener(level, message);
        } catch (...) {
        }
    }
    s.inListener = false;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.emplace_back(s.nextId, std::move(listener));
    return s.nextId++;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](const auto& entry) { return entry.first == id; });
}

// The old file is closed first, so a failed open leaves no log file at all. An empty path just
// turns file logging off.
void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return;
    // Each run starts its own log. A link planted under its name is not followed.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) s.file = ::fdopen(fd, "w");
    if (s.file) return;
    // The reason is taken before close, which may change errno.
    std::string why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    if (fd >= 0) ::close(fd);
    // Write locks the mutex again on this thread, and with file null the message goes to the other
    // outputs.
    Write(LogLevel::Error, "Log file " + path + " refused: " + why + "; the log is not written to a file");
}

void Log::SetStderrLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrLevel = level;
}

void Log::SetStderrEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

int Log::Count(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.counts[static_cast<int>(level)];
}

void Log::ClearCounts() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.counts = {};
}

}  // namespace engine
