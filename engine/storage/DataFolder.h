#pragma once
// The folder where the game keeps its saved state. The first of these that is set wins:
//   1. SetPath (the program maps --data-dir DIR to it; tests set a temporary folder),
//   2. the environment variable BILLIARDS_DATA_DIR,
//   3. SetConfiguredPath (the "dataDir" setting),
//   4. $XDG_DATA_HOME/billiards, else ~/.local/share/billiards, where ~ is $HOME or, when HOME is not
//      set, the user's home folder in the user database (never a shared folder such as /tmp).
// The folder is created, readable by its owner only (0700), when Path() is first asked for it; a save
// that finds it gone later makes it again (MakeAgain).
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
  public:
    static constexpr std::string_view GameFolderName = "billiards";
    static constexpr const char* EnvironmentVariable = "BILLIARDS_DATA_DIR";

    // The folder, created if missing (a failure to create it is logged; the path is still returned).
    // Without any home folder to put it in: the current folder, logged.
    static std::filesystem::path Path();
    // Path(), looking again whether the folder is there (made if missing): for a write that found it
    // missing after Path() had made it.
    static std::filesystem::path MakeAgain();
    // Path() / relative.
    static std::filesystem::path FullPath(std::string_view relative);
    // open(2) of Path() / relative with these flags and mode, the folder being made (as Path() makes
    // it) only when the open finds it missing: for files opened often. -1 with errno when it fails.
    static int Open(std::string_view relative, int flags, unsigned mode);

    // Empty: no explicit folder.
    static void SetPath(const std::filesystem::path& path);
    static std::filesystem::path ExplicitPath();
    static void SetConfiguredPath(const std::filesystem::path& path);

    // The folder the rules above choose, without creating it.
    static std::filesystem::path Resolve();
};

}  // namespace engine
