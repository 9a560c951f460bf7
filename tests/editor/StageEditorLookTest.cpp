// The stage editor drawn under Xvfb: its list window over the main view, then a stage opened on the
// table with the editor panel under it.
#include <gtest/gtest.h>

#include "editor/stage/StageEditor.h"
#include "engine/core/GameObject.h"
#include "map/MapTools.h"
#include "match/GameCtl.h"
#include "support/HeadlessMatch.h"
#include "support/LookFixture.h"
#include "ui/UIMgr.h"

namespace {

class StageEditorLook : public test::LookFixture<test::HeadlessMatch> {};

TEST_F(StageEditorLook, TheListThenAStageOnTheTableWithThePanel) {
    PutStages(StageType::NormalThreeStar,
              {MakeStage(9001, StageType::NormalThreeStar, {{0, -5, 0}, {3, 5, 3}, {9, 8, -2}})});
    auto* editor = engine::GameObject::Create("StageEditor")->AddComponent<StageEditor>();
    editor->BuildWindows(UIMgr::Instance()->transform());
    editor->showMap = [](bool shown) { MapTools::SetMapShown(shown); };
    editor->OpenStageListWindow();
    Frames(3);
    const auto labels = editor->stageListComponent->Labels();
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels.back(), "new");
    EXPECT_EQ(labels[labels.size() - 2], "9001");
    test::Picture list = capture.Shot("editor_stage_list");
    ASSERT_FALSE(list.empty());
    // The list's panel covers the middle of the screen in its navy.
    EXPECT_TRUE(test::Near(list.At(list.width / 2, list.height / 2 + 100), 0x14, 0x21, 0x3D, 40));

    editor->stageListComponent->onStageClick(9001);
    RunSeconds(1);
    EXPECT_EQ(editor->GetCurrentMode(), StageEditor::EditorMode::EDITORMODE);
    EXPECT_FALSE(editor->stageListComponent->gameObject()->activeSelf());
    EXPECT_TRUE(editor->editorPanel->activeSelf());
    EXPECT_EQ(Game().AllBallCtlList.size(), 3u);
    EXPECT_FALSE(capture.Shot("editor_stage_open").empty());
}

}  // namespace
