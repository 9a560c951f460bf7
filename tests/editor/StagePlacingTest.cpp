// Placing from the stage editor's palettes over the real match: balls and obstacles go on a free
// spot and into the records (and the saved stage), a full table places nothing, a table from the
// palette replaces the table, and a record without a place takes a free spot on a reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/stage/StageEditor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "match/GameCtl.h"
#include "stages/config/StageLoader.h"
#include "support/HeadlessMatch.h"
#include "table/balls/BallCtlBase.h"
#include "ui/UIMgr.h"

namespace {

class StagePlacing : public test::HeadlessMatch {
  protected:
    // Stage 9001: the cue ball, ball 3 (id 1) and a cube (id 1), opened in the editor with its windows.
    void Open(StageType type = StageType::Normal) {
        auto stage = MakeStage(9001, type, {{0, 0, -1}, {3, 1.25f, -0.5f}});
        auto obstacle = std::make_shared<Obstacle>();
        obstacle->ID = 1;
        obstacle->Type = ObstacleType::Cube;
        obstacle->X = -6;
        obstacle->Z = 3;
        stage->ObstacleList = Stage::ObstacleRecords{obstacle};
        PutStages(type, {stage});
        editor = engine::GameObject::Create("StageEditor")->AddComponent<StageEditor>();
        editor->BuildWindows(UIMgr::Instance()->transform());
        editor->curStageType = type;
        editor->stageID = 9001;
        editor->SetMode(StageEditor::EditorMode::EDITORMODE);
        ASSERT_EQ(editor->GetCurrentMode(), StageEditor::EditorMode::EDITORMODE);
        Frames(3);
    }
    static void Click(const engine::Ref<SampleItem>& item) { item->btn->onClick.Invoke(); }
    std::shared_ptr<Stage> Saved(StageType type = StageType::Normal) const {
        auto saved = StageLoader().LoadStagesFromData(type);
        return saved ? StageLoader::GetStage(*saved, 9001) : nullptr;
    }
    StageEditor* editor = nullptr;
};

TEST_F(StagePlacing, PaletteBallsAndObstaclesGoOnFreeSpotsAndIntoTheSavedStage) {
    Open();
    ASSERT_EQ(editor->sampleBallsContainer->items.size(), 15u);
    const std::vector<int> numbers = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int number : numbers)
        Click(editor->sampleBallsContainer->items[number - 1]);
    Frames(1);
    ASSERT_EQ(Game().AllBallCtlList.size(), 2 + numbers.size());
    ASSERT_EQ(Game().Stage->BallList->size(), 2 + numbers.size());
    // New ids after the largest record id; every ball in the box, none touching another.
    for (size_t i = 0; i < numbers.size(); ++i) {
        const auto* info = editor->editorBallManager.GetBallInfo(static_cast<int>(i) + 2);
        ASSERT_NE(info, nullptr) << i;
        EXPECT_EQ(info->number, numbers[i]);
        EXPECT_TRUE(editor->InBox(info->position.ToVector()));
    }
    for (const auto& a : Game().AllBallCtlList) {
        for (const auto& b : Game().AllBallCtlList) {
            if (a == b) continue;
            EXPECT_GE((a->transform()->position() - b->transform()->position()).magnitude(), 1.05f)
                << a->Ball()->Number << " " << b->Ball()->Number;
        }
    }

    // The obstacle palette lists the obstacles that can be built, and hides after a pick.
    editor->_btnOpenObstaclesList->onClick.Invoke();
    Frames(1);
    auto& obstacles = editor->sampleObjstacleContainer->items;
    std::vector<int> types;
    for (const auto& item : obstacles)
        types.push_back(item->value);
    EXPECT_EQ(types, (std::vector<int>{1, 2, 3, 4, 5}));
    Click(obstacles[1]);
    EXPECT_FALSE(editor->sampleObjstacleContainer->gameObject()->activeSelf());
    ASSERT_EQ(Game().GetObstacleList().size(), 2u);
    auto added = editor->editorObstacleManager.GetObstacle(2);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Type, ObstacleType::Cigeratte);
    EXPECT_GE(engine::Vector3(added->X + 6, 0, added->Z - 3).magnitude(), 1.5f);

    editor->ExitEditorMode();
    Frames(2);
    auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->BallList->size(), 2 + numbers.size());
    ASSERT_EQ(saved->ObstacleList->size(), 2u);
    EXPECT_EQ((*saved->ObstacleList)[1]->Type, ObstacleType::Cigeratte);
}

TEST_F(StagePlacing, AFullTableGivesTheTipAndPlacesNothing) {
    Open();
    // The box shrunk onto ball 3: every draw hits it.
    editor->xMin = editor->xMax = 1.25f;
    editor->zMin = editor->zMax = -0.5f;
    editor->OnSampleBallClicked(5);
    editor->OnSampleObstacleClicked(ObstacleType::Cube);
    Frames(1);
    EXPECT_EQ(Game().AllBallCtlList.size(), 2u);
    EXPECT_EQ(editor->editorBallManager.ballsInfo.size(), 2u);
    EXPECT_EQ(Game().GetObstacleList().size(), 1u);
    EXPECT_EQ(editor->editorObstacleManager.obstaclesInfo.size(), 1u);
    const auto toasts = Toasts();
    EXPECT_NE(std::ranges::find(toasts, StageEditor::kTableFullTip), toasts.end());
}

TEST_F(StagePlacing, ATableFromThePaletteReplacesTheTableAndIsSaved) {
    Open();
    ASSERT_EQ(SampleTableContainer::TableIDs(), (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(editor->sampleTablesContainer->items.size(), 5u);
    engine::Ref<TableCtl> before = Game().TableCtl;
    Click(editor->sampleTablesContainer->items[1]);
    Frames(1);
    EXPECT_FALSE(before);
    ASSERT_TRUE(Game().TableCtl);
    EXPECT_EQ(Game().TableCtl->transform()->parent(), Game().transform());
    EXPECT_EQ(Game().Stage->TableID, 2);
    EXPECT_EQ(editor->tableID, 2);
    EXPECT_EQ(Game().transform()->Find("Table"), Game().TableCtl->transform());

    // Test play and back keep the new table; leaving saves it.
    editor->TriggerMode();
    Frames(2);
    editor->TriggerMode();
    Frames(2);
    EXPECT_EQ(Game().Stage->TableID, 2);
    editor->ExitEditorMode();
    Frames(2);
    ASSERT_NE(Saved(), nullptr);
    EXPECT_EQ(Saved()->TableID, 2);
}

TEST_F(StagePlacing, ARecordWithoutAPlaceTakesAFreeSpotOnAReload) {
    Open();
    editor->editorBallManager.UpdateInfo(1, WholeDefine::Point3(StageEditor::kNoPosition), {});
    editor->TriggerMode();
    Frames(2);
    editor->TriggerMode();
    Frames(2);
    auto* ball = BallNumbered(3);
    ASSERT_NE(ball, nullptr);
    const engine::Vector3 at = ball->transform()->position();
    EXPECT_FLOAT_EQ(at.y, 0);
    EXPECT_TRUE(editor->InBox(at));
    const auto* info = editor->editorBallManager.GetBallInfo(1);
    EXPECT_FLOAT_EQ(info->position.X(), at.x);
    EXPECT_FLOAT_EQ(info->position.Z(), at.z);
    EXPECT_GE((at - BallNumbered(0)->transform()->position()).magnitude(), 1.05f);
}

}  // namespace
