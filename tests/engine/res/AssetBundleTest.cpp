/*
 * Loads asset bundles from a folder tree written afresh for each test, and checks their dependency
 * lists, lookup by name and how failures are answered. A bundle is a folder with a manifest.json
 * that names its direct dependencies. The resource root and the record of loaded bundles are
 * static, so the fixture sets the root before writing bundles and unloads them before giving the
 * root up. Failed loads return null and are counted through captured log lines.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/res/AssetBundle.h"
#include "engine/res/TextAsset.h"
#include "engine/storage/Files.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

using engine::AssetBundle;
using engine::AssetBundleManifest;
using engine::TextAsset;

namespace {

class Bundles : public testing::Test {
  protected:
    void SetUp() override {
        engine::Resources::SetRoot(folder.Path() / "assets");
        // The main bundle's own manifest is empty, so the dependencies it reports have to come
        // from the manifests of the other bundles.
        Put("Android/manifest.json", "{}");
        Put("ui/manifest.json", R"({"dependencies":["common","fonts"]})");
        Put("ui/windows/Panel.json", "{\"panel\":true}");
        Put("ui/title.txt", "Title");
        Put("common/manifest.json", R"({"dependencies":["fonts","base"]})");
        Put("fonts/manifest.json", "{\"dependencies\":[\"base\"]}");
        Put("base/manifest.json", "{}");
        Put("secret.txt", "outside");
    }
    void TearDown() override {
        // A bundle still loaded is refused a second time, so each test hands back what it loaded
        // while its root is still set.
        AssetBundle::UnloadAllAssetBundles(true);
        engine::Resources::SetRoot({});
    }

    void Put(const std::string& relative, std::string_view bytes) {
        auto path = AssetBundle::BundlesFolder() / relative;
        std::filesystem::create_directories(path.parent_path());
        // A failed ASSERT leaves only this helper; the test is marked as failed but runs on.
        ASSERT_TRUE(engine::Files::WriteAllText(path, bytes));
    }

    test::TempDataFolder folder;
};

}  // namespace

TEST_F(Bundles, TheMainBundleManifestListsAllDependencies) {
    auto main = AssetBundle::LoadFromFile(AssetBundle::BundlesFolder() / AssetBundle::MainBundleName);
    ASSERT_TRUE(main);
    EXPECT_EQ(main->name(), "Android");
    auto manifest = main->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest);
    // ui names common and fonts; common adds fonts again and base. Each is listed once, though
    // fonts and base are reached by two ways.
    EXPECT_EQ(manifest->GetAllDependencies("ui"), (std::vector<std::string>{"common", "fonts", "base"}));
    EXPECT_EQ(manifest->GetDirectDependencies("common"), (std::vector<std::string>{"fonts", "base"}));
    EXPECT_TRUE(manifest->GetAllDependencies("base").empty());
    // The main bundle counts itself, and capitals sort before small letters.
    EXPECT_EQ(manifest->GetAllAssetBundles(),
              (std::vector<std::string>{"Android", "base", "common", "fonts", "ui"}));
}

TEST_F(Bundles, AssetsByNameAndRefusalOutsideTheBundle) {
    auto ui = AssetBundle::LoadFromFile("bundles/ui");  // under the resource root
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->Dependencies(), (std::vector<std::string>{"common", "fonts"}));
    // Names lose their extension but keep their folder, and the manifest itself is not listed as
    // an asset.
    EXPECT_EQ(ui->GetAllAssetNames(), (std::vector<std::string>{"title", "windows/Panel"}));
    EXPECT_EQ(ui->LoadAsset<TextAsset>("windows/Panel")->text(), "{\"panel\":true}");
    // The file is Panel.json, so the lookup ignores case as well as the folder.
    EXPECT_EQ(ui->LoadAsset<TextAsset>("panel")->text(), "{\"panel\":true}");  // a bare name finds it
    EXPECT_TRUE(ui->Contains("title"));

    test::LogCapture log;
    EXPECT_FALSE(ui->LoadAsset<TextAsset>("../../secret"));
    EXPECT_FALSE(ui->LoadAsset<TextAsset>("/etc/hostname"));
    EXPECT_FALSE(ui->LoadAsset<TextAsset>("missing"));
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(Bundles, LoadedOnceUntilUnloaded) {
    // The count runs on across tests, so only the difference from here means anything.
    int before = AssetBundle::LoadCount();
    auto ui = AssetBundle::LoadFromFile(AssetBundle::BundlesFolder() / "ui");
    ASSERT_TRUE(ui);
    test::LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(AssetBundle::BundlesFolder() / "ui"));
    EXPECT_FALSE(AssetBundle::LoadFromFile(AssetBundle::BundlesFolder() / "nothing"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);

    ui->Unload(true);
    // The old handle can still be called after the unload but gives no assets; the folder is then
    // free to be loaded again.
    EXPECT_FALSE(ui->LoadAsset<TextAsset>("title"));
    auto again = AssetBundle::LoadFromFile(AssetBundle::BundlesFolder() / "ui");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->LoadAsset<TextAsset>("title")->text(), "Title");
    // Two loads succeeded; the repeated one and the missing one are not counted.
    EXPECT_EQ(AssetBundle::LoadCount(), before + 2);
}

TEST_F(Bundles, AnUnreadableManifestGivesNoBundle) {
    // The JSON breaks off after the colon, so parsing fails: no bundle and a single log line.
    Put("broken/manifest.json", "{\"dependencies\":");
    test::LogCapture log;
    EXPECT_FALSE(AssetBundle::LoadFromFile(AssetBundle::BundlesFolder() / "broken"));
    EXPECT_EQ(log.lines.size(), 1u);
}
