#include "engine/storage/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonContext.h"
#include "engine/json/JsonWriter.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/SaveQueue.h"

namespace engine {
namespace {

// An entry of a kind the store does not hold (an object, array, bool, null, or a number beyond int and
// float): kept as its own text and written back unchanged.
struct Foreign {
    std::string json;
};

using Value = std::variant<std::string, int, float, Foreign>;

// A value with its member text as Save writes it ("key":value), made when the value is set, so that a
// save joins the members instead of writing every key and value again.
struct Entry {
    Value value;
    std::string member;
};

void WriteValue(JsonWriter& writer, const Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        writer.String(*text);
    } else if (const auto* number = std::get_if<int>(&value)) {
        writer.Int(*number);
    } else if (const auto* foreign = std::get_if<Foreign>(&value)) {
        writer.Raw(foreign->json);
    } else {
        writer.Float(std::get<float>(value));
    }
}

Entry MakeEntry(std::string_view key, Value value) {
    JsonWriter writer;
    writer.Key(key);
    WriteValue(writer, value);
    return Entry{std::move(value), writer.Take()};
}

struct Store {
    std::recursive_mutex mutex;
    bool loaded = false;
    bool dirty = false;
    int batches = 0;  // open Batch scopes
    bool saveHeld = false;
    std::map<std::string, Entry, std::less<>> values;
    // The text of the last write and the file's stamp just after it; while that write is queued, its
    // ticket (the stamp then comes from the writer).
    std::string written;
    std::optional<FileStamp> writtenStamp;
    SaveQueue::Ticket queued;
};

Store& GetStore() {
    static Store store;
    return store;
}

std::filesystem::path FilePath() {
    return DataFolder::FullPath(PlayerPrefs::FileName);
}

std::string Timestamp() {
    return Clock::UtcNow().ToString("yyyyMMdd-HHmmss");
}

// Renames an unreadable file aside so that nothing written later can replace it.
void MoveAside(const std::filesystem::path& path, const std::string& reason) {
    std::filesystem::path aside = path.string() + ".unreadable-" + Timestamp();
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = path.string() + ".unreadable-" + Timestamp() + "-" + std::to_string(n);
    }
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    if (error) {
        Log::Errorf("Preferences file {} is unreadable ({}) and could not be moved aside: {}; starting empty",
                    path.string(), reason, error.message());
    } else {
        Log::Errorf("Preferences file {} is unreadable ({}); moved to {}; starting empty", path.string(),
                    reason, aside.string());
    }
}

size_t SkipSpace(std::string_view text, size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    return i;
}

// The end of the JSON string that starts at i.
size_t StringEnd(std::string_view text, size_t i) {
    for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    return i + 1;
}

// The end of the JSON value that starts at i.
size_t ValueEnd(std::string_view text, size_t i) {
    if (i >= text.size()) return i;
    if (text[i] == '"') return StringEnd(text, i);
    if (text[i] == '{' || text[i] == '[') {
        int depth = 0;
        while (i < text.size()) {
            char c = text[i];
            if (c == '"') {
                i = StringEnd(text, i);
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') --depth;
            ++i;
            if (depth == 0) break;
        }
        return i;
    }
    while (i < text.size() && text[i] != ',' && text[i] != '}' && SkipSpace(text, i) == i)
        ++i;
    return i;
}

// Each member of a JSON object text that is known to parse, with its value's text as written.
std::map<std::string, std::string_view, std::less<>> MemberTexts(std::string_view text) {
    std::map<std::string, std::string_view, std::less<>> members;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    size_t i = SkipSpace(text, 0);
    if (i >= text.size() || text[i] != '{') return members;
    i = SkipSpace(text, i + 1);
    while (i < text.size() && text[i] == '"') {
        size_t keyEnd = StringEnd(text, i);
        auto key = ParseJson(text.substr(i, keyEnd - i));
        i = SkipSpace(text, SkipSpace(text, keyEnd) + 1);  // past the colon
        size_t valueEnd = ValueEnd(text, i);
        if (key && key->is_string())
            members.insert_or_assign(key->get<std::string>(), text.substr(i, valueEnd - i));
        i = SkipSpace(text, valueEnd);
        if (i < text.size() && text[i] == ',') i = SkipSpace(text, i + 1);
    }
    return members;
}

void LoadFromFile(Store& s) {
    s.values.clear();
    s.dirty = false;
    s.writtenStamp.reset();
    s.queued = {};
    s.loaded = true;
    auto path = FilePath();
    auto text = Files::ReadAllText(path);
    if (!text) return;
    std::string error;
    auto document = ParseJson(*text, &error);
    if (!document || !document->is_object()) {
        MoveAside(path, document ? "not a JSON object" : JsonExcerpt(error, 300));
        return;
    }
    int foreign = 0;
    auto texts = MemberTexts(*text);
    for (auto it = document->begin(); it != document->end(); ++it) {
        const Json& v = it.value();
        if (v.is_string()) {
            s.values.emplace(it.key(), MakeEntry(it.key(), v.get<std::string>()));
        } else if (v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
                   v.get<std::int64_t>() <= INT32_MAX) {
            s.values.emplace(it.key(), MakeEntry(it.key(), static_cast<int>(v.get<std::int64_t>())));
        } else if (v.is_number_float() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max()) {
            s.values.emplace(it.key(), MakeEntry(it.key(), static_cast<float>(v.get<double>())));
        } else if (auto raw = texts.find(it.key()); raw != texts.end()) {
            s.values.emplace(it.key(), MakeEntry(it.key(), Foreign{std::string(raw->second)}));
            ++foreign;
        } else {
            s.values.emplace(it.key(), MakeEntry(it.key(), Foreign{DumpJson(v)}));
            ++foreign;
        }
    }
    if (foreign > 0)
        Log::Infof("Preferences file {}: {} entries of no known kind kept as they are", path.string(),
                   foreign);
}

Store& Loaded() {
    auto& s = GetStore();
    if (!s.loaded) LoadFromFile(s);
    return s;
}

template <typename T>
T Get(std::string_view key, T fallback) {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    auto& values = Loaded().values;
    auto it = values.find(key);
    if (it == values.end()) return fallback;
    if (const T* value = std::get_if<T>(&it->second.value)) return *value;
    return fallback;
}

void Set(std::string_view key, Value value) {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    auto& values = Loaded().values;
    // Still a change to save (the next Save writes as before); only its text is not made again.
    s.dirty = true;
    if (auto it = values.find(key); it != values.end()) {
        const auto* now = std::get_if<std::string>(&it->second.value);
        const auto* next = std::get_if<std::string>(&value);
        if (now && next && *now == *next) return;
        it->second = MakeEntry(key, std::move(value));
        return;
    }
    values.emplace(std::string(key), MakeEntry(key, std::move(value)));
}

}  // namespace

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return Get<std::string>(key, std::string(fallback));
}

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
    return Get<int>(key, fallback);
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
    return Get<float>(key, fallback);
}

std::optional<std::string> PlayerPrefs::GetAsText(std::string_view key) {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    auto& values = Loaded().values;
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    const Value& value = it->second.value;
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int>(&value)) return std::to_string(*number);
    if (const auto* foreign = std::get_if<Foreign>(&value)) return foreign->json;
    JsonWriter writer;
    writer.Float(std::get<float>(value));
    return writer.Take();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Warningf("PlayerPrefs.SetFloat(\"{}\"): a value that is not finite cannot be stored", key);
        return;
    }
    Set(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    auto& values = Loaded().values;
    return values.find(key) != values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    auto& values = Loaded().values;
    if (auto it = values.find(key); it != values.end()) {
        values.erase(it);
        s.dirty = true;
    }
}

void PlayerPrefs::DeleteAll() {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    auto& values = Loaded().values;
    if (!values.empty()) s.dirty = true;
    values.clear();
}

PlayerPrefs::Batch::Batch() {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    ++s.batches;
}

PlayerPrefs::Batch::~Batch() {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    if (--s.batches > 0 || !s.saveHeld) return;
    s.saveHeld = false;
    Save();
}

namespace {

// The text JsonWriter makes of the whole object: {"key":value,...} and a line feed.
std::string StoreText(const Store& s) {
    size_t size = 3;
    for (const auto& entry : s.values)
        size += entry.second.member.size() + 1;
    std::string text;
    text.reserve(size);
    text += '{';
    for (const auto& entry : s.values) {
        if (text.size() > 1) text += ',';
        text += entry.second.member;
    }
    text += "}\n";
    return text;
}

constexpr std::string_view kNotWritten = "PlayerPrefs.Save: the preferences could not be written";

// Takes the outcome of the queued write once it is done: its stamp, or, when it failed, the changes
// to save again.
void TakeQueuedOutcome(Store& s) {
    if (!s.queued.valid() || !SaveQueue::IsDone(s.queued)) return;
    const SaveQueue::Outcome outcome = s.queued.get();
    s.queued = {};
    s.writtenStamp = outcome.ok ? outcome.written : std::nullopt;
    if (!outcome.ok) s.dirty = true;
}

// Whether text is already on disk, or on its way there in the queued write.
bool AlreadyWritten(Store& s, const std::string& text, const std::filesystem::path& path) {
    if (text != s.written) return false;
    if (s.queued.valid()) return true;
    return s.writtenStamp && FileStamp::Of(path) == s.writtenStamp;
}

}  // namespace

bool PlayerPrefs::Save() {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    if (!s.loaded) return true;
    const std::filesystem::path path = FilePath();
    // The outcome of a queued save first: a failed one leaves its changes to write.
    if (s.queued.valid()) {
        SaveQueue::WaitFor(path);
        TakeQueuedOutcome(s);
    }
    if (!s.dirty) return true;
    if (s.batches > 0) {
        s.saveHeld = true;
        return true;
    }
    std::string text = StoreText(s);
    // The text of the last write, and the file still that write's own: the same bytes are there.
    if (AlreadyWritten(s, text, path)) {
        s.dirty = false;
        return true;
    }
    std::optional<FileStamp> stamp;
    if (!AtomicFile::Write(path, text, 0600, &stamp)) {
        s.writtenStamp.reset();
        Log::Error(kNotWritten);
        return false;
    }
    s.written = std::move(text);
    s.writtenStamp = stamp;
    s.dirty = false;
    return true;
}

void PlayerPrefs::SaveQueued(std::string failureLine) {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    TakeQueuedOutcome(s);
    if (!s.loaded || !s.dirty) return;
    if (s.batches > 0) {
        s.saveHeld = true;
        return;
    }
    std::string text = StoreText(s);
    const std::filesystem::path path = FilePath();
    // A caller with its own failure line is written again (its line goes with that write).
    if (failureLine.empty() && AlreadyWritten(s, text, path)) {
        s.dirty = false;
        return;
    }
    std::vector<std::string> lines{std::string(kNotWritten)};
    if (!failureLine.empty()) lines.push_back(std::move(failureLine));
    s.queued = SaveQueue::Write(path, text, 0600, std::move(lines));
    s.written = std::move(text);
    s.writtenStamp.reset();
    s.dirty = false;
}

void PlayerPrefs::Reload() {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    LoadFromFile(s);
}

void PlayerPrefs::ResetForTests() {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.dirty = false;
    s.loaded = false;
    s.saveHeld = false;
    s.writtenStamp.reset();
    s.queued = {};
}

}  // namespace engine
