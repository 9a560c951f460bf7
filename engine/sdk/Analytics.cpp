#include "engine/sdk/Analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

struct AnalyticsState {
    explicit AnalyticsState(Runtime&) {}
    bool started = false;
    bool logEnabled = false;
    std::string channel;
    std::vector<Json> records;
};

AnalyticsState& State() {
    return RuntimeLocal<AnalyticsState>::Get();
}

void Record(Json record) {
    auto& state = State();
    Json line = {{"time", Clock::Now().ToIsoString()}};
    line.update(record);
    std::string text = DumpJson(line);
    std::string bytes = text + "\n";
    // A link planted under the file's name is not followed.
    int fd =
        DataFolder::Open(Analytics::FileName, O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0644);
    bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (!written) {
        std::string why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        Log::Errorf("Analytics: could not append to {}: {}", std::string(Analytics::FileName), why);
    }
    if (fd >= 0) ::close(fd);
    if (state.logEnabled) Log::Info("Analytics: " + text);
    state.records.push_back(std::move(line));
}

}  // namespace

void Analytics::Start(const std::string& appKey, const std::string& channel) {
    auto& state = State();
    state.started = true;
    state.channel = channel;
    Record({{"call", "Start"}, {"channel", channel}, {"hasAppKey", !appKey.empty()}});
}

void Analytics::SetLogEnabled(bool enabled) {
    State().logEnabled = enabled;
}

void Analytics::OnEvent(const std::string& eventId) {
    Record({{"call", "OnEvent"}, {"id", eventId}});
}

void Analytics::OnEvent(const std::string& eventId, const std::string& label) {
    Record({{"call", "OnEvent"}, {"id", eventId}, {"label", label}});
}

void Analytics::OnEvent(const std::string& eventId, const AnalyticsValues& values) {
    Json map = Json::object();
    for (const auto& [key, value] : values)
        map[key] = value;
    Record({{"call", "OnEvent"}, {"id", eventId}, {"values", map}});
}

void Analytics::StartLevel(const std::string& level) {
    Record({{"call", "StartLevel"}, {"level", level}});
}

void Analytics::FinishLevel(const std::string& level) {
    Record({{"call", "FinishLevel"}, {"level", level}});
}

void Analytics::FailLevel(const std::string& level) {
    Record({{"call", "FailLevel"}, {"level", level}});
}

bool Analytics::IsStarted() {
    return State().started;
}

const std::string& Analytics::channel() {
    return State().channel;
}

const std::vector<Json>& Analytics::Records() {
    return State().records;
}

void Analytics::ClearRecords() {
    State().records.clear();
}

}  // namespace engine
