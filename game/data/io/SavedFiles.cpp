#include "data/io/SavedFiles.h"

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

std::optional<std::filesystem::path> SavedFiles::InDataSubfolder(std::string_view path,
                                                                 std::string_view subfolder,
                                                                 std::string_view what) {
    auto refuse = [&](std::string_view reason) -> std::optional<std::filesystem::path> {
        engine::Log::Errorf("{}: path \"{}\" refused: {}", what, engine::JsonExcerpt(path, 200), reason);
        return std::nullopt;
    };
    if (path.empty()) return refuse("empty");
    if (path.find('\0') != std::string_view::npos) return refuse("contains a NUL");
    std::filesystem::path given(path);
    if (HasParentSegment(given)) return refuse("contains \"..\"");
    std::error_code error;
    auto folder = std::filesystem::weakly_canonical(engine::DataFolder::Path(), error);
    if (error) return refuse("the data folder cannot be resolved");
    auto full = given.is_absolute() ? given : folder / given;
    auto resolved = std::filesystem::weakly_canonical(full, error);
    if (error) return refuse("it cannot be resolved");
    if (!IsWithin(resolved, folder)) return refuse("outside the data folder");
    // Compared with the subfolder's own name, so that a subfolder that is a link leads outside it.
    if (!subfolder.empty() && (resolved == folder / subfolder || !IsWithin(resolved, folder / subfolder)))
        return refuse("outside " + std::string(subfolder) + "/");
    return full.lexically_normal();
}

bool SavedFiles::WriteJsonText(const std::filesystem::path& file, std::string_view json) {
    auto folder = file.parent_path();
    if (!folder.empty() && !engine::Files::DirectoryExists(folder) && !engine::Files::CreateDirectory(folder))
        return false;
    std::string text;
    text.reserve(json.size() + 1);
    text.append(json);
    text.push_back('\n');
    if (engine::Files::WriteAllText(file, text, true)) return true;
    engine::Log::Errorf("Save file {} was not written", file.string());
    return false;
}

std::string SavedFiles::UnreadableSuffix() {
    return ".unreadable-" + engine::Clock::UtcNow().ToString("yyyyMMdd-HHmmss");
}

void SavedFiles::MoveAside(const std::filesystem::path& file, std::string_view reason) {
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

std::optional<std::string> SavedFiles::ReadText(const std::filesystem::path& file) {
    if (!engine::Files::Exists(file)) return std::nullopt;
    return engine::Files::ReadAllText(file);
}

bool SavedFiles::IsBlank(std::string_view text) {
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return true;
}
