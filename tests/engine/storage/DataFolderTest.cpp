/*
 * Checks that the data folder comes from HOME, then XDG_DATA_HOME, the configured path, the
 * folder's own variable and the explicit path, each outranking the one before, and that Path
 * creates what Resolve merely names.
 */
#include <gtest/gtest.h>

#include "engine/storage/DataFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDataFolder.h"

using engine::DataFolder;

TEST(DataFolder, ChoosesByPrecedenceAndCreatesOnFirstUse) {
    test::TempDataFolder scratch;
    DataFolder::SetPath({});
    test::ScopedEnvironment env(DataFolder::EnvironmentVariable, nullptr);
    test::ScopedEnvironment xdg("XDG_DATA_HOME", nullptr);
    test::ScopedEnvironment home("HOME", scratch.Path().c_str());

    EXPECT_EQ(DataFolder::Resolve(), scratch.Path() / ".local/share/billiards");
    {
        // The sources are added from weakest to strongest with the earlier ones still set, so each
        // step proves a precedence and not just a fallback.
        test::ScopedEnvironment xdgSet("XDG_DATA_HOME", (scratch.Path() / "xdg").c_str());
        EXPECT_EQ(DataFolder::Resolve(), scratch.Path() / "xdg/billiards");
        DataFolder::SetConfiguredPath(scratch.Path() / "configured");
        EXPECT_EQ(DataFolder::Resolve(), scratch.Path() / "configured");
        test::ScopedEnvironment envSet(DataFolder::EnvironmentVariable, (scratch.Path() / "env").c_str());
        EXPECT_EQ(DataFolder::Resolve(), scratch.Path() / "env");
        DataFolder::SetPath(scratch.Path() / "explicit");
        EXPECT_EQ(DataFolder::Resolve(), scratch.Path() / "explicit");
        // The scoped variables undo themselves at the brace; the configured path is static and has
        // to be cleared by hand.
        DataFolder::SetConfiguredPath({});
    }

    // Resolve has already returned this path, yet nothing is on disk.
    EXPECT_FALSE(std::filesystem::exists(scratch.Path() / "explicit"));
    EXPECT_EQ(DataFolder::Path(), scratch.Path() / "explicit");
    EXPECT_TRUE(std::filesystem::is_directory(scratch.Path() / "explicit"));
    EXPECT_EQ(DataFolder::FullPath("Datas/x.json"), scratch.Path() / "explicit/Datas/x.json");
}
