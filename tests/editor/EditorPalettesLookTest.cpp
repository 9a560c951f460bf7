// The stage editor's palettes and template list drawn under Xvfb: a stage open with the ball and
// table palettes and the template buttons, balls placed from the palette, the obstacle palette,
// then the template list.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "data/io/SaveHelper.h"
#include "data/io/SavedFiles.h"
#include "editor/stage/StageEditor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "map/MapTools.h"
#include "match/GameCtl.h"
#include "support/HeadlessMatch.h"
#include "support/LookFixture.h"
#include "ui/UIMgr.h"

namespace {

// Draws the stage editor's palettes and template list and takes a screenshot of each. One test
// leads a single editor through three states: a stage with balls added from the palette, the
// obstacle palette, and the template list. The stage, the template file and the preview picture
// are all written before the editor is made. The first two shots only have to exist, while the
// third is searched for the preview's orange.
class EditorPalettesLook : public test::LookFixture<test::HeadlessMatch> {};

// A plain orange picture as template 2's preview.
void WriteOrangePicture(const std::string& path) {
    constexpr int kWidth = 64, kHeight = 32;
    // Three bytes for each pixel, 64 * 32 * 3 = 6144 in all; as this divides by 3, i + 2 stays in
    // range in the loop below.
    std::vector<unsigned char> rgb(kWidth * kHeight * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) {
        rgb[i] = 0xFF;
        rgb[i + 1] = 0x80;
        rgb[i + 2] = 0x00;
    }
    // The png writer does not create folders, so the data folder has to exist first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The last argument is the length of a row in bytes, 64 * 3 = 192, and a result of 0 means the
    // write failed.
    ASSERT_NE(stbi_write_png(path.c_str(), kWidth, kHeight, 3, rgb.data(), kWidth * 3), 0);
}

TEST_F(EditorPalettesLook, PalettesObstaclesAndTemplates) {
    PutStages(StageType::Normal, {MakeStage(9001, StageType::Normal, {{0, -5, 0}, {3, 5, 3}})});
    auto ball = std::make_shared<Ball>();
    ball->ID = 1;
    ball->Number = 6;
    ball->Point = {2, 0, 2};
    ASSERT_TRUE(SaveHelper<std::vector<BallTemplate>>().SaveToJsonFile({{1, {ball}}, {2, {ball}}},
                                                                       BallTemplate::kFileName));
    // Only template 2 gets a picture, so orange in the last shot cannot come from template 1's
    // item.
    WriteOrangePicture(SavedFiles::DataFolderText() + "/BallTemplate2.png");
    auto* editor = engine::GameObject::Create("StageEditor")->AddComponent<StageEditor>();
    editor->BuildWindows(UIMgr::Instance()->transform());
    // Set before the editor enters its mode, so that a request to show or hide the map on the way
    // in already reaches MapTools.
    editor->showMap = [](bool shown) { MapTools::SetMapShown(shown); };
    editor->curStageType = StageType::Normal;
    editor->EnterEditorMode(9001);
    RunSeconds(1);
    ASSERT_EQ(editor->GetCurrentMode(), StageEditor::EditorMode::EDITORMODE);
    // The palette counts from 0 and the balls from 1, so ball 12 is items[11].
    for (int number : {1, 9, 12})
        editor->sampleBallsContainer->items[number - 1]->btn->onClick.Invoke();
    Frames(3);
    // Two balls from the stage plus the three just added.
    EXPECT_EQ(Game().AllBallCtlList.size(), 5u);
    EXPECT_FALSE(capture.Shot("editor_palettes").empty());

    editor->_btnOpenObstaclesList->onClick.Invoke();
    Frames(3);
    EXPECT_EQ(editor->sampleObjstacleContainer->items.size(), 5u);
    EXPECT_FALSE(capture.Shot("editor_obstacle_palette").empty());
    // Closed so that it does not cover the template list in the next shot.
    editor->sampleObjstacleContainer->_btnClose->onClick.Invoke();

    editor->_btnOpenBallTemplateList->onClick.Invoke();
    editor->ballTemplateListComponent->templates[1]->button->onClick.Invoke();
    Frames(3);
    EXPECT_EQ(editor->ballTemplateListComponent->Labels(), (std::vector<std::string>{"1", "2", "new"}));
    test::Picture list = capture.Shot("editor_template_list");
    ASSERT_FALSE(list.empty());
    // Template 2's picture is drawn in its item (the second of the first row).
    bool orange = false;
    // Looks at every fourth pixel both ways, which cannot miss an orange area of 4 by 4 pixels or
    // more, and stops at the first hit. The tolerance of 30 leaves room for scaling and blending.
    for (int y = 0; y < list.height && !orange; y += 4)
        for (int x = 0; x < list.width && !orange; x += 4)
            orange = test::Near(list.At(x, y), 0xFF, 0x80, 0x00, 30);
    EXPECT_TRUE(orange);
}

}  // namespace
