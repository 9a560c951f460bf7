#include "engine/storage/Files.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace engine {

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool Files::Delete(const std::filesystem::path& path) {
    std::error_code error;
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
    if (!Exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Errorf("Read of {} failed: cannot open it", path.string());
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Errorf("Read of {} failed", path.string());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Files::ReadAllText(const std::filesystem::path& path) {
    auto bytes = ReadAllBytes(path);
    if (bytes && bytes->compare(0, Utf8Bom.size(), Utf8Bom) == 0) bytes->erase(0, Utf8Bom.size());
    return bytes;
}

bool Files::WriteAllText(const std::filesystem::path& path, std::string_view text, bool withBom) {
    if (!withBom) return AtomicFile::Write(path, text);
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom) return AtomicFile::Write(path, text);
    std::string bytes;
    bytes.reserve(Utf8Bom.size() + text.size());
    bytes.append(Utf8Bom);
    bytes.append(text);
    return AtomicFile::Write(path, bytes);
}

bool Files::DirectoryExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool Files::CreateDirectory(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (DirectoryExists(path)) return true;
    Log::Errorf("Folder {} could not be created: {}", path.string(), error.message());
    return false;
}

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
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string> Files::ListFiles(const std::filesystem::path& folder, std::string_view pattern) {
    std::vector<std::string> files;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error), end;
    if (error) return files;
    for (; it != end; it.increment(error)) {
        if (error) break;
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (MatchesPattern(it->path().filename().string(), pattern)) files.push_back(it->path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine
