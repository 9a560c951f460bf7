#include "data/io/SavedFiles.h"

#include <sys/stat.h>

#include <time.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/json/JsonContext.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

bool HasParentSegment(const std::filesystem::path& path) {
    for (const auto& part : path) {
        if (part == "..") return true;
    }
    return false;
}

bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;  // a trailing separator
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// The data folder with its links resolved; resolved once while the folder stays the same absolute
// path (a relative one follows the current folder, so it is resolved every time).
std::optional<std::filesystem::path> ResolvedDataFolder() {
    static std::mutex mutex;
    static std::filesystem::path given, resolved;
    const std::filesystem::path folder = engine::DataFolder::Path();
    std::lock_guard lock(mutex);
    // Compared as text: no walk over the parts.
    if (!given.empty() && folder.native() == given.native()) return resolved;
    std::error_code error;
    auto canonical = std::filesystem::weakly_canonical(folder, error);
    if (error) return std::nullopt;
    if (folder.is_absolute()) {
        given = folder;
        resolved = canonical;
    }
    return canonical;
}

// folder / relative with its links resolved, folder being resolved already: the parts of relative
// are looked at one by one, and only when one is a link (or cannot be looked at) is the whole path
// resolved again.
std::optional<std::filesystem::path> ResolveUnder(const std::filesystem::path& folder,
                                                  const std::filesystem::path& relative) {
    std::filesystem::path at = folder;
    for (const auto& part : relative) {
        if (part.empty() || part == ".") continue;
        at /= part;
        struct stat info {};
        const bool found = ::lstat(at.c_str(), &info) == 0;
        if (found && !S_ISLNK(info.st_mode)) continue;
        if (!found && errno == ENOENT) break;  // nothing below a missing part is a link
        std::error_code error;
        auto resolved = std::filesystem::weakly_canonical(folder / relative, error);
        if (error) return std::nullopt;
        return resolved;
    }
    return (folder / relative).lexically_normal();
}

}  // namespace

std::string SavedFiles::DataFolderText() {
    std::string text = engine::DataFolder::Path().string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::optional<std::filesystem::path> SavedFiles::InDataFolder(std::string_view path, std::string_view what) {
    return InDataSubfolder(path, "", what);
}

std::optional<std::filesystem::path> SavedFiles::InDataFolder(std::string_view path, std::string_view what,
                                                              std::optional<engine::FileStamp>& stamp) {
    return Confined(path, "", what, &stamp);
}

std::optional<std::filesystem::path> SavedFiles::InDataSubfolder(std::string_view path,
                                                                 std::string_view subfolder,
                                                                 std::string_view what) {
    return Confined(path, subfolder, what, nullptr);
}

std::optional<std::filesystem::path> SavedFiles::Confined(std::string_view path, std::string_view subfolder,
                                                          std::string_view what,
                                                          std::optional<engine::FileStamp>* stamp) {
    if (stamp) stamp->reset();
    auto refuse = [&](std::string_view reason) -> std::optional<std::filesystem::path> {
        engine::Log::Errorf("{}: path \"{}\" refused: {}", what, engine::JsonExcerpt(path, 200), reason);
        return std::nullopt;
    };
    if (path.empty()) return refuse("empty");
    if (path.find('\0') != std::string_view::npos) return refuse("contains a NUL");
    std::filesystem::path given(path);
    if (HasParentSegment(given)) return refuse("contains \"..\"");
    auto resolvedFolder = ResolvedDataFolder();
    if (!resolvedFolder) return refuse("the data folder cannot be resolved");
    const std::filesystem::path& folder = *resolvedFolder;
    // A plain file name directly in the data folder (the common case): one lstat, no path walk.
    if (subfolder.empty() && path != "." && path.find('/') == std::string_view::npos) {
        std::filesystem::path full = folder;
        if (!full.native().ends_with('/')) full += '/';
        full += path;
        engine::SaveQueue::WaitFor(full);  // the stamp of the file as the writes before left it
        struct stat info {};
        const bool found = ::lstat(full.c_str(), &info) == 0;
        if (found && !S_ISLNK(info.st_mode)) {
            if (stamp) *stamp = engine::FileStamp::From(info);
            return full;
        }
        if (!found && errno == ENOENT) return full;
    }
    auto full = given.is_absolute() ? given : folder / given;
    engine::SaveQueue::WaitFor(full);
    std::error_code error;
    auto resolved = given.is_absolute() ? std::filesystem::weakly_canonical(full, error)
                                        : ResolveUnder(folder, given).value_or(std::filesystem::path());
    if (error || resolved.empty()) return refuse("it cannot be resolved");
    if (!IsWithin(resolved, folder)) return refuse("outside the data folder");
    // Compared with the subfolder's own name, so that a subfolder that is a link leads outside it.
    if (!subfolder.empty() && (resolved == folder / subfolder || !IsWithin(resolved, folder / subfolder)))
        return refuse("outside " + std::string(subfolder) + "/");
    return full.lexically_normal();
}

namespace {

// The file's folder, made when it is missing; false when it cannot be.
bool HasFolder(const std::filesystem::path& file) {
    auto folder = file.parent_path();
    if (folder.empty() || engine::Files::DirectoryExists(folder)) return true;
    engine::DataFolder::MakeAgain();  // the data folder itself first, for its owner only
    return engine::Files::DirectoryExists(folder) || engine::Files::CreateDirectory(folder);
}

std::string NotWrittenLine(const std::filesystem::path& file) {
    return fmt::format("Save file {} was not written", file.string());
}

}  // namespace

bool SavedFiles::WriteJsonText(const std::filesystem::path& file, std::string_view json,
                               std::optional<engine::FileStamp>* written) {
    if (written) written->reset();
    if (!HasFolder(file)) return false;
    std::string text;
    text.reserve(json.size() + 1);
    text.append(json);
    text.push_back('\n');
    if (engine::Files::WriteAllText(file, text, true, written)) return true;
    engine::Log::Error(NotWrittenLine(file));
    return false;
}

engine::SaveQueue::Ticket SavedFiles::WriteJsonTextQueued(const std::filesystem::path& file,
                                                          std::string_view json) {
    if (!HasFolder(file)) {
        std::promise<engine::SaveQueue::Outcome> failed;
        failed.set_value({});
        return failed.get_future().share();
    }
    std::string bytes;
    bytes.reserve(engine::Files::Utf8Bom.size() + json.size() + 1);
    bytes.append(engine::Files::Utf8Bom);
    bytes.append(json);
    bytes.push_back('\n');
    return engine::SaveQueue::Write(file, std::move(bytes), 0644, {NotWrittenLine(file)});
}

std::string SavedFiles::UnreadableSuffix() {
    return ".unreadable-" + engine::Clock::UtcNow().ToString("yyyyMMdd-HHmmss");
}

void SavedFiles::MoveAside(const std::filesystem::path& file, std::string_view reason) {
    engine::SaveQueue::WaitFor(file);
    std::string stamp = UnreadableSuffix();
    std::filesystem::path aside = file.string() + stamp;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(aside, error); ++n)
        aside = file.string() + stamp + "-" + std::to_string(n);
    std::filesystem::rename(file, aside, error);
    if (error) {
        engine::Log::Errorf("Save file {} is unreadable ({}) and could not be moved aside: {}", file.string(),
                            engine::JsonExcerpt(reason, 300), error.message());
    } else {
        engine::Log::Errorf("Save file {} is unreadable ({}); moved to {}", file.string(),
                            engine::JsonExcerpt(reason, 300), aside.string());
    }
}

void SavedFiles::MovePreferenceAside(const std::string& key, const std::string& text,
                                     std::string_view reason) {
    std::string aside = key + UnreadableSuffix();
    engine::PlayerPrefs::SetString(aside, text);
    engine::PlayerPrefs::DeleteKey(key);
    engine::PlayerPrefs::Save();
    engine::Log::Errorf("Preference \"{}\" is unreadable ({}); kept under \"{}\"", key,
                        engine::JsonExcerpt(reason, 300), aside);
}

namespace {

std::string StampOf(const struct stat& info) {
    return std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino) + ":" +
           std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
           std::to_string(info.st_mtim.tv_nsec) + ":" + std::to_string(info.st_ctim.tv_sec) + "." +
           std::to_string(info.st_ctim.tv_nsec);
}

// A file whose change time is this close to the moment it was read may be written again within the
// same tick of the file system's clock, keeping its stamp: its text is compared until it is older.
constexpr int64_t kSettledNanoseconds = 2'000'000'000;

int64_t Nanoseconds(const timespec& time) {
    return int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

int64_t NowNanoseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

struct ParsedFile {
    std::string stamp;
    bool settled = false;
    std::string text;
    std::shared_ptr<const engine::Json> document;
};

// The save files parsed so far, by path.
struct DocumentCache {
    std::mutex mutex;
    std::map<std::string, ParsedFile> files;
};

DocumentCache& Documents() {
    static DocumentCache cache;
    return cache;
}

}  // namespace

std::string SavedFiles::DiskStamp(const std::filesystem::path& file) {
    engine::SaveQueue::WaitFor(file);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return {};
    return StampOf(info);
}

std::shared_ptr<const engine::Json> SavedFiles::ReadDocument(const std::filesystem::path& file) {
    // The stamp is taken before the read: a file replaced in between is read again next time.
    engine::SaveQueue::WaitFor(file);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) return nullptr;
    const std::string stamp = StampOf(info);
    const int64_t readAt = NowNanoseconds();
    const std::string key = file.string();
    DocumentCache& cache = Documents();
    std::shared_ptr<const engine::Json> kept;
    std::string keptText;
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.files.find(key); it != cache.files.end()) {
            if (it->second.stamp == stamp && it->second.settled) return it->second.document;
            if (it->second.stamp == stamp) {
                kept = it->second.document;
                keptText = it->second.text;
            }
        }
    }
    auto text = engine::Files::ReadAllText(file);
    if (!text) return nullptr;
    // Settled once read at least kSettledNanoseconds after its last change: any later write changes
    // the stamp.
    const bool settled = readAt - Nanoseconds(info.st_ctim) >= kSettledNanoseconds;
    std::shared_ptr<const engine::Json> document;
    if (kept && keptText == *text) {
        document = kept;
    } else {
        if (IsBlank(*text)) {
            MoveAside(file, "empty file");
            return nullptr;
        }
        std::string error;
        auto parsed = engine::ParseJson(*text, &error);
        if (!parsed) {
            MoveAside(file, error);
            return nullptr;
        }
        document = std::make_shared<const engine::Json>(std::move(*parsed));
    }
    std::lock_guard lock(cache.mutex);
    cache.files.insert_or_assign(key, ParsedFile{stamp, settled, std::move(*text), document});
    return document;
}

bool SavedFiles::IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return true;
}
