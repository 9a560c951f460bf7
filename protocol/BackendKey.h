#pragma once
// The request-signing key of the embedded backend: 16 random letters and digits, made on first start
// and kept in the data folder in a file only its owner may read. The in-process server and the client
// read the same file. The key itself is never logged.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class BackendKey {
  public:
    static constexpr std::string_view FileName = "backend.key";
    static constexpr size_t Length = 16;

    // The key in file; when the file is missing or does not hold a valid key, a new key is written
    // there (mode 0600) first. A file others may read is narrowed to 0600. nullopt (logged) when the
    // file can be neither read nor written.
    static std::optional<std::string> LoadOrCreate(const std::filesystem::path& file);
    // LoadOrCreate of the file in the data folder.
    static std::optional<std::string> Embedded();
    static std::filesystem::path EmbeddedPath();

    // Letters and digits from the system's cryptographic random source; empty when it fails.
    static std::string Generate();
    static bool IsValid(std::string_view key);
};
