#pragma once
// File helpers of the saved state. Text is UTF-8; writes go through AtomicFile.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/FileStamp.h"

namespace engine {

class Files {
  public:
    static constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

    // Whether a regular file (or a link to one) is there.
    static bool Exists(const std::filesystem::path& path);
    // Deletes the file if it is there; false (and a log line) only when it stays.
    static bool Delete(const std::filesystem::path& path);

    // The whole text with a leading byte-order mark left out. nullopt when there is no such file;
    // a file that exists but cannot be read is also logged.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path);
    // The raw bytes.
    static std::optional<std::string> ReadAllBytes(const std::filesystem::path& path);

    // Replaces the file atomically; withBom puts the UTF-8 byte-order mark in front (a mark already at
    // the start of text is not doubled). Failures are logged and reported as false. written: see
    // AtomicFile::Write.
    static bool WriteAllText(const std::filesystem::path& path, std::string_view text, bool withBom = false,
                             std::optional<FileStamp>* written = nullptr);

    static bool DirectoryExists(const std::filesystem::path& path);
    // Creates the folder and missing parents; true when it exists afterwards.
    static bool CreateDirectory(const std::filesystem::path& path);

    // Full paths of the files directly in folder whose names match pattern ('*' any run, '?' one
    // character), sorted by name. A missing folder gives no files.
    static std::vector<std::string> ListFiles(const std::filesystem::path& folder,
                                              std::string_view pattern = "*");

    static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

}  // namespace engine
