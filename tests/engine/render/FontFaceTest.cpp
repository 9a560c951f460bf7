// The font the game draws with: BILLIARDS_FONT naming a file that is no font falls back to the
// packaged font, logged.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/text/FontFace.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDataFolder.h"

namespace {

TEST(FontFace, AChosenFileThatIsNoFontGivesThePackagedFont) {
    // Clears the variable first, so `packaged` is the font found without a choice. A value left in
    // the environment would otherwise become the baseline.
    test::ScopedEnvironment none("BILLIARDS_FONT", nullptr);
    auto packaged = engine::FontFace::OpenDefault();
    if (!packaged) GTEST_SKIP() << "no packaged font is installed";

    test::TempDataFolder folder;
    std::ofstream(folder.File("font.ttf")) << "not a font";
    // Two ways to fail: a file that exists but holds no font data, and a path with no file.
    for (const std::string& chosen :
         {folder.File("font.ttf").string(), folder.File("missing.ttf").string()}) {
        test::ScopedEnvironment font("BILLIARDS_FONT", chosen.c_str());
        // Made anew for each path, so messages from the first cannot satisfy the checks of the
        // second.
        test::LogCapture log;
        auto opened = engine::FontFace::OpenDefault();
        ASSERT_TRUE(opened) << chosen;
        EXPECT_EQ(opened->file(), packaged->file());
        EXPECT_TRUE(log.Contains("BILLIARDS_FONT names " + chosen)) << chosen;
        EXPECT_TRUE(log.Contains("the packaged font is used")) << chosen;
        // A Chinese glyph shows that the fallback has the characters needed, not merely that a
        // file opened.
        EXPECT_TRUE(opened->HasGlyph(U'台'));
    }
}

}  // namespace
