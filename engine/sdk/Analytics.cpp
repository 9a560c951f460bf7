#include "engine/sdk/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/json/JsonWriter.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

struct AnalyticsState {
    explicit AnalyticsState(Runtime&) {}
    ~AnalyticsState() {
        if (fd >= 0) ::close(fd);
    }
    AnalyticsState(const AnalyticsState&) = delete;
    AnalyticsState& operator=(const AnalyticsState&) = delete;

    // The file the lines are appended to, kept open between calls, with the path it was opened at and
    // its device and inode then.
    int fd = -1;
    std::string openedAt;
    dev_t device = 0;
    ino_t inode = 0;
    // The data folder last asked for, and the file's path in it.
    std::string folder, path;

    bool started = false;
    bool logEnabled = false;
    std::string channel;
    // Every line written, and the first of them parsed for Records() so far.
    std::vector<std::string> lines;
    std::vector<Json> records;
};

AnalyticsState& State() {
    return RuntimeLocal<AnalyticsState>::Get();
}

// One call's line, written as it is built: {"time":...,"call":...} and the call's own members.
class Line {
  public:
    explicit Line(std::string_view call) {
        writer.BeginObject();
        Text("time", Clock::Now().ToIsoString());
        Text("call", call);
    }
    Line& Text(std::string_view key, std::string_view value) {
        writer.Key(key);
        writer.String(value);
        return *this;
    }
    Line& Flag(std::string_view key, bool value) {
        writer.Key(key);
        writer.Bool(value);
        return *this;
    }
    // As an object: a key given twice keeps its first place and takes its last value.
    Line& Values(std::string_view key, const AnalyticsValues& values) {
        writer.Key(key);
        writer.BeginObject();
        for (size_t i = 0; i < values.size(); ++i) {
            const std::string& name = values[i].first;
            auto same = [&](const auto& entry) { return entry.first == name; };
            if (std::any_of(values.begin(), values.begin() + i, same)) continue;
            auto last = std::find_if(values.rbegin(), values.rend(), same);
            writer.Key(name);
            writer.String(last->second);
        }
        writer.EndObject();
        return *this;
    }
    std::string Finish() {
        writer.EndObject();
        return writer.Take();
    }

  private:
    JsonWriter writer;
};

// The open file of the data folder's "analytics.jsonl": the one kept open while the path still names
// that very file (not moved, deleted or replaced since, the data folder the same), else opened again.
// -1 with errno when it cannot be opened.
int AppendTarget(AnalyticsState& state) {
    // The path made again only when the data folder changed.
    const std::filesystem::path folder = DataFolder::Resolve();
    if (folder.native() != state.folder) {
        state.folder = folder.native();
        state.path = (folder / Analytics::FileName).string();
    }
    const std::string& file = state.path;
    if (state.fd >= 0) {
        struct stat info {};
        if (file == state.openedAt && ::lstat(file.c_str(), &info) == 0 && info.st_ino == state.inode &&
            info.st_dev == state.device)
            return state.fd;
        ::close(state.fd);
        state.fd = -1;
    }
    // A link planted under the file's name is not followed.
    const int fd =
        DataFolder::Open(Analytics::FileName, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0) return fd;
    state.fd = fd;
    state.openedAt = file;
    state.device = info.st_dev;
    state.inode = info.st_ino;
    return fd;
}

void Record(Line line) {
    auto& state = State();
    std::string text = line.Finish();
    text += '\n';
    const int fd = AppendTarget(state);
    bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (!written) {
        std::string why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        Log::Errorf("Analytics: could not append to {}: {}", std::string(Analytics::FileName), why);
    }
    if (fd >= 0 && fd != state.fd) ::close(fd);
    text.pop_back();
    if (state.logEnabled) Log::Info("Analytics: " + text);
    state.lines.push_back(std::move(text));
}

}  // namespace

void Analytics::Start(const std::string& appKey, const std::string& channel) {
    auto& state = State();
    state.started = true;
    state.channel = channel;
    Record(Line("Start").Text("channel", channel).Flag("hasAppKey", !appKey.empty()));
}

void Analytics::SetLogEnabled(bool enabled) {
    State().logEnabled = enabled;
}

void Analytics::OnEvent(const std::string& eventId) {
    Record(Line("OnEvent").Text("id", eventId));
}

void Analytics::OnEvent(const std::string& eventId, const std::string& label) {
    Record(Line("OnEvent").Text("id", eventId).Text("label", label));
}

void Analytics::OnEvent(const std::string& eventId, const AnalyticsValues& values) {
    Record(Line("OnEvent").Text("id", eventId).Values("values", values));
}

void Analytics::StartLevel(const std::string& level) {
    Record(Line("StartLevel").Text("level", level));
}

void Analytics::FinishLevel(const std::string& level) {
    Record(Line("FinishLevel").Text("level", level));
}

void Analytics::FailLevel(const std::string& level) {
    Record(Line("FailLevel").Text("level", level));
}

bool Analytics::IsStarted() {
    return State().started;
}

const std::string& Analytics::channel() {
    return State().channel;
}

const std::vector<Json>& Analytics::Records() {
    // Parsed when asked for: the game itself never reads them.
    auto& state = State();
    while (state.records.size() < state.lines.size())
        state.records.push_back(ParseJson(state.lines[state.records.size()]).value_or(Json()));
    return state.records;
}

void Analytics::ClearRecords() {
    State().lines.clear();
    State().records.clear();
}

}  // namespace engine
