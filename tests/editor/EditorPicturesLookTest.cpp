// The picture-taking stage editor: leaving a stage writes its picture into the data folder (drawn
// under Xvfb); headless no picture is written. And the hero-condition composer on the tool layer.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "editor/special/HeroCondEdit.h"
#include "editor/special/SpecialStageEditor.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "map/MapTools.h"
#include "match/GameCtl.h"
#include "support/HeadlessMatch.h"
#include "support/LogCapture.h"
#include "support/LookFixture.h"
#include "support/Xvfb.h"
#include "ui/UIMgr.h"

namespace {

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
        editor->stageListComponent->onStageClick(9001);
        RunSeconds(1);
        EXPECT_EQ(editor->GetCurrentMode(), StageEditor::EditorMode::EDITORMODE);
        return editor;
    }
    static std::filesystem::path StagePicture() {
        return engine::DataFolder::FullPath("NormalThreeStar9001.png");
    }
};

TEST_F(EditorPictures, HeadlessLeavingWritesNoPicture) {
    SpecialStageEditor* editor = OpenStage();
    test::LogCapture log;
    editor->ExitEditorMode();
    EXPECT_TRUE(log.Contains("NormalThreeStar9001.png was not written"));
    EXPECT_FALSE(std::filesystem::exists(StagePicture()));
    EXPECT_FALSE(editor->textureCamera->gameObject()->activeSelf());
}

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
    EXPECT_EQ(h, SpecialStageEditor::kTextureHeight / 2);
    EXPECT_EQ(channels, 3);
    // The table as it stood before leaving: green cloth in the middle, the balls on it.
    test::Picture picture = test::ReadPicture(StagePicture());
    ASSERT_FALSE(picture.empty());
    picture.Save(::testing::TempDir() + "/editor_stage_picture.png");
    auto cloth = [](const std::uint8_t* p) { return p[1] > p[0] + 30 && p[1] > p[2] + 20; };
    EXPECT_GT(picture.Count(312, 156, 712, 356, cloth), 400 * 200 / 2);
}

TEST_F(EditorPicturesLook, TheComposerOverTheToolLayer) {
    auto* editor = engine::GameObject::Create("StageEditor")->AddComponent<SpecialStageEditor>();
    editor->BuildWindows(UIMgr::Instance()->transform());
    editor->BuildTools(UIMgr::Instance()->transform());
    Frames(2);
    EXPECT_TRUE(editor->heroCondEdit->toggleButton->gameObject()->activeInHierarchy());
    editor->heroCondEdit->Toggle();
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
