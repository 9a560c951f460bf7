// The picture-taking stage editor: leaving a stage writes its picture into the data folder (drawn
// under Xvfb); headless no picture is written. And the hero-condition composer on the tool layer.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <memory>

#include "editor/special/HeroCondEdit.h"
#include "editor/special/SpecialStageEditor.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/DataFolder.h"
#include "map/MapTools.h"
#include "match/GameCtl.h"
#include "support/HeadlessMatch.h"
#include "support/LogCapture.h"
#include "support/LookFixture.h"
#include "support/Xvfb.h"
#include "ui/UIMgr.h"

namespace {

// Checks the table pictures the special stage editor writes, both with and without drawing.
// OpenStage brings up an editor on a stored stage, leaving that stage triggers the picture, and
// StagePicture gives the file it belongs in. The headless fixture expects a log line and no file;
// the look fixture built on it reads the png back and checks its size and colours. The remaining
// tests hand CreateFrom and Save a render target painted in bands, and draw the hero-condition
// composer.
class EditorPictures : public test::HeadlessMatch {
  protected:
    SpecialStageEditor* OpenStage() {
        PutStages(StageType::NormalThreeStar,
                  {MakeStage(9001, StageType::NormalThreeStar, {{0, -5, 0}, {3, 5, 3}, {9, 8, -2}})});
        auto* editor = engine::GameObject::Create("StageEditor")->AddComponent<SpecialStageEditor>();
        editor->BuildWindows(UIMgr::Instance()->transform());
        editor->BuildTools(UIMgr::Instance()->transform());
        editor->showMap = [](bool shown) { MapTools::SetMapShown(shown); };
        editor->OpenStageListWindow();
        Frames(3);
        // Opens the stage through the list's own click callback, so the list window is brought up
        // first.
        editor->stageListComponent->onStageClick(9001);
        RunSeconds(1);
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns the editor.
        EXPECT_EQ(editor->GetCurrentMode(), StageEditor::EditorMode::EDITORMODE);
        return editor;
    }
    static std::filesystem::path StagePicture() {
        // The file name is the stage type's name followed by the stage id.
        return engine::DataFolder::FullPath("NormalThreeStar9001.png");
    }
};

TEST_F(EditorPictures, HeadlessLeavingWritesNoPicture) {
    SpecialStageEditor* editor = OpenStage();
    // Capture has to begin before the editor leaves the stage, as the line is logged on the way
    // out.
    test::LogCapture log;
    editor->ExitEditorMode();
    EXPECT_TRUE(log.Contains("NormalThreeStar9001.png was not written"));
    EXPECT_FALSE(std::filesystem::exists(StagePicture()));
    // The picture camera is active only while a stage is open; the drawn test below sees it on
    // before leaving.
    EXPECT_FALSE(editor->textureCamera->gameObject()->activeSelf());
}

// The fixture to draw with is a template parameter, so OpenStage and StagePicture serve the drawn
// tests unchanged.
class EditorPicturesLook : public test::LookFixture<EditorPictures> {};

TEST_F(EditorPicturesLook, LeavingAStageWritesItsPictureOfTheTable) {
    SpecialStageEditor* editor = OpenStage();
    EXPECT_TRUE(editor->textureCamera->gameObject()->activeSelf());
    EXPECT_FALSE(capture.Shot("editor_stage_with_tools").empty());
    test::LogCapture log;
    editor->ExitEditorMode();
    EXPECT_TRUE(log.Contains("Save Path:" + StagePicture().string()));
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info(StagePicture().c_str(), &w, &h, &channels)) << StagePicture();
    EXPECT_EQ(w, SpecialStageEditor::kTextureWidth);
    // The picture keeps the target's full width but half its height; the band test below shows
    // which rows are kept.
    EXPECT_EQ(h, SpecialStageEditor::kTextureHeight / 2);
    EXPECT_EQ(channels, 3);
    // The table as it stood before leaving: green cloth in the middle, the balls on it.
    test::Picture picture = test::ReadPicture(StagePicture());
    ASSERT_FALSE(picture.empty());
    picture.Save(::testing::TempDir() + "/editor_stage_picture.png");
    // Green must lead red by more than 30 and blue by more than 20: (20, 100, 60) counts as cloth,
    // while a white or grey pixel never does.
    auto cloth = [](const std::uint8_t* p) { return p[1] > p[0] + 30 && p[1] > p[2] + 20; };
    // The area is 400 by 200 pixels, so more than 40000 of its 80000 must be cloth, which leaves
    // room for balls and markings.
    EXPECT_GT(picture.Count(312, 156, 712, 356, cloth), 400 * 200 / 2);
}

TEST_F(EditorPicturesLook, APictureIsTheTargetsWidthByHalfItsHeightFromRow64) {
    // A 1024 x 512 target in bands: rows 0-63 red, 64-319 blue, 320-511 green (from the bottom).
    auto texture = std::make_shared<engine::RenderTexture>(1024, 512);
    auto band = [&](float row, float rows, engine::Color colour, float depth) {
        auto* camera = engine::GameObject::Create("Band")->AddComponent<engine::Camera>();
        camera->targetTexture = texture;
        // The rectangle is in fractions of the target: the green band starts at 320 / 512 = 0.625
        // and is 192 / 512 = 0.375 high, so it ends at the top edge.
        camera->rect = {0, row / 512, 1, rows / 512};
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = colour;
        // With nothing in its mask the camera draws no objects, so all it leaves is its clear
        // colour inside its rectangle.
        camera->cullingMask = 0;
        camera->depth = depth;
    };
    // Cameras draw in order of rising depth: blue fills the whole target, then red and green cover
    // its ends and leave rows 64-319 blue.
    band(0, 512, engine::Color(0, 0, 1, 1), 10);
    band(0, 64, engine::Color(1, 0, 0, 1), 11);
    band(320, 192, engine::Color(0, 1, 0, 1), 12);
    Frames(2);
    auto picture = SpecialStageEditor::CreateFrom(texture.get());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 1024);
    EXPECT_EQ(picture->height, 256);
    int other = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x)
            other += !test::Near(picture->At(x, y), 0, 0, 255, 4);
    // The 256 rows from 64 reach up to 320. A cut that was one row off would take in a red or
    // green row and count 1024 pixels.
    EXPECT_EQ(other, 0) << "only rows 64-319";

    const auto file = engine::DataFolder::FullPath("band.png");
    ASSERT_TRUE(SpecialStageEditor::Save(file, *picture));
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info(file.c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 256);
    EXPECT_EQ(channels, 3);
}

TEST_F(EditorPicturesLook, TheComposerOverTheToolLayer) {
    auto* editor = engine::GameObject::Create("StageEditor")->AddComponent<SpecialStageEditor>();
    editor->BuildWindows(UIMgr::Instance()->transform());
    editor->BuildTools(UIMgr::Instance()->transform());
    Frames(2);
    EXPECT_TRUE(editor->heroCondEdit->toggleButton->gameObject()->activeInHierarchy());
    // The composer starts closed with only its button showing, so this opens it.
    editor->heroCondEdit->Toggle();
    // The condition is chosen before the pocket, because a change of condition can clear the
    // pocket.
    editor->heroCondEdit->dropdownCond->SetValue(5);
    editor->heroCondEdit->dropdownBag->SetValue(6);
    Frames(2);
    test::Picture shot = capture.Shot("hero_cond_edit");
    ASSERT_FALSE(shot.empty());
    // The composer's navy panel over the middle of the screen.
    EXPECT_TRUE(test::Near(shot.At(shot.width / 8, shot.height / 2), 0x14, 0x21, 0x3D, 40));
    // The condition list opened over the rows below.
    editor->heroCondEdit->dropdownCond->Show();
    Frames(2);
    EXPECT_EQ(editor->heroCondEdit->dropdownCond->items().size(), 11u);
    EXPECT_FALSE(capture.Shot("hero_cond_edit_list").empty());
}

}  // namespace
