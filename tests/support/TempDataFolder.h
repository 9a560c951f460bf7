#pragma once
// A fresh, empty data folder for one test: sets it as the data folder, starts the preferences
// store and the settings from it, and on destruction restores the previous folder and removes it.
#include <filesystem>
#include <string>
#include <string_view>

namespace test {

class TempDataFolder {
  public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path File(std::string_view name) const { return path / name; }

  private:
    std::filesystem::path path;
    std::filesystem::path previous;
};

}  // namespace test
