// The stage editor over the real match: the type cycle, new stages, the start pocket, opening a
// stage on the live table, test play and the way back to the records, and the selection's
// arithmetic (status text, joystick steps, the placement box).
#include <gtest/gtest.h>

#include <vector>

#include "editor/stage/StageEditor.h"
#include "engine/core/GameObject.h"
#include "match/GameCtl.h"
#include "stages/config/StageLoader.h"
#include "support/HeadlessMatch.h"
#include "table/TableMatchState.h"
#include "table/balls/BallCtlBase.h"

namespace {

class StageEditorShell : public test::HeadlessMatch {
  protected:
    StageEditor& Editor() {
        if (!editor) editor = engine::GameObject::Create("StageEditor")->AddComponent<StageEditor>();
        return *editor;
    }
    StageEditor* editor = nullptr;
};

TEST_F(StageEditorShell, TheTypeCyclesFrom80AndANewStageTakesTheNextIdAndIsWritten) {
    EXPECT_EQ(Editor().curStageType, StageType::NormalThreeStar);
    ASSERT_TRUE(Editor().stageList.has_value());
    const std::vector<std::pair<StageType, std::string>> cycle = {
        {StageType::RewardStage, "奖励关卡"},
        {StageType::Normal, "普通关卡"},
        {StageType::Special, "把环关卡"},
        {StageType::Hero, "解迷关卡"},
        {StageType::Ring, "走位关卡"},
        {StageType::AI, "AI关卡"},
        {StageType::NormalThreeStar, "普通三星关卡"}};
    for (const auto& [type, text] : cycle) {
        EXPECT_EQ(Editor().SwitchStageType(), text);
        EXPECT_EQ(Editor().curStageType, type);
    }

    PutStages(StageType::RewardStage, {MakeStage(37, StageType::RewardStage, {{0, -5, 0}, {1, 5, 3}})});
    Editor().curStageType = StageType::RewardStage;
    EXPECT_EQ(Editor().NewStage(), 38);
    auto saved = StageLoader().LoadStagesFromData(StageType::RewardStage);
    ASSERT_TRUE(saved.has_value());
    auto stage = StageLoader::GetStage(*saved, 38);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(saved->back(), stage);
    EXPECT_EQ(stage->TableID, 1);  // no table has id 0
    ASSERT_EQ(stage->BallList->size(), 1u);
    EXPECT_EQ((*stage->BallList)[0]->Number, 0);
}

TEST_F(StageEditorShell, TheStartPocketStepsThroughSixLabelsAndTestPlayNeedsAnOpenStage) {
    const char* labels[] = {"左上", "中上", "右上", "右下", "中下", "左下", "左上"};
    for (const char* label : labels) {
        EXPECT_EQ(StageEditor::StartBagText(Editor().startBagType), std::string("起始袋口：") + label);
        Editor().NextBagType();
    }
    Editor().TriggerMode();
    EXPECT_EQ(Editor().GetCurrentMode(), StageEditor::EditorMode::NONE);
    EXPECT_EQ(Game().Stage, nullptr);
}

TEST_F(StageEditorShell, BackFromTestPlayEveryBallIsAtItsRecordPottedOnesToo) {
    PutStages(StageType::Normal, {MakeStage(9001, StageType::Normal, {{0, -5, 0}, {1, 5, 3}, {2, 8, -3}})});
    Editor().curStageType = StageType::Normal;
    Editor().stageID = 9001;
    Editor().SetMode(StageEditor::EditorMode::EDITORMODE);
    ASSERT_EQ(Editor().GetCurrentMode(), StageEditor::EditorMode::EDITORMODE);
    ASSERT_EQ(Editor().editorBallManager.ballsInfo.size(), 3u);
    EXPECT_TRUE(Game().isEditor);
    EXPECT_EQ(Game().GameState, GameState::NotStarted);
    Frames(5);

    Editor().TriggerMode();
    ASSERT_EQ(Editor().GetCurrentMode(), StageEditor::EditorMode::TESTMODE);
    EXPECT_EQ(Game().GameState, GameState::Operate);
    PotBall(1);
    Frames(5);
    ASSERT_TRUE((*Game().Stage->BallList)[1]->IntoBag);

    Editor().TriggerMode();
    ASSERT_EQ(Editor().GetCurrentMode(), StageEditor::EditorMode::EDITORMODE);
    Frames(5);
    ASSERT_EQ(Game().AllBallCtlList.size(), 3u);
    for (const auto& info : Editor().editorBallManager.ballsInfo) {
        auto* ball = BallNumbered(info.number);
        ASSERT_NE(ball, nullptr) << info.number;
        EXPECT_NEAR(ball->transform()->position().x, info.position.X(), 0.01) << info.number;
        EXPECT_NEAR(ball->transform()->position().z, info.position.Z(), 0.01) << info.number;
    }
    for (const auto& ball : *Game().Stage->BallList)
        EXPECT_FALSE(ball->IntoBag);
}

TEST(StageEditing, SelectionArithmetic) {
    EXPECT_EQ(StageEditor::BallStatusText(3, {1.25f, 0, -0.5f}, {0, 0, -1}, false),
              "3-ID: X:1.25 | Y:-0.50 | A:0.4");
    EXPECT_EQ(StageEditor::BallStatusText(0, {0, 0, -1}, {0, 0, -1}, true), "0-ID: X:0.00 | Y:-1.00 | A:0");
    EXPECT_EQ(StageEditor::ObstacleStatusText({2, 0, -3.456f}), "     X:2.00 | Y:-3.46");

    const std::pair<engine::Vector2, engine::Vector3> steps[] = {
        {{1, 0}, {0.02f, 0, 0}}, {{0.3f, -0.7f}, {0.01f, 0, -0.01f}}, {{-1, 1}, {-0.02f, 0, 0.02f}}};
    for (const auto& [v, step] : steps) {
        const auto got = StageEditor::JoystickStep(v);
        EXPECT_FLOAT_EQ(got.x, step.x);
        EXPECT_FLOAT_EQ(got.z, step.z);
    }

    StageEditor editor;
    EXPECT_TRUE(editor.InBox({14.4f, 0, 0}));
    EXPECT_TRUE(editor.InBox({-14.4f, 0, 7}));
    EXPECT_FALSE(editor.InBox({14.41f, 0, 0}));
    EXPECT_FALSE(editor.InBox({0, 0, -7.01f}));
}

}  // namespace
