/*
 * Loads text assets, sprites and a test-only kind by path below a temporary resource root, and
 * checks what comes back and what is logged. A path first has to pass the checks that keep it
 * inside the root; a refusal is logged as an error, while a resource that is merely missing gives
 * a warning, and both return null. The root is static, so the fixture sets it before each test and
 * clears it afterwards. The last test goes without the fixture and searches for the real asset
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/res/TextAsset.h"
#include "engine/storage/Files.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

using engine::Resources;
using engine::Sprite;
using engine::TextAsset;

namespace {

// Gives the start of a PNG file up to the end of the header fields, with no pixel data behind it.
// That is enough only for a reader that takes the size from the header.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length is passed along because the zero bytes would otherwise end the literal early.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (std::uint32_t v : {width, height}) {
        // Highest byte first, as PNG stores its numbers: 64 becomes 0, 0, 0, 64.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((v >> shift) & 0xFF);
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

// A resource root of its own for each test.
class ResourceRoot : public testing::Test {
  protected:
    void SetUp() override { Resources::SetRoot(folder.Path() / "assets"); }
    void TearDown() override { Resources::SetRoot({}); }

    void Put(const std::string& relative, std::string_view bytes) {
        auto path = folder.Path() / "assets" / relative;
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(engine::Files::WriteAllText(path, bytes));
    }

    test::TempDataFolder folder;
};

// A kind without a loader until its test registers one; the first half of that test depends on
// this.
struct Custom {
    std::string from;
};

}  // namespace

TEST_F(ResourceRoot, TextAssetsByPathWithoutExtension) {
    Put("Json/L_Cue.json", "{\"json\":1}");
    Put("Json/L_Cue.txt", "text");
    Put("Lua/main.lua", "print(1)");
    Put("Notes/readme.txt", "\xEF\xBB\xBFhello");

    auto table = Resources::Load<TextAsset>("Json/L_Cue");
    ASSERT_TRUE(table);
    // With both a .json and a .txt at the same path, the .json wins.
    EXPECT_EQ(table->text(), "{\"json\":1}");
    EXPECT_EQ(table->name(), "L_Cue");
    EXPECT_EQ(Resources::Load<TextAsset>("Lua/main")->text(), "print(1)");
    EXPECT_EQ(Resources::Load<TextAsset>("Lua/main.lua")->text(), "print(1)");
    // A leading "./" and a doubled slash are tidied away rather than refused.
    auto notes = Resources::Load<TextAsset>("./Notes//readme");
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->text(), "hello");
    // text() drops the three-byte UTF-8 mark at the start, while bytes() keeps the file as it is:
    // 3 + 5 = 8.
    EXPECT_EQ(notes->bytes().size(), 8u);

    Put("Json/L_Cue.json", "{\"json\":2}");  // read again on every load
    EXPECT_EQ(Resources::Load<TextAsset>("Json/L_Cue")->text(), "{\"json\":2}");
}

// Refusal goes by the form of the path, before any file matters: "Json/.." would stay inside the
// root and is turned down too, as are the empty path, a drive letter and backslashes.
TEST_F(ResourceRoot, RefusedPathsAndMissingResourcesGiveNullAndOneLine) {
    Put("inside.txt", "x");
    for (const char* path :
         {"../inside", "/etc/passwd", "a/../../inside", "Json/..", "", "C:/x", "a\\..\\inside"}) {
        // A fresh capture for each path, so the count of one line belongs to that path alone.
        test::LogCapture log;
        EXPECT_FALSE(Resources::Load<TextAsset>(path)) << path;
        ASSERT_EQ(log.lines.size(), 1u) << path;
        EXPECT_EQ(log.lines[0].first, engine::LogLevel::Error);
        EXPECT_TRUE(log.Contains("refused")) << log.lines[0].second;
    }
    test::LogCapture log;
    EXPECT_FALSE(Resources::Load<TextAsset>("Json/None"));
    EXPECT_FALSE(Resources::Load<Sprite>("inside"));  // a text file is no sprite
    EXPECT_EQ(log.lines.size(), 2u);
    // Not found is a warning, unlike the errors for refused paths. A file of another kind at that
    // path counts as not found.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

// These paths look harmless as text, so the check has to follow the links on disk. It covers
// linked files, a file reached through a linked folder, and a link whose target stays inside the
// root.
TEST_F(ResourceRoot, ALinkLeadingOutsideTheRootIsRefusedOneInsideIsRead) {
    // These two writes also create the Json and Lua folders in which the links are placed below.
    Put("Json/L_Cue.json", "{}");
    Put("Lua/main.lua", "print(1)");
    auto outside = folder.Path() / "outside";
    std::filesystem::create_directories(outside / "Lua");
    std::ofstream(outside / "secret.json") << "{\"stolen\":1}";
    std::ofstream(outside / "Lua/evil.lua") << "os.exit()";
    auto assets = folder.Path() / "assets";
    std::filesystem::create_symlink(outside / "secret.json", assets / "Json/L_Table.json");
    std::filesystem::create_symlink(outside / "Lua/evil.lua", assets / "Lua/wallet.lua");
    std::filesystem::create_directory_symlink(outside / "Lua", assets / "Mods");
    std::filesystem::create_symlink(assets / "Json/L_Cue.json", assets / "Json/L_Alias.json");

    test::LogCapture log;
    for (const char* path : {"Json/L_Table", "Lua/wallet", "Mods/evil"})
        EXPECT_FALSE(Resources::Load<TextAsset>(path)) << path;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains("a link leads outside the resource folder"));
    ASSERT_TRUE(Resources::Load<TextAsset>("Json/L_Alias"));
    EXPECT_EQ(Resources::Load<TextAsset>("Json/L_Alias")->text(), "{}");
}

TEST_F(ResourceRoot, SpritesFromPicturesDescriptorsOrBoth) {
    // What follows the header is not picture data, yet the sprite loads with its size: loading
    // does not decode the pixels.
    Put("Textures/ball.png", PngHeader(64, 32) + "rest of the file");
    Put("Textures/named.sprite.json", R"({"name":"Named","width":10,"height":20,"pivotY":0})");
    Put("Textures/both.png", PngHeader(8, 8));
    // The descriptor sets only the pivot, so the width of 8 comes from the picture and the two
    // sources are merged.
    Put("Textures/both.sprite.json", R"({"pivotX":0.25})");
    Put("Textures/fake.png", "not a picture");

    auto ball = Resources::Load<Sprite>("Textures/ball");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->name, "ball");
    EXPECT_EQ(ball->width, 64);
    EXPECT_EQ(ball->height, 32);
    // The pivot is the middle unless a descriptor says otherwise.
    EXPECT_EQ(ball->pivotX, 0.5f);
    EXPECT_TRUE(ball->HasPicture());
    EXPECT_TRUE(ball->alpha.empty());

    auto named = Resources::Load<Sprite>("Textures/named");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->name, "Named");
    EXPECT_EQ(named->width, 10);
    EXPECT_EQ(named->height, 20);
    EXPECT_EQ(named->pivotY, 0.0f);
    EXPECT_FALSE(named->HasPicture());

    auto both = Resources::Load<Sprite>("Textures/both");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->width, 8);
    EXPECT_EQ(both->pivotX, 0.25f);

    test::LogCapture log;
    auto fake = Resources::Load<Sprite>("Textures/fake");
    ASSERT_TRUE(fake);  // a sprite without picture, by name
    EXPECT_FALSE(fake->HasPicture());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(ResourceRoot, OtherAreasRegisterTheirOwnKinds) {
    test::LogCapture log;
    EXPECT_FALSE(Resources::Load<Custom>("any"));
    EXPECT_TRUE(log.Contains("no loader"));

    // The loader gets the checked path. Name() is its last part and Path() the whole, so
    // "Audio/none" matches "none" and its null is passed on to the caller.
    Resources::RegisterLoader<Custom>([](const engine::ResourcePath& path) {
        return path.Name() == "none" ? nullptr : std::make_shared<Custom>(Custom{path.Path()});
    });
    EXPECT_TRUE(Resources::HasLoader<Custom>());
    auto custom = Resources::Load<Custom>("Audio/SE/hit");
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->from, "Audio/SE/hit");
    EXPECT_FALSE(Resources::Load<Custom>("Audio/none"));
}

// No fixture here, so no temporary root is set; settings.json shows that the folder found is the
// real one.
TEST(ResourceRootSearch, FindsTheSourceAssetsFromATestBinary) {
    auto root = Resources::FindRoot();
    EXPECT_TRUE(engine::Files::Exists(root / "settings.json")) << root;
}
