// The data folder against other users and planted links: its modes, where it lies without HOME, the
// files the engine writes into it, and the temporary files a killed save leaves behind.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/sdk/Analytics.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDataFolder.h"

namespace {

using engine::DataFolder;

// Uses lstat, so a link is judged itself and not by its target. The mask keeps the permission bits
// alone: 040700, a folder, gives 0700. A path that cannot be read gives 0, which matches none of
// the expected modes.
unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// A file that cannot be opened gives an empty string.
std::string Text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DataFolderSafety, TheFolderAndThePreferencesAreForTheirOwnerOnly) {
    test::TempDataFolder scratch;
    // Names two levels that do not exist yet; Path() below makes them.
    DataFolder::SetPath(scratch.File("made/here"));
    auto folder = DataFolder::Path();
    EXPECT_EQ(ModeOf(folder), 0700u);
    engine::PlayerPrefs::ResetForTests();
    engine::PlayerPrefs::SetString("NetWorkUID", "0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    EXPECT_EQ(ModeOf(folder / "prefs.json"), 0600u);
    engine::PlayerPrefs::ResetForTests();
    // One made before, open to others, is narrowed as it is found.
    std::filesystem::create_directory(scratch.File("older"));
    // Set explicitly, because the umask may already have narrowed the mode the folder was created
    // with.
    std::filesystem::permissions(scratch.File("older"), std::filesystem::perms(0755));
    DataFolder::SetPath(scratch.File("older"));
    EXPECT_EQ(ModeOf(DataFolder::Path()), 0700u);
    DataFolder::SetPath(scratch.Path());
}

TEST(DataFolderSafety, WithoutHomeTheFolderIsTheUsersHomeFromTheUserDatabase) {
    test::TempDataFolder scratch;
    // An explicit path would outrank everything looked at here. The null values below unset the
    // three variables, which leaves the user database as the last source.
    DataFolder::SetPath({});
    test::ScopedEnvironment env(DataFolder::EnvironmentVariable, nullptr);
    test::ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    test::ScopedEnvironment home("HOME", nullptr);
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    auto resolved = DataFolder::Resolve();
    // For a user whose entry says /home/user this is /home/user/.local/share/billiards.
    EXPECT_EQ(resolved, std::filesystem::path(user->pw_dir) / ".local/share/billiards");
    // The temporary directory is shared between users, so it is no fallback for private data.
    EXPECT_FALSE(resolved.string().starts_with(std::filesystem::temp_directory_path().string()));
    DataFolder::SetPath(scratch.Path());
}

// The links lie in data and lead to a file in elsewhere, so a write that follows one shows up as a
// change of that file.
class PlantedLinks : public test::EngineTest {
  protected:
    PlantedLinks() { std::ofstream(outside) << "keep me"; }
    // Runs before the members are destroyed, so the log lets go of its file while the folder still
    // exists.
    ~PlantedLinks() override { engine::Log::SetFile(""); }
    void Plant(std::string_view name) { std::filesystem::create_symlink(outside, data.File(name)); }

    test::TempDataFolder data;
    test::TempDataFolder elsewhere;
    // Must stay below elsewhere: members are initialised in the order of their declaration, and
    // this one uses it.
    std::filesystem::path outside = elsewhere.File("precious.txt");
};

TEST_F(PlantedLinks, NothingWritesThroughALinkOutOfTheDataFolder) {
    // Elsewhere is a data folder too and was built last, so the path is set to data by hand.
    DataFolder::SetPath(data.Path());
    for (const char* name : {"billiards.log", "analytics.jsonl", "prefs.json"})
        Plant(name);
    // Starts before SetFile, which reports the refusal at once.
    test::LogCapture log;
    engine::Log::SetFile(data.File("billiards.log").string());
    engine::Log::Info("a line that must not reach the planted file");
    engine::Analytics::OnEvent("n_login");
    engine::PlayerPrefs::SetInt("QuestProcess", 3);
    // The save succeeds where the log and the analytics refuse: it renames a finished file over
    // the name, and a rename replaces the link itself, not what it points to.
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    EXPECT_EQ(Text(outside), "keep me");
    EXPECT_TRUE(
        log.Contains("Log file " + data.File("billiards.log").string() + " refused: it is a symbolic link"));
    EXPECT_TRUE(log.Contains("Analytics: could not append to analytics.jsonl: it is a symbolic link"));
    // The preferences replace the link with a file of their own.
    EXPECT_FALSE(std::filesystem::is_symlink(data.File("prefs.json")));
    EXPECT_NE(Text(data.File("prefs.json")).find("QuestProcess"), std::string::npos);
}

// Path() looks at the folder once; the saves and the analytics must still make it again when it goes.
TEST_F(PlantedLinks, AFolderRemovedAfterUseIsMadeAgainForItsOwnerByTheNextWrite) {
    // A folder inside data, so that removing it leaves the temporary folder itself in place.
    const auto folder = data.File("gone");
    DataFolder::SetPath(folder);
    engine::PlayerPrefs::ResetForTests();
    // Makes the folder and uses up the one look, so both rounds start with a path already known.
    ASSERT_EQ(DataFolder::Path(), folder);
    for (int round = 0; round < 2; ++round) {
        // Removed again in each round, so the preferences in round 0 and the analytics in round 1
        // each have to make it themselves.
        std::filesystem::remove_all(folder);
        if (round == 0) {
            engine::PlayerPrefs::SetInt("QuestProcess", 3);
            ASSERT_TRUE(engine::PlayerPrefs::Save());
            EXPECT_NE(Text(folder / "prefs.json").find("QuestProcess"), std::string::npos);
        } else {
            engine::Analytics::OnEvent("n_login");
            EXPECT_NE(Text(folder / "analytics.jsonl").find("n_login"), std::string::npos);
        }
        EXPECT_EQ(ModeOf(folder), 0700u) << "round " << round;
    }
    engine::PlayerPrefs::ResetForTests();
    DataFolder::SetPath(data.Path());
}

TEST(LeftoverFiles, OnlyTheMarkedTemporaryFilesOfSavedNamesInTheSavedPlacesGo) {
    test::TempDataFolder data;
    test::TempDataFolder elsewhere;
    std::filesystem::create_directories(data.File("Saves/deeper"));
    std::filesystem::create_directories(data.File("Other"));
    // Has the full form of a leftover but lies outside; two links below lead to it.
    std::ofstream(elsewhere.File(".prefs.json.billiards-tmp.Ab12Cd")) << "outside";
    // These three go: a saved .json name at the top, any name in Saves, and one a level deeper,
    // since Saves is searched with its subfolders.
    for (const char* name : {".prefs.json.billiards-tmp.A1b2C3", "Saves/.x.json.billiards-tmp.zz9QQ1",
                             "Saves/deeper/.y.billiards-tmp.000000"})
        std::ofstream(data.File(name)) << "{\"half";
    // These stay, nearly all for a reason of their own: .hidden and .prefs.json.A1b2C3 lack the
    // marker, .notes is no .json name, "short" has five characters where six are needed, and Other
    // is not among the places.
    for (const char* name : {"prefs.json", ".hidden", ".prefs.json.A1b2C3", ".notes.billiards-tmp.A1b2C3",
                             ".prefs.json.billiards-tmp.short", "Other/.prefs.json.billiards-tmp.A1b2C3"})
        std::ofstream(data.File(name)) << "kept";
    // The name fits in every part, but it is a link and not a file.
    std::filesystem::create_symlink(elsewhere.File(".prefs.json.billiards-tmp.Ab12Cd"),
                                    data.File(".linked.json.billiards-tmp.Ab12Cd"));
    // Saves is searched in depth, and the search must not pass through this link into the other
    // folder.
    std::filesystem::create_directory_symlink(elsewhere.Path(), data.File("Saves/Linked"));

    test::LogCapture log;
    // Each place has a folder relative to the root, a test for the saved name without dot and
    // marker, and optionally a flag for the folders below it.
    std::vector<engine::AtomicFile::SavedPlace> places{
        {"", [](std::string_view name) { return name.ends_with(".json"); }},
        {"Saves", [](std::string_view) { return true; }, true}};
    EXPECT_EQ(engine::AtomicFile::RemoveLeftovers(data.Path(), places), 3);
    std::vector<std::string> left;
    // The iterator does not descend into linked folders. A link to a folder also answers true to
    // is_directory, so is_symlink is asked as well, or Saves/Linked would be missing from the
    // list.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path()))
        if (!entry.is_directory() || entry.is_symlink())
            left.push_back(entry.path().lexically_relative(data.Path()));
    // The order of iteration is unspecified. Sorted by bytes, the dot comes before capitals and
    // capitals before small letters.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{
                        ".hidden", ".linked.json.billiards-tmp.Ab12Cd", ".notes.billiards-tmp.A1b2C3",
                        ".prefs.json.A1b2C3", ".prefs.json.billiards-tmp.short",
                        "Other/.prefs.json.billiards-tmp.A1b2C3", "Saves/Linked", "prefs.json"}));
    EXPECT_EQ(Text(elsewhere.File(".prefs.json.billiards-tmp.Ab12Cd")), "outside");
    EXPECT_TRUE(log.Contains("Removed " + data.File(".prefs.json.billiards-tmp.A1b2C3").string()));
}

}  // namespace
