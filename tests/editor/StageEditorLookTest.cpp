// The stage editor drawn under Xvfb: its list window over the main view, then a stage opened on the
// table with the editor panel under it.
#include <gtest/gtest.h>

#include "editor/markers/EditorHand.h"
#include "editor/stage/StageEditor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIObject.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Text.h"
#include "map/MapTools.h"
#include "match/GameCtl.h"
#include "support/HeadlessMatch.h"
#include "support/LookFixture.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"

namespace {

// Gives the test both the match helpers and the capture, which here also sends mouse presses, so
// that selection is tried through real screen positions.
class StageEditorLook : public test::LookFixture<test::HeadlessMatch> {};

TEST_F(StageEditorLook, TheListThenAStageOnTheTableWithThePanel) {
    // Each ball is given as number, X and Z: ball 3 lies at X 5, Z 3.
    auto stage = MakeStage(9001, StageType::NormalThreeStar, {{0, -5, 0}, {3, 5, 3}, {9, 8, -2}});
    auto obstacle = std::make_shared<Obstacle>();
    obstacle->ID = 1;
    obstacle->Type = ObstacleType::Cube;
    obstacle->X = -8;
    obstacle->Z = -3;
    stage->ObstacleList = Stage::ObstacleRecords{obstacle};
    // The stage is put in place only after its obstacle list is filled, so that the editor opens
    // it with the obstacle.
    PutStages(StageType::NormalThreeStar, {stage});
    auto* editor = engine::GameObject::Create("StageEditor")->AddComponent<StageEditor>();
    editor->BuildWindows(UIMgr::Instance()->transform());
    editor->showMap = [](bool shown) { MapTools::SetMapShown(shown); };
    editor->OpenStageListWindow();
    Frames(3);
    const auto labels = editor->stageListComponent->Labels();
    // Guards the index two from the end: size() is unsigned and would wrap on a shorter list.
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels.back(), "new");
    EXPECT_EQ(labels[labels.size() - 2], "9001");
    test::Picture list = capture.Shot("editor_stage_list");
    ASSERT_FALSE(list.empty());
    // The list's panel covers the middle of the screen in its navy.
    EXPECT_TRUE(test::Near(list.At(list.width / 2, list.height / 2 + 100), 0x14, 0x21, 0x3D, 40));

    // Calls the list's handler directly; the mouse is used only on the table below.
    editor->stageListComponent->onStageClick(9001);
    // The stage is built once the loading curtain has faded in.
    EXPECT_EQ(editor->GetCurrentMode(), StageEditor::EditorMode::NONE);
    RunSeconds(1);
    EXPECT_EQ(editor->GetCurrentMode(), StageEditor::EditorMode::EDITORMODE);
    EXPECT_FALSE(editor->stageListComponent->gameObject()->activeSelf());
    EXPECT_TRUE(editor->editorPanel->activeSelf());
    EXPECT_EQ(Game().AllBallCtlList.size(), 3u);
    EXPECT_FALSE(Game().cueCtl->gameObject()->activeSelf());
    EXPECT_FALSE(capture.Shot("editor_stage_open").empty());

    // A click on a ball, then on the obstacle, as the author's mouse does.
    auto click = [this](const engine::Vector3& world) {
        const engine::Vector3 p = ResMgr::Instance()->MainCamera->WorldToScreenPoint(world);
        capture.MouseDown({p.x, p.y});
        Frames(2);
        capture.MouseUp({p.x, p.y});
        Frames(20);
    };
    click(BallNumbered(3)->transform()->position());
    ASSERT_NE(editor->selectedBall.Get(), nullptr);
    EXPECT_EQ(editor->selectedBall.Get(), BallNumbered(3)->gameObject());
    // The marker hangs below the selected object, so it is looked for among its children.
    EXPECT_NE(editor->selectedBall->GetComponentInChildren<EditorHand>(), nullptr);
    EXPECT_TRUE(editor->jStick->gameObject()->activeSelf());
    EXPECT_FALSE(editor->rotateBtn->gameObject()->activeSelf());
    // The leading 1 is the ball's place in the stage's list, not its number 3, and the shown Y is
    // the world's Z. A is the slope from the cue ball: from (-5, 0) to (5, 3) it is 3 / 10 = 0.3.
    EXPECT_EQ(editor->_txtSelected->text(), "1-ID: X:5.00 | Y:3.00 | A:0.3");
    EXPECT_FALSE(capture.Shot("editor_ball_selected").empty());

    // The ball is still selected here, so this click also checks that a new selection replaces the
    // old one. An obstacle adds the small joystick and the rotate button, which stay hidden for a
    // ball.
    click(Game().GetObstacleList()[0]->transform()->position());
    EXPECT_EQ(editor->selectedBall.Get(), Game().GetObstacleList()[0]->gameObject());
    EXPECT_TRUE(editor->jStickMini->gameObject()->activeSelf());
    EXPECT_TRUE(editor->rotateBtn->gameObject()->activeSelf());
    test::Picture picked = capture.Shot("editor_obstacle_selected");
    ASSERT_FALSE(picked.empty());
}

}  // namespace
