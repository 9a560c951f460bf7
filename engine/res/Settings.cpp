/*
 * Builds one set of settings from three layers, each overriding the one before: the shipped file,
 * the user's file in the data folder, and environment variables. The first access loads them, and
 * later ones read the merged values in memory. Getters convert where the kinds allow and otherwise
 * return the caller's fallback, logging a wrong kind once per key. Set changes memory only and
 * writes no file.
 */
#include "engine/res/Settings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/json/JsonContext.h"
#include "engine/res/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"

namespace engine {
namespace {

// Shared by all of Settings. The helpers below take no lock themselves, so a public method must
// hold the mutex before calling Find, LoadInto or WrongKind.
struct State {
    std::recursive_mutex mutex;
    bool loaded = false;
    Json values = Json::object();
    // Keys whose value a getter found of another kind; each is logged once per load.
    std::set<std::string, std::less<>> wrongKinds;
};

State& GetState() {
    static State state;
    return state;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Reads a settings file; the problem, never the content, is logged.
Json ReadFile(const std::filesystem::path& path, bool required) {
    auto text = Files::ReadAllText(path);
    if (!text) {
        if (required) Log::Warningf("Settings: {} not found; using defaults", path.string());
        // An empty object stands for a missing or broken file, so the merge goes on with the other
        // layers.
        return Json::object();
    }
    std::string error;
    auto document = ParseJson(*text, &error);
    if (!document || !document->is_object()) {
        Log::Errorf("Settings: {} is not a JSON object; ignored", path.string());
        return Json::object();
    }
    return *document;
}

// What a value is, as the log names it; numbers with and without a fraction are one kind.
std::string_view KindOf(const Json& value) {
    if (value.is_string()) return "text";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return "null";
}

// A user value replaces a shipped one only when it is of the same kind; the value itself is never
// logged (it may be a secret).
void MergeUserFile(Json& values, const Json& user, const std::filesystem::path& path) {
    for (auto it = user.begin(); it != user.end(); ++it) {
        auto shipped = values.find(it.key());
        // Keys the shipped file lacks are accepted, and a shipped null accepts any kind. A user's
        // 3 may replace 2.5, since both are numbers, but "3" as text may not.
        if (shipped != values.end() && !shipped->is_null() && KindOf(*shipped) != KindOf(it.value())) {
            Log::Warningf("Settings: \"{}\" in {} is {} where {} is expected; ignored, the default is used",
                          it.key(), path.string(), KindOf(it.value()), KindOf(*shipped));
            continue;
        }
        // Values are replaced whole: a user's object takes the place of the shipped one and is not
        // merged into it.
        values[it.key()] = it.value();
    }
}

// The kind of the current value decides how the text is read, so "1" becomes text, true or a
// number depending on what it overrides. Null, lists and objects take any JSON, or the plain text
// when it does not parse.
std::optional<Json> ParseOverride(const Json& current, const std::string& text) {
    if (current.is_string()) return Json(text);
    if (current.is_boolean()) {
        auto lower = Lower(text);
        if (lower == "true" || lower == "1" || lower == "yes") return Json(true);
        if (lower == "false" || lower == "0" || lower == "no") return Json(false);
        return std::nullopt;
    }
    if (current.is_number_integer()) {
        std::int64_t value = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The pointer test demands that the whole text is used: "12px" and "2.5" are both refused
        // for an integer setting.
        if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
        return Json(value);
    }
    if (current.is_number_float()) {
        double value = 0;
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
        return Json(value);
    }
    if (auto parsed = ParseJson(text)) return parsed;
    return Json(text);
}

// Goes through the keys the files have defined, so a variable for a key in neither file has no
// effect.
void ApplyEnvironment(Json& values) {
    for (auto it = values.begin(); it != values.end(); ++it) {
        std::string name = Settings::EnvironmentName(it.key());
        const char* raw = std::getenv(name.c_str());
        if (!raw) continue;
        if (auto value = ParseOverride(it.value(), raw)) {
            it.value() = *value;
        } else {
            Log::Warningf("Settings: {} does not hold a value of the kind \"{}\" has; ignored", name,
                          it.key());
        }
    }
}

void LoadInto(State& s) {
    Json values = ReadFile(Resources::Root() / Settings::FileName, true);
    // The data folder must be known before its user file is read.
    std::string dataDir;
    if (const char* env = std::getenv(Settings::EnvironmentName("dataDir").c_str())) {
        dataDir = env;
    } else if (auto it = values.find("dataDir"); it != values.end() && it->is_string()) {
        dataDir = it->get<std::string>();
    }
    // A dataDir in the user file comes too late to move the folder, since that file is found
    // through it. Getters will still return it, unless the environment overrides it.
    DataFolder::SetConfiguredPath(dataDir);
    auto userPath = DataFolder::Resolve() / Settings::FileName;
    MergeUserFile(values, ReadFile(userPath, false), userPath);
    ApplyEnvironment(values);
    // Stored only once all layers are merged, and the cleared set lets wrong kinds be logged again
    // after a reload.
    s.values = std::move(values);
    s.wrongKinds.clear();
    s.loaded = true;
}

// The pointer leads into the shared values: use it only while the mutex is held and before
// anything reloads or sets them. Null means that no such key exists, while a key holding JSON null
// gives a valid pointer.
const Json* Find(std::string_view key) {
    auto& s = GetState();
    if (!s.loaded) LoadInto(s);
    auto it = s.values.find(std::string(key));
    return it == s.values.end() ? nullptr : &*it;
}

// Logs, once per key, that a getter found a value of another kind and used its fallback.
template <typename T>
T WrongKind(std::string_view key, const Json& value, std::string_view expected, T fallback) {
    auto& s = GetState();
    if (s.wrongKinds.insert(std::string(key)).second)
        Log::Warningf("Settings: \"{}\" is {} where {} is expected; ignored, the default is used", key,
                      KindOf(value), expected);
    return fallback;
}

template <typename T>
std::optional<T> Number(const Json* value) {
    if (!value) return std::nullopt;
    if (value->is_number_float()) {
        double d = value->get<double>();
        if constexpr (std::is_integral_v<T>) {
            // The bounds lie just inside the 64-bit range, beyond which the cast would be
            // undefined. Written as a negated test, it also refuses NaN.
            if (!(d >= -9.2e18 && d <= 9.2e18)) return std::nullopt;
        }
        // For whole-number types this cuts off the fraction: 2.9 gives 2. The text "2.9" is
        // refused further down instead.
        return static_cast<T>(d);
    }
    if (value->is_number()) return value->get<T>();
    if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        T parsed{};
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        if (ec == std::errc() && ptr == text.data() + text.size() && !text.empty()) return parsed;
    }
    return std::nullopt;
}

int GetIntChecked(std::string_view key, const Json* value, int fallback) {
    if (!value) return fallback;
    // Read as 64 bits first, so that 3000000000 is seen to be out of range and gives the fallback
    // instead of wrapping.
    auto number = Number<std::int64_t>(value);
    if (!number || *number < INT32_MIN || *number > INT32_MAX)
        return WrongKind(key, *value, "a whole number", fallback);
    return static_cast<int>(*number);
}

}  // namespace

// "server.port" gives the prefix followed by SERVER_PORT, and "dataDir" gives DATADIR with no
// underscore. Keys that differ only in case or punctuation therefore share one variable.
std::string Settings::EnvironmentName(std::string_view key) {
    std::string name(EnvironmentPrefix);
    for (char c : key)
        name += std::isalnum(static_cast<unsigned char>(c))
                    ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                    : '_';
    return name;
}

// Reads everything again, even when already loaded, and drops what Set has changed.
void Settings::Load() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    LoadInto(s);
}

bool Settings::Has(std::string_view key) {
    std::lock_guard lock(GetState().mutex);
    return Find(key) != nullptr;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    std::lock_guard lock(GetState().mutex);
    const Json* value = Find(key);
    if (!value) return std::string(fallback);
    // Numbers and booleans are not turned into text; they give the fallback.
    if (value->is_string()) return value->get<std::string>();
    return WrongKind(key, *value, "text", std::string(fallback));
}

int Settings::GetInt(std::string_view key, int fallback) {
    std::lock_guard lock(GetState().mutex);
    return GetIntChecked(key, Find(key), fallback);
}

double Settings::GetDouble(std::string_view key, double fallback) {
    std::lock_guard lock(GetState().mutex);
    const Json* value = Find(key);
    if (!value) return fallback;
    if (auto number = Number<double>(value)) return *number;
    return WrongKind(key, *value, "a number", fallback);
}

float Settings::GetFloat(std::string_view key, float fallback) {
    // Takes no lock of its own, since GetDouble does. The fallback survives the trip through
    // double unchanged.
    return static_cast<float>(GetDouble(key, fallback));
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    std::lock_guard lock(GetState().mutex);
    const Json* value = Find(key);
    if (!value) return fallback;
    if (value->is_boolean()) return value->get<bool>();
    // Any whole number but 0 is true. A number with a fraction is not accepted and ends in the
    // fallback.
    if (value->is_number_integer()) return value->get<std::int64_t>() != 0;
    if (value->is_string()) {
        auto lower = Lower(value->get<std::string>());
        if (lower == "true" || lower == "1" || lower == "yes") return true;
        if (lower == "false" || lower == "0" || lower == "no") return false;
    }
    return WrongKind(key, *value, "a boolean", fallback);
}

std::vector<std::string> Settings::Keys() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    if (!s.loaded) LoadInto(s);
    std::vector<std::string> keys;
    for (auto it = s.values.begin(); it != s.values.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

void Settings::Set(std::string_view key, Json value) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    // Loading first matters: a load triggered later by a getter would replace all values and lose
    // the one set here. The kind is not compared with the old value's.
    if (!s.loaded) LoadInto(s);
    s.values[std::string(key)] = std::move(value);
}

bool Settings::IsSecret(std::string_view key) {
    auto lower = Lower(key);
    // A database address may carry its password.
    for (std::string_view word : {"password", "key", "secret", "token", "database"}) {
        // Matches anywhere in the name, so "apiKey" counts as secret and so does "keyboardLayout".
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

std::string Settings::Dump() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    if (!s.loaded) LoadInto(s);
    // Masks a copy, so the getters go on returning the real values.
    Json masked = s.values;
    for (auto it = masked.begin(); it != masked.end(); ++it) {
        if (IsSecret(it.key())) it.value() = std::string(Mask);
    }
    return DumpJson(masked);
}

// The next access loads the files and the environment afresh.
void Settings::ResetForTests() {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.values = Json::object();
    s.loaded = false;
}

}  // namespace engine
