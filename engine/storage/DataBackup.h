#pragma once
// A dated folder inside the data folder, "Backups/<UTC yyyyMMdd-HHmmss>", that saved files are moved
// into instead of being deleted. Moves never follow a symbolic link: a link is moved as the link, and a
// folder that is a link is moved whole (as the link) rather than entered.
//
//   auto backup = engine::DataBackup::Create();
//   if (backup) backup->MoveMatching("Datas", "*.json");
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

class DataBackup {
  public:
    static constexpr std::string_view FolderName = "Backups";

    // A new, empty backup folder (0700); nullopt, logged, when it cannot be made.
    static std::optional<DataBackup> Create();

    DataBackup(DataBackup&& other) noexcept;
    DataBackup& operator=(DataBackup&&) = delete;
    ~DataBackup();

    const std::filesystem::path& Path() const { return path_; }

    // Moves the data folder's entry `name` (a file or link directly in it) into the backup. True when
    // it was moved or was not there; a failure is logged.
    bool Move(std::string_view name);
    // Moves the entries of the data folder's subfolder `folder` whose names match pattern ('*', '?')
    // into the same subfolder of the backup, each logged. The number moved; -1 when some could not be.
    int MoveMatching(std::string_view folder, std::string_view pattern);

  private:
    DataBackup(int dataFd, int backupFd, std::filesystem::path path);

    int dataFd_ = -1;
    int backupFd_ = -1;
    std::filesystem::path path_;
};

}  // namespace engine
