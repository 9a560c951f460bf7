/*
 * Loads text, templates, bundles, saves and wrapped JSON from a temporary folder and checks what
 * comes back, what is cached and what is logged. The fixture points the engine's resource root at
 * a folder under the test's data folder, answers GameObject loads from a map of paths, and puts
 * the old root back when it ends. Tests write their input with File, call the singleton tools,
 * then compare results, the change in the bundle load count, or captured log lines. Asynchronous
 * tests step frames before they expect a callback. The fixture leaves a GameObject loader
 * registered, so the test without a fixture has to run first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "data/io/AssetBundleTools.h"
#include "data/io/IOTools.h"
#include "data/io/IOUtil.h"
#include "data/io/JsonTools.h"
#include "data/io/ResourceLoadTools.h"
#include "data/io/SaveHelper.h"
#include "engine/res/TextAsset.h"
#include "engine/storage/Files.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

// First in its executable, while no object template loader is registered: with nothing to try, a
// load of any kind writes no line of its own.
TEST(ResourceLoadTools, AMissingResourceOfNoKnownKindLogsNothing) {
    // Guards the order of the tests: the fixture's destructor swaps its loader for one that
    // returns null and does not remove it, so this stops the test if a fixture test ran earlier in
    // the process.
    ASSERT_FALSE(engine::Resources::HasLoader<engine::GameObject>());
    test::TempDataFolder folder;
    test::LogCapture log;
    EXPECT_FALSE(ResourceLoadTools::Instance().Load("Json/Nothing").has_value());
    EXPECT_TRUE(log.lines.empty());
    // No fixture tidies up after this test, so it resets the singletons that it created itself.
    SingletonBaseRegistry::ResetAll();
}

// A resource root of its own, a data folder of its own, and object templates served by path.
class ResourceAccessTest : public test::GameTest {
  protected:
    // The old root is read in the initializer list, before the body calls SetRoot, so the
    // destructor can restore it.
    ResourceAccessTest() : previousRoot(engine::Resources::Root()) {
        root = data.Path() / "assets";
        std::filesystem::create_directories(root);
        engine::Resources::SetRoot(root);
        engine::Resources::RegisterLoader<engine::GameObject>(
            [this](const engine::ResourcePath& path) -> std::shared_ptr<engine::GameObject> {
                // The map is searched at load time, so a test may add templates after
                // construction. A path that is not in the map gives null, which stands for a
                // missing template.
                auto it = templates.find(path.Path());
                if (it == templates.end()) return nullptr;
                // The empty deleter makes this a borrowed pointer: dropping the last shared_ptr
                // must not delete a template that the map still names.
                return std::shared_ptr<engine::GameObject>(it->second, [](engine::GameObject*) {});
            });
    }
    ~ResourceAccessTest() override {
        // The bundle cache belongs to a singleton, so it is emptied here to keep this test's
        // bundles and main manifest from answering a later test's loads.
        AssetBundleTools::Instance().Clear();
        // The constructor's loader captures this, so it has to be replaced before the fixture is
        // gone; a later load would otherwise read a destroyed map.
        engine::Resources::RegisterLoader<engine::GameObject>(
            [](const engine::ResourcePath&) -> std::shared_ptr<engine::GameObject> { return nullptr; });
        engine::Resources::SetRoot(previousRoot);
    }

    // Creates missing parent folders and replaces an existing file. Binary mode keeps the bytes as
    // given, and the temporary stream closes at the end of the statement, so the file can be read
    // as soon as this returns.
    void File(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    std::string BundlesPath() { return (root / "bundles").string() + "/"; }

    test::TempDataFolder data;
    std::filesystem::path root;
    std::filesystem::path previousRoot;
    std::map<std::string, engine::GameObject*> templates;
};

TEST_F(ResourceAccessTest, MissingTextsAreEmptyNotNull) {
    EXPECT_EQ(ResourceLoadTools::Instance().ReadResourceFile("Json/Nothing"), "");
    EXPECT_EQ(IOTools::Instance().ReadFile((data.Path() / "none.txt").string()), "");
    // The text begins with the three-byte UTF-8 byte order mark. It has to be stripped on reading,
    // or a JSON parser would meet it before the opening brace.
    File("Json/Here.json", "\xEF\xBB\xBF{\"a\":1}");
    EXPECT_EQ(ResourceLoadTools::Instance().ReadResourceFile("Json/Here"), "{\"a\":1}");
    // Without a type the load still finds the text. The any holds a shared_ptr to TextAsset, and
    // the asset's name is the last part of the path without its extension.
    auto any = ResourceLoadTools::Instance().Load("Json/Here");
    ASSERT_TRUE(any.has_value());
    EXPECT_EQ(std::any_cast<std::shared_ptr<engine::TextAsset>>(any)->name(), "Here");
}

TEST_F(ResourceAccessTest, TemplatesGiveANewInstanceOnEveryLoad) {
    templates["Prefabs/Cue/1"] = engine::GameObject::CreateDetached("Cue1");
    auto& tools = ResourceLoadTools::Instance();
    engine::GameObject* a = tools.Load<engine::GameObject>("Prefabs/Cue/1");
    // The untyped loads hold a raw GameObject pointer, unlike the shared_ptr used for text assets,
    // and any_cast throws unless the type matches exactly.
    engine::GameObject* b = std::any_cast<engine::GameObject*>(tools.Load("Prefabs/Cue/1"));
    engine::GameObject* c =
        std::any_cast<engine::GameObject*>(tools.Load("Prefabs/Cue/1", typeid(engine::GameObject)));
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_EQ(a->name(), "Cue1(Clone)");
    // The template itself is not handed out, so changing a loaded instance leaves the template as
    // it was.
    EXPECT_NE(a, templates["Prefabs/Cue/1"]);
    // One line each from the resource layer for the two missing templates, one for a kind that has
    // no loader here.
    test::LogCapture log;
    EXPECT_EQ(tools.Load<engine::GameObject>("Prefabs/Cue/2"), nullptr);
    EXPECT_FALSE(tools.Load("Prefabs/Cue/2").has_value());
    EXPECT_FALSE(tools.Load("Json/Here", typeid(int)).has_value());
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(ResourceAccessTest, AsyncLoadCallsBackOnceInALaterFrame) {
    templates["Prefabs/UIeffect/LightAm"] = engine::GameObject::CreateDetached("LightAm");
    std::vector<engine::GameObject*> results;
    ResourceLoadTools::Instance().loadAsync<engine::GameObject>(
        "Prefabs/UIeffect/LightAm", [&](engine::GameObject* go) { results.push_back(go); });
    // The callback must not run inside loadAsync, even though the template is available at once,
    // so a caller can finish its own setup first.
    EXPECT_TRUE(results.empty());
    Frames(3, 0.02f);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_NE(results[0], nullptr);
    EXPECT_EQ(results[0]->name(), "LightAm(Clone)");

    int missing = 0;
    // A null asset adds 1 and a real one would add 100, so a total of 1 proves a single call with
    // null. Two null calls would give 2.
    ResourceLoadTools::Instance().loadAsync<engine::TextAsset>(
        "Json/None",
        [&](std::shared_ptr<engine::TextAsset> asset) { missing += asset == nullptr ? 1 : 100; });
    Frames(3, 0.02f);
    EXPECT_EQ(missing, 1);
}

TEST_F(ResourceAccessTest, BundlesLoadOnceWithTheirDependenciesUntilUnloaded) {
    File("bundles/Android/manifest.json", "{}");
    File("bundles/common/manifest.json", "{}");
    File("bundles/common/Lua/util.lua", "return 1");
    File("bundles/level/manifest.json", R"({"dependencies":["common"]})");
    File("bundles/level/Lua/level.lua", "return 2");
    auto& tools = AssetBundleTools::Instance();
    // LoadCount keeps running across tests, so the checks below use the difference from this
    // starting value.
    int before = engine::AssetBundle::LoadCount();
    EXPECT_EQ(tools.LoadAssetBundleText(BundlesPath(), "level", "Lua/level"), "return 2");
    EXPECT_EQ(engine::AssetBundle::LoadCount() - before, 3);  // main, dependency, bundle
    EXPECT_EQ(tools.LoadAssetBundleText(BundlesPath(), "level", "Lua/level"), "return 2");
    // The bundle common was cached as a dependency of level, so asking for it directly reads
    // nothing new and the count stays at 3.
    EXPECT_EQ(tools.LoadAssetBundleText(BundlesPath(), "common", "Lua/util"), "return 1");
    EXPECT_EQ(engine::AssetBundle::LoadCount() - before, 3);
    EXPECT_TRUE(tools.assetBundleMap.count("common"));

    // Unloading level leaves its dependency and the main bundle cached. The next load therefore
    // reads level alone and takes the count from 3 to 4. Unloading a name that was never loaded
    // has no effect.
    tools.UnloadAssetBundle("level");
    tools.UnloadAssetBundle("unknown");
    EXPECT_FALSE(tools.assetBundleMap.count("level"));
    // The asset is asked for by its bare name here, and level still finds Lua/level.lua.
    auto text = std::any_cast<std::shared_ptr<engine::TextAsset>>(
        tools.LoadAssetBundle(BundlesPath(), "level", "level"));
    EXPECT_EQ(text->text(), "return 2");
    EXPECT_EQ(engine::AssetBundle::LoadCount() - before, 4);

    tools.Clear();
    EXPECT_TRUE(tools.assetBundleMap.empty());
    EXPECT_EQ(tools.mainManifest, nullptr);
    // Clear also dropped the main manifest, so this load reads the main bundle, common and level
    // again: 4 + 3 = 7.
    EXPECT_EQ(tools.LoadAssetBundleText(BundlesPath(), "level", "Lua/level"), "return 2");
    EXPECT_EQ(engine::AssetBundle::LoadCount() - before, 7);
}

TEST_F(ResourceAccessTest, TheGuideBundleIsCachedOnlyAsADependency) {
    File("bundles/Android/manifest.json", "{}");
    File("bundles/guide/manifest.json", "{}");
    File("bundles/guide/Lua/guide.lua", "return 3");
    File("bundles/tutorial/manifest.json", R"({"dependencies":["guide"]})");
    auto& tools = AssetBundleTools::Instance();
    int before = engine::AssetBundle::LoadCount();
    // Asked for by name, guide is skipped: the main bundle is read, but guide is neither read nor
    // cached. It enters the map below as a dependency of tutorial, and its text can be read from
    // then on.
    tools.LoadAB(BundlesPath(), "guide");
    EXPECT_EQ(engine::AssetBundle::LoadCount() - before, 1);  // the main bundle only
    EXPECT_FALSE(tools.assetBundleMap.count("guide"));
    tools.LoadAB(BundlesPath(), "tutorial");
    EXPECT_TRUE(tools.assetBundleMap.count("guide"));
    EXPECT_EQ(tools.LoadAssetBundleText(BundlesPath(), "guide", "Lua/guide"), "return 3");
}

TEST_F(ResourceAccessTest, BundlesOutsideTheBundleFolderAreRefused) {
    File("bundles/Android/manifest.json", "{}");
    File("elsewhere/manifest.json", "{}");
    File("elsewhere/secret.txt", "no");
    auto& tools = AssetBundleTools::Instance();
    test::LogCapture log;
    // Two ways out of the bundle folder are tried: a bundle name that climbs with "..", and a base
    // path that already lies elsewhere. Both give empty text and log an error, and nothing enters
    // the cache.
    EXPECT_EQ(tools.LoadAssetBundleText(BundlesPath(), "../elsewhere", "secret"), "");
    EXPECT_EQ(tools.LoadAssetBundleText((root / "elsewhere").string() + "/", "", "secret"), "");
    EXPECT_GE(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(tools.assetBundleMap.empty());
}

TEST_F(ResourceAccessTest, AsyncBundleLoadReadsTheBundlesAtOnceAndCallsBackLater) {
    File("bundles/Android/manifest.json", "{}");
    File("bundles/ui/manifest.json", "{}");
    File("bundles/ui/Icon.sprite.json", R"({"name":"Icon","width":4,"height":2})");
    auto& tools = AssetBundleTools::Instance();
    std::vector<std::shared_ptr<engine::Sprite>> got;
    tools.LoadAssetBundleAsync<engine::Sprite>(BundlesPath(), "ui", "Icon",
                                               [&](std::shared_ptr<engine::Sprite> s) { got.push_back(s); });
    // The bundle is cached before the call returns; the sprite's delivery alone waits for a later
    // frame.
    EXPECT_TRUE(tools.assetBundleMap.count("ui"));
    EXPECT_TRUE(got.empty());
    Frames(3, 0.02f);
    ASSERT_EQ(got.size(), 1u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->width, 4);
}

TEST_F(ResourceAccessTest, FileHelpersStayInsideTheGamesSaves) {
    auto& io = IOTools::Instance();
    std::string dir = (data.Path() / "Datas" / "saves").string();
    ASSERT_TRUE(io.WriteFile(dir, "slot.txt", "one"));
    // A second write replaces the file and does not append, so the text read back is "two".
    ASSERT_TRUE(io.WriteFile(dir, "slot.txt", "two"));
    EXPECT_EQ(io.ReadFile(dir + "/slot.txt"), "two");
    EXPECT_TRUE(io.IsFileExist(dir + "/slot.txt"));
    // A relative path is resolved against the data folder, so this names the same file as the
    // absolute path above.
    EXPECT_EQ(io.ReadFile("Datas/saves/slot.txt"), "two");

    // The key, the settings and the preferences lie beside Datas/, out of the scripts' reach.
    for (const char* name : {"backend.key", "settings.json", "prefs.json"})
        std::ofstream(data.File(name)) << "secret";
    test::LogCapture log;
    for (const char* name : {"backend.key", "settings.json", "prefs.json"}) {
        EXPECT_EQ(io.ReadFile(data.File(name).string()), "") << name;
        EXPECT_EQ(io.ReadFile(name), "") << name;
        EXPECT_FALSE(io.IsFileExist(name)) << name;
        EXPECT_FALSE(io.WriteFile(data.Path().string(), name, "overwritten")) << name;
        EXPECT_FALSE(
            io.WriteFile((data.Path() / "Datas").string(), std::string("../") + name, "overwritten"));
    }
    // Read with a plain stream, because the helper refuses these paths and its empty result could
    // not show whether the contents survived.
    for (const char* name : {"backend.key", "settings.json", "prefs.json"}) {
        std::ifstream in(data.File(name));
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "secret") << name;
    }
    auto outside = data.Path().parent_path() / "escaped-by-test";
    EXPECT_FALSE(io.WriteFile(outside.string(), "x.txt", "bad"));
    // From Datas/saves three steps up lead to the parent of the data folder.
    EXPECT_FALSE(io.WriteFile(dir, "../../../x.txt", "bad"));
    EXPECT_FALSE(io.WriteFile((data.Path() / "Lua").string(), "x.txt", "bad"));
    EXPECT_EQ(io.ReadFile("/etc/hostname"), "");
    // This path would resolve to the existing slot.txt, yet it is refused: a ".." is enough,
    // wherever it leads.
    EXPECT_FALSE(io.IsFileExist(dir + "/../saves/slot.txt"));
    // A refused write must not leave behind the folder it was asked to write into.
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "Lua"));
    // Five refused calls for each of three names make 15, and the five single calls after the loop
    // make 20, so the total allows for one error per refusal.
    EXPECT_GE(log.Count(engine::LogLevel::Error), 20u);

    // Datas/ as a link leads elsewhere: refused too.
    std::filesystem::rename(data.Path() / "Datas", data.Path() / "Moved");
    // The saved file can still be reached through the link, so the empty text below comes from the
    // refusal and not from a missing file.
    std::filesystem::create_directory_symlink(data.Path() / "Moved", data.Path() / "Datas");
    EXPECT_EQ(io.ReadFile("Datas/saves/slot.txt"), "");

    // IOUtil resolves bare names directly in the data folder, not under Datas/, and it strips the
    // byte order mark too.
    std::ofstream(data.File("BagEvent12.json"), std::ios::binary) << "\xEF\xBB\xBF[1]";
    EXPECT_EQ(IOUtil::GetFullPath("BagEvent12.json"), data.Path().string() + "/BagEvent12.json");
    EXPECT_TRUE(IOUtil::isExist("BagEvent12.json"));
    EXPECT_FALSE(IOUtil::isExist("BagEvent13.json"));
    EXPECT_EQ(IOUtil::LoadFromJsonFile("BagEvent12.json"), "[1]");
    EXPECT_EQ(IOUtil::LoadFromJsonFile("BagEvent13.json"), "");
}

// The field names double as the JSON keys, so they must match the spelling in the test data.
struct ChestRow {
    int Id = 0;
    std::string Name;
    ENGINE_JSON_RECORD(ChestRow, Id, Name)
};
struct ChestTable {
    std::vector<ChestRow> rows;
    ENGINE_JSON_RECORD(ChestTable, rows)
};

TEST_F(ResourceAccessTest, WrappedResourceJsonDropsTheOuterKeyAndTheFirstInnerMember) {
    // Unwrapping takes the object under "Spares" and drops its first member, "version", which
    // leaves "rows" for ChestTable. The order inside the file matters: with "rows" first, the
    // table's own data would be dropped.
    File("Json/TreasureChest/Spares.json",
         R"({"Spares":{"version":3,"rows":[{"Id":1,"Name":"a"},{"Id":2,"Name":"b"}]}})");
    EXPECT_EQ(JsonTools::Unwrap(R"({"o":{"a":1,"b":2}})"), R"({"b":2})");
    auto table = JsonTools::DecodeResourceJson<ChestTable>("Json/TreasureChest/Spares");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->rows[1].Name, "b");

    test::LogCapture log;
    // A missing resource gives a null table and a log line that starts with its path. The flat
    // "{}" below has no outer key to unwrap and gives null as well.
    EXPECT_FALSE(JsonTools::DecodeResourceJson<ChestTable>("Json/TreasureChest/Box"));
    EXPECT_TRUE(log.Contains("Json/TreasureChest/Box资源不存在"));
    File("Json/Flat.json", "{}");
    EXPECT_FALSE(JsonTools::DecodeResourceJson<ChestTable>("Json/Flat"));
}

}  // namespace
