/*
 * Checks how a setting gets its value: shipped defaults, then the user's settings.json in the data
 * folder, then environment variables named after the key in capitals. Settings::Load puts these
 * layers together, so the file and the variables have to be in place before it is called. The
 * settings are static and shared by the whole process, and each test works in a temporary data
 * folder of its own. Values that do not fit are passed over with a warning, and secret ones are
 * kept out of the dump and the log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/res/Settings.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Files.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDataFolder.h"

using engine::Settings;

TEST(Settings, ShippedDefaults) {
    test::TempDataFolder data;
    EXPECT_EQ(Settings::GetString("backendAddress"), "embedded");
    EXPECT_EQ(Settings::GetString("password"), "");
    EXPECT_EQ(Settings::GetInt("requestTimeoutSeconds"), 10);
    EXPECT_EQ(Settings::GetString("reachability"), "reachable");
    EXPECT_EQ(Settings::GetString("dataDir"), "");
    EXPECT_EQ(Settings::GetInt("missing", 3), 3);
    // The key exists but holds text that is no number, so the caller's default is returned, just
    // as for a missing key.
    EXPECT_EQ(Settings::GetInt("backendAddress", 3), 3);
}

TEST(Settings, UserFileThenEnvironmentOverride) {
    test::TempDataFolder data;
    ASSERT_TRUE(engine::Files::WriteAllText(
        data.File("settings.json"),
        R"({"backendAddress":"http://127.0.0.1:9000","requestTimeoutSeconds":20,"extra":true})"));
    // The file says 20 and the variable 30; the variable wins.
    test::ScopedEnvironment timeout("BILLIARDS_SETTING_REQUESTTIMEOUTSECONDS", "30");
    test::ScopedEnvironment reach("BILLIARDS_SETTING_REACHABILITY", "unreachable");
    test::ScopedEnvironment flag("BILLIARDS_SETTING_EXTRA", "false");
    Settings::Load();
    EXPECT_EQ(Settings::GetString("backendAddress"), "http://127.0.0.1:9000");
    EXPECT_EQ(Settings::GetInt("requestTimeoutSeconds"), 30);
    EXPECT_EQ(Settings::GetString("reachability"), "unreachable");
    // The default passed is true and so is the file's value, so false can only come from the
    // variable.
    EXPECT_FALSE(Settings::GetBool("extra", true));

    test::LogCapture log;
    // Overrides the variable that timeout already set; declared later, it is destroyed first.
    test::ScopedEnvironment bad("BILLIARDS_SETTING_REQUESTTIMEOUTSECONDS", "soon");
    Settings::Load();
    // An unreadable variable drops only its own layer: the value falls back to the file's 20, not
    // to the shipped 10.
    EXPECT_EQ(Settings::GetInt("requestTimeoutSeconds"), 20);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

    // Set takes effect at once, without another Load.
    Settings::Set("requestTimeoutSeconds", 1);
    EXPECT_EQ(Settings::GetInt("requestTimeoutSeconds"), 1);
}

TEST(Settings, SecretsAreNeverLoggedAndMaskedInDump) {
    test::TempDataFolder data;
    ASSERT_TRUE(engine::Files::WriteAllText(data.File("settings.json"), R"({"adAppKey":"k-123456"})"));
    // Capturing starts before Load, so messages logged while the secrets are being read are
    // covered too.
    test::LogCapture log;
    test::ScopedEnvironment password("BILLIARDS_SETTING_PASSWORD", "hunter2");
    test::ScopedEnvironment token("BILLIARDS_SETTING_ATTRIBUTIONDEVKEY", "dev-abcdef");
    Settings::Load();
    EXPECT_EQ(Settings::GetString("password"), "hunter2");
    EXPECT_EQ(Settings::GetString("attributionDevKey"), "dev-abcdef");
    std::string dump = Settings::Dump();
    for (const char* secret : {"hunter2", "dev-abcdef", "k-123456"}) {
        EXPECT_EQ(dump.find(secret), std::string::npos) << secret;
        EXPECT_FALSE(log.Contains(secret)) << secret;
    }
    // The key stays visible and only its value is masked; ordinary settings are dumped as they
    // are.
    EXPECT_NE(dump.find("\"password\":\"***\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"adAppKey\":\"***\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"backendAddress\":\"embedded\""), std::string::npos) << dump;

    // IsSecret judges by the name alone. adBannerPlacement starts like adAppKey but is not secret.
    for (const char* key :
         {"password", "adAppKey", "analyticsAppKey", "attributionDevKey", "apiToken", "backendDatabase"}) {
        EXPECT_TRUE(Settings::IsSecret(key)) << key;
    }
    for (const char* key : {"backendAddress", "adBannerPlacement", "reachability"}) {
        EXPECT_FALSE(Settings::IsSecret(key)) << key;
    }
}

TEST(Settings, DataDirChoosesTheDataFolderUnlessOverridden) {
    test::TempDataFolder data;
    auto chosen = data.File("from-setting");
    std::filesystem::create_directories(chosen);
    ASSERT_TRUE(engine::Files::WriteAllText(chosen / "settings.json", R"({"reachability":"offline"})"));
    // The folder's own environment variable and a path set in code both come before the dataDir
    // setting, so both are cleared for it to count.
    test::ScopedEnvironment noEnv(engine::DataFolder::EnvironmentVariable, nullptr);
    test::ScopedEnvironment dir("BILLIARDS_SETTING_DATADIR", chosen.c_str());
    engine::DataFolder::SetPath({});
    // Load has to take dataDir from the environment first and only then read the user file, which
    // lies in the folder that setting names.
    Settings::Load();
    EXPECT_EQ(engine::DataFolder::Resolve(), chosen);
    EXPECT_EQ(Settings::GetString("reachability"), "offline");  // the user file of that folder
    // The paths are static too; without this, later code would still be led to the chosen folder.
    engine::DataFolder::SetConfiguredPath({});
    engine::DataFolder::SetPath(data.Path());
}

// Each misfit falls back by itself, and the valid reachability in the same file is still used. A
// setting without a shipped default, like extraText, falls back to the caller's value.
TEST(SettingsKinds, AValueOfTheWrongKindIsIgnoredWithALogLineAndTheDefaultUsed) {
    test::TempDataFolder data;
    std::ofstream(data.File("settings.json"))
        << R"({"backendAddress": 5, "requestTimeoutSeconds": "soon", "reachability": "unreachable",
              "password": 123456, "extraText": 7})";
    test::LogCapture log;
    Settings::Load();
    EXPECT_EQ(Settings::GetString("backendAddress"), "embedded");
    EXPECT_EQ(Settings::GetDouble("requestTimeoutSeconds"), 10.0);
    EXPECT_EQ(Settings::GetString("reachability"), "unreachable");
    EXPECT_EQ(Settings::GetString("password"), "");
    EXPECT_EQ(Settings::GetString("extraText", "fallback"), "fallback");
    EXPECT_EQ(Settings::GetString("extraText", "fallback"), "fallback");
    EXPECT_TRUE(log.Contains("\"backendAddress\" in " + data.File("settings.json").string() +
                             " is a number where text is expected; ignored, the default is used"));
    EXPECT_TRUE(log.Contains("\"requestTimeoutSeconds\" in"));
    EXPECT_TRUE(log.Contains("\"extraText\" is a number where text is expected"));
    // One warning each for the address, the timeout, the password and extraText; reading extraText
    // twice adds none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 4u) << "each key is logged once";
    // The warning names the key and the kind but not the value, which here is a password.
    EXPECT_FALSE(log.Contains("123456"));
}
