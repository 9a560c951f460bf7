// The stage editor over the real match: the type cycle, new stages, the start pocket, opening a
// stage on the live table, test play and the way back to the records, and the selection's
// arithmetic (status text, joystick steps, the placement box).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/UserDataMgr.h"
#include "editor/markers/EditorHand.h"
#include "editor/markers/EditorTable.h"
#include "editor/stage/StageEditor.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "map/MapTools.h"
#include "match/GameCtl.h"
#include "match/aids/EditorBall.h"
#include "stages/config/StageLoader.h"
#include "support/HeadlessMatch.h"
#include "support/Xvfb.h"
#include "table/TableCtl.h"
#include "table/TableMatchState.h"
#include "table/balls/BallCtlBase.h"
#include "table/touch/TableBottom.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"

namespace {

// Makes the editor on first use and without its windows. Tests that read the list, the joysticks
// or the status text call BuildWindows themselves; the others drive modes and records directly
// through SetMode, TriggerMode and the Change methods.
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
    // Seven steps end on the type the editor started with, so the cycle is shown to close.
    const std::vector<std::pair<StageType, std::string>> cycle = {
        {StageType::RewardStage, "奖励关卡"},
        {StageType::Normal, "普通关卡"},
        {StageType::Special, "把环关卡"},
        {StageType::Hero, "解迷关卡"},
        {StageType::Ring, "走位关卡"},
        {StageType::AI, "AI关卡"},
        {StageType::NormalThreeStar, "普通三星关卡"}};
    for (const auto& [type, text] : cycle) {
        // The call steps the type and returns the label of the new one, so the type is read after
        // it.
        EXPECT_EQ(Editor().SwitchStageType(), text);
        EXPECT_EQ(Editor().curStageType, type);
    }

    PutStages(StageType::RewardStage, {MakeStage(37, StageType::RewardStage, {{0, -5, 0}, {1, 5, 3}})});
    Editor().curStageType = StageType::RewardStage;
    // The new id follows the one in the list: 37 gives 38.
    EXPECT_EQ(Editor().NewStage(), 38);
    // A separate loader reads the stages again, so the new stage is found only if NewStage wrote
    // it, not merely kept it in the editor's memory.
    auto saved = StageLoader().LoadStagesFromData(StageType::RewardStage);
    ASSERT_TRUE(saved.has_value());
    auto stage = StageLoader::GetStage(*saved, 38);
    ASSERT_NE(stage, nullptr);
    // The new stage is appended, so later ids go on from it.
    EXPECT_EQ(saved->back(), stage);
    EXPECT_EQ(stage->TableID, 1);  // no table has id 0
    // A new stage starts with the cue ball alone.
    ASSERT_EQ(stage->BallList->size(), 1u);
    EXPECT_EQ((*stage->BallList)[0]->Number, 0);
}

TEST_F(StageEditorShell, TheStartPocketStepsThroughSixLabelsAndTestPlayNeedsAnOpenStage) {
    // Six pockets and seven labels: the last entry repeats the first to show the wrap.
    const char* labels[] = {"左上", "中上", "右上", "右下", "中下", "左下", "左上"};
    for (const char* label : labels) {
        EXPECT_EQ(StageEditor::StartBagText(Editor().startBagType), std::string("起始袋口：") + label);
        Editor().NextBagType();
    }
    // With no stage open the call changes nothing: the mode stays NONE and the game gets no stage.
    Editor().TriggerMode();
    EXPECT_EQ(Editor().GetCurrentMode(), StageEditor::EditorMode::NONE);
    EXPECT_EQ(Game().Stage, nullptr);
}

TEST_F(StageEditorShell, StartUpClearsTheEditingFlagLeftByAnEarlierRun) {
    Editor().BuildWindows(UIMgr::Instance()->transform());
    // Opening the list is what sets the flag.
    Editor().OpenStageListWindow();
    ASSERT_TRUE(UserDataMgr::PlayerData()->isStageEditor);
    // The run ends with the list still open: the flag reached the disk set.
    Restart();
    // The pointer belongs to the run that has ended. Setting it to null makes Editor() build a new
    // one instead of returning the old.
    editor = nullptr;
    EXPECT_FALSE(UserDataMgr::PlayerData()->isStageEditor);
}

TEST_F(StageEditorShell, AListItemShowsItsPreviewWhenTheDataFolderHoldsThePicture) {
    PutStages(StageType::NormalThreeStar, {MakeStage(9001, StageType::NormalThreeStar, {{0, 0, 0}}),
                                           MakeStage(9002, StageType::NormalThreeStar, {{0, 0, 0}})});
    // Four bytes for each of the 256 x 128 pixels. The uneven sides let the size checks below
    // notice swapped width and height.
    test::Picture picture{256, 128, std::vector<std::uint8_t>(256 * 128 * 4, 200)};
    // The file name is the type's name followed by the stage's id; only 9001 gets one.
    ASSERT_TRUE(picture.Save(folder.File("NormalThreeStar9001.png")));
    Editor().BuildWindows(UIMgr::Instance()->transform());
    Editor().OpenStageListWindow();
    // Finds the list item by its label and returns its preview image, or null when it has none. A
    // label that isn't in the list also gives null but is noted as a failure, so the null checks
    // below can't pass on a missing item.
    auto preview = [this](const std::string& label) -> engine::ui::Image* {
        for (const auto& item : Editor().stageListComponent->stages) {
            auto* text = item->GetComponentInChildren<engine::ui::Text>();
            if (!text || text->text() != label) continue;
            engine::Transform* child = item->transform()->Find(StageListComponent::kPreview);
            return child ? child->GetComponent<engine::ui::Image>() : nullptr;
        }
        ADD_FAILURE() << "no item " << label;
        return nullptr;
    };
    engine::ui::Image* shown = preview("9001");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->sprite(), nullptr);
    EXPECT_EQ(shown->sprite()->width, 256);
    EXPECT_EQ(shown->sprite()->height, 128);
    EXPECT_EQ(preview("9002"), nullptr);
    EXPECT_EQ(preview("new"), nullptr);
}

TEST_F(StageEditorShell, BackFromTestPlayEveryBallIsAtItsRecordPottedOnesToo) {
    PutStages(StageType::Normal, {MakeStage(9001, StageType::Normal, {{0, -5, 0}, {1, 5, 3}, {2, 8, -3}})});
    Editor().curStageType = StageType::Normal;
    Editor().stageID = 9001;
    // Setting the mode directly skips the list and the loading curtain, so the stage is open on
    // return and can be checked without waiting.
    Editor().SetMode(StageEditor::EditorMode::EDITORMODE);
    ASSERT_EQ(Editor().GetCurrentMode(), StageEditor::EditorMode::EDITORMODE);
    ASSERT_EQ(Editor().editorBallManager.ballsInfo.size(), 3u);
    EXPECT_TRUE(Game().isEditor);
    // Editing uses the live table, but the match has not started on it; test play is what brings
    // the state to Operate.
    EXPECT_EQ(Game().GameState, GameState::NotStarted);
    Frames(5);

    Editor().TriggerMode();
    ASSERT_EQ(Editor().GetCurrentMode(), StageEditor::EditorMode::TESTMODE);
    EXPECT_EQ(Game().GameState, GameState::Operate);
    PotBall(1);
    Frames(5);
    // Makes sure the ball was really potted; otherwise the way back would have nothing to restore.
    ASSERT_TRUE((*Game().Stage->BallList)[1]->IntoBag);

    Editor().TriggerMode();
    ASSERT_EQ(Editor().GetCurrentMode(), StageEditor::EditorMode::EDITORMODE);
    Frames(5);
    // The potted ball has to be among the three again.
    ASSERT_EQ(Game().AllBallCtlList.size(), 3u);
    // The editor's own records are the reference, and each ball is looked up by its number, so the
    // order of the live list doesn't matter.
    for (const auto& info : Editor().editorBallManager.ballsInfo) {
        auto* ball = BallNumbered(info.number);
        ASSERT_NE(ball, nullptr) << info.number;
        EXPECT_NEAR(ball->transform()->position().x, info.position.X(), 0.01) << info.number;
        EXPECT_NEAR(ball->transform()->position().z, info.position.Z(), 0.01) << info.number;
    }
    // The potted mark lives on the stage's record, so moving the ball back is not enough: it has
    // to be cleared as well.
    for (const auto& ball : *Game().Stage->BallList)
        EXPECT_FALSE(ball->IntoBag);
}

// Adds a small stage to work on. The editor knows a ball by its place in the list, so ball 3 is
// entry 1 in HasInfo and GetBallInfo, and the cue ball is entry 0. The obstacle is found by its
// ID, 1.
class StageEditing : public StageEditorShell {
  protected:
    // A stage with the cue ball, ball 3 and one obstacle of scale 1, opened in the editor.
    void Open(StageType type) {
        auto stage = MakeStage(9001, type, {{0, 0, -1}, {3, 1.25f, -0.5f}});
        auto obstacle = std::make_shared<Obstacle>();
        obstacle->ID = 1;
        obstacle->Type = ObstacleType::Cube;
        obstacle->X = -6;
        obstacle->Z = 3;
        stage->ObstacleList = Stage::ObstacleRecords{obstacle};
        PutStages(type, {stage});
        Editor().curStageType = type;
        Editor().stageID = 9001;
        Editor().SetMode(StageEditor::EditorMode::EDITORMODE);
        // A failure here leaves only Open; the calling test goes on.
        ASSERT_EQ(Editor().GetCurrentMode(), StageEditor::EditorMode::EDITORMODE);
        Frames(3);
    }
    // Gives null when the table has no obstacle. The tests ask again after a reload instead of
    // keeping the earlier pointer.
    engine::GameObject* ObstacleObject() const {
        return Game().GetObstacleList().empty() ? nullptr : Game().GetObstacleList()[0]->gameObject();
    }
    // Goes to test play and back, so that the table is set up from the records. It has to be
    // called while editing, since each call of TriggerMode flips the mode.
    void Reload() {
        Editor().TriggerMode();
        Frames(3);
        Editor().TriggerMode();
        Frames(3);
    }
};

// What the author sees of the selection: the joysticks, the rotate button, the marker and the text.
struct Controls {
    bool stick, mini, rotate;
};

TEST_F(StageEditing, SelectingShowsItsControlsAndMarkerAndEveryWayOfUnselectingHidesThem) {
    Editor().BuildWindows(UIMgr::Instance()->transform());
    Open(StageType::Normal);
    // Reads the controls anew on each call, so every check sees the state at that moment.
    auto shown = [this] {
        return Controls{Editor().jStick->gameObject()->activeSelf(),
                        Editor().jStickMini->gameObject()->activeSelf(),
                        Editor().rotateBtn->gameObject()->activeSelf()};
    };
    auto marked = [](engine::GameObject* obj) {
        return obj->GetComponentInChildren<EditorHand>() != nullptr;
    };
    auto* ball = BallNumbered(3)->gameObject();
    auto* obstacle = ObstacleObject();
    ASSERT_NE(obstacle, nullptr);

    // SelectBall takes obstacles too. Their text has blanks where a ball has its entry number, and
    // no slope.
    Editor().SelectBall(obstacle);
    EXPECT_TRUE(shown().stick && shown().mini && shown().rotate);
    EXPECT_TRUE(marked(obstacle));
    EXPECT_EQ(Editor()._txtSelected->text(), "     X:-6.00 | Y:3.00");
    Editor().rotateBtn->onClick.Invoke();
    // One press turns by 45 degrees and reaches the record at once, without a release.
    EXPECT_FLOAT_EQ(Editor().editorObstacleManager.GetObstacle(1)->Rotate.Y(), 45);

    // Another selection moves the marker and shows only what a ball uses.
    Editor().SelectBall(ball);
    // The old marker is checked after a frame has passed, which gives its removal time to take
    // effect.
    Frames(1);
    EXPECT_TRUE(shown().stick);
    EXPECT_FALSE(shown().mini || shown().rotate);
    EXPECT_FALSE(marked(obstacle));
    EXPECT_TRUE(marked(ball));
    EXPECT_EQ(Editor()._txtSelected->text(), "1-ID: X:1.25 | Y:-0.50 | A:0.4");
    Editor().jStick->onMove.Invoke({1, 0});
    // A full push to the right moves the ball by 0.02, from 1.25 to 1.27. The cue ball is at (0,
    // -1), so the slope goes from 0.5 / 1.25 = 0.4 to 0.5 / 1.27, shown as 0.39.
    EXPECT_EQ(Editor()._txtSelected->text(), "1-ID: X:1.27 | Y:-0.50 | A:0.39");
    Editor().jStick->onMoveEnd.Invoke();
    // The move changes the ball and the text; the end of the move is what brings the record up to
    // date.
    EXPECT_NEAR(Editor().editorBallManager.GetBallInfo(1)->position.X(), 1.27f, 1e-5);

    // Leaving for test play has to come last: it takes the EditorTable off the table, and the
    // first way looks that component up.
    const std::function<void()> unselect[] = {
        [this] { Editor().OnTableMouseDown(Game().TableCtl->GetComponent<EditorTable>()); },
        [this] { Editor().TriggerMode(); },
    };
    for (const auto& way : unselect) {
        Editor().SelectBall(obstacle);
        way();
        Frames(1);
        EXPECT_FALSE(shown().stick || shown().mini || shown().rotate);
        EXPECT_EQ(Editor().selectedBall.Get(), nullptr);
        EXPECT_EQ(Editor()._txtSelected->text(), "");
        EXPECT_FALSE(marked(obstacle));
        // Selecting hooks handlers to the controls. If they stayed, the next selection would add
        // more, and one push would act more than once or on an object no longer selected.
        EXPECT_EQ(Editor().jStick->onMove.listenerCount(), 0u);
        EXPECT_EQ(Editor().rotateBtn->onClick.listenerCount(), 0u);
    }
}

TEST_F(StageEditing, TestPlayShowsTheCueAndDropsTheHandlesEditingHidesItAndPutsThemBack) {
    Open(StageType::Normal);
    // Counts the drag handles on balls and obstacles: two balls and one obstacle make 3 while
    // editing.
    auto handles = [this] {
        int n = 0;
        for (const auto& ball : Game().AllBallCtlList)
            n += ball->GetComponent<EditorBall>() != nullptr;
        for (const auto& obstacle : Game().GetObstacleList())
            n += obstacle->GetComponent<EditorBall>() != nullptr;
        return n;
    };
    // The second round begins with the state left by the way back from test play, so the same
    // checks also prove that everything was put back.
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(Game().cueCtl->gameObject()->activeSelf());
        EXPECT_EQ(handles(), 3);
        EXPECT_NE(Game().TableCtl->GetComponent<EditorTable>(), nullptr);
        // The table's own touch area is off while the editor's component takes the clicks, and the
        // two change places in test play.
        EXPECT_FALSE(Game().TableCtl->tableBottom->enabled());
        Editor().TriggerMode();
        Frames(2);
        EXPECT_TRUE(Game().cueCtl->gameObject()->activeSelf());
        EXPECT_EQ(handles(), 0);
        EXPECT_EQ(Game().TableCtl->GetComponent<EditorTable>(), nullptr);
        EXPECT_TRUE(Game().TableCtl->tableBottom->enabled());
        Editor().TriggerMode();
        Frames(2);
    }
}

TEST_F(StageEditing, TheMouseDragsABallOffTheBoxOnlyPastItsEdgeAndATapOnTheClothUnselects) {
    Editor().BuildWindows(UIMgr::Instance()->transform());
    Editor().showMap = [](bool shown) { MapTools::SetMapShown(shown); };
    auto screen = [](const engine::Vector3& world) {
        const engine::Vector3 p = ResMgr::Instance()->MainCamera->WorldToScreenPoint(world);
        return engine::Vector2(p.x, p.y);
    };
    // The box ends at 14.4 and includes its edge, so the two drags differ by 0.01 and only the
    // second leaves it.
    for (auto [x, kept] : {std::pair{14.4f, true}, std::pair{14.41f, false}}) {
        // The stage is written and opened again for each round, so both drags start from the same
        // layout.
        Open(StageType::Normal);
        MapTools::SetMapShown(false);
        auto* ball = BallNumbered(3)->gameObject();
        // The target keeps the ball's Z of -0.5, so the drag runs along X alone.
        const engine::Vector2 from = screen(ball->transform()->position()), to = screen({x, 0, -0.5f});
        engine::InputInjector::Press(from);
        Frames(2);
        // The press selects the ball before the mouse has moved.
        EXPECT_EQ(Editor().selectedBall.Get(), ball) << x;
        // Eight equal moves with a frame after each make a drag the table can follow, ending
        // exactly on the target.
        for (int step = 1; step <= 8; ++step) {
            engine::InputInjector::Move(from + (to - from) * (step / 8.0f));
            Frames(1);
        }
        engine::InputInjector::Release();
        Frames(3);
        // Both the editor's record and the ball on the table have to agree, kept or gone.
        EXPECT_EQ(Editor().editorBallManager.HasInfo(1), kept) << x;
        EXPECT_EQ(BallNumbered(3) != nullptr, kept) << x;
        if (kept) {
            EXPECT_NEAR(Editor().editorBallManager.GetBallInfo(1)->position.X(), x, 1e-4);
            EXPECT_EQ(Editor().selectedBall.Get(), ball);
            // The point (5, 5) is bare cloth: the cue ball, the obstacle and the dragged ball all
            // lie elsewhere. A deleted ball needs no tap, since its selection goes with it.
            engine::InputInjector::Tap(screen({5, 0, 5}));
            Frames(3);
        }
        EXPECT_EQ(Editor().selectedBall.Get(), nullptr) << x;
        EXPECT_FALSE(Editor().jStick->gameObject()->activeSelf()) << x;
        Editor().ExitEditorMode();
        Frames(2);
    }
}

TEST_F(StageEditing, AReleaseOutsideTheBoxDeletesButTheCueBallGoesBack) {
    Open(StageType::Normal);
    auto* ball = BallNumbered(3)->gameObject();
    ball->transform()->SetPosition({14.4f, 0, 0});
    // Stands for the release at the end of a drag: it judges the place where the object now lies.
    Editor().ChangeBallPosition(ball);
    ASSERT_TRUE(Editor().editorBallManager.HasInfo(1));
    EXPECT_FLOAT_EQ(Editor().editorBallManager.GetBallInfo(1)->position.X(), 14.4f);

    ball->transform()->SetPosition({14.41f, 0, 0});
    Editor().ChangeBallPosition(ball);
    // The frame lets the deletion finish before the ball is looked for.
    Frames(1);
    EXPECT_FALSE(Editor().editorBallManager.HasInfo(1));
    EXPECT_EQ(BallNumbered(3), nullptr);
    // The ball leaves the stage's own list too, not only the table; the cue ball remains.
    EXPECT_EQ(Game().Stage->BallList->size(), 1u);

    auto* cue = BallNumbered(0)->gameObject();
    cue->transform()->SetPosition({20, 0, 0});
    // A stage can't lose its cue ball, so the release at X 20 sends it back to its recorded X of
    // 0.
    Editor().ChangeBallPosition(cue);
    EXPECT_TRUE(Editor().editorBallManager.HasInfo(0));
    EXPECT_FLOAT_EQ(cue->transform()->position().x, 0);

    // The joystick steps the selection; the release stores it.
    Editor().OnJoyStickMove(cue, {1, 0});
    Editor().OnJoyStickMove(cue, {1, 0});
    EXPECT_NEAR(cue->transform()->position().x, 0.04f, 1e-5);
    Editor().ChangeBallPosition(cue);
    EXPECT_NEAR(Editor().editorBallManager.GetBallInfo(0)->position.X(), 0.04f, 1e-5);
}

TEST_F(StageEditing, ObstaclesTurnIn45DegreeStepsAndOnlySomeTypesTakeTheRecordsScale) {
    // The flag tells whether the type builds its obstacles with the recorded scale.
    for (auto [type, scaled] : {std::pair{StageType::Normal, false}, std::pair{StageType::Ring, true}}) {
        Open(type);
        auto* obstacle = ObstacleObject();
        ASSERT_NE(obstacle, nullptr);
        for (int i = 0; i < 3; ++i)
            Editor().RotateSelected(obstacle);
        // Three turns of 45 degrees.
        EXPECT_FLOAT_EQ(Editor().editorObstacleManager.GetObstacle(1)->Rotate.Y(), 135);
        // Ten pushes of 0.5 widen the obstacle by 0.1 in all, 0.01 for each. The stick's other
        // axis is 0, so the second scale stays at 1.
        for (int i = 0; i < 10; ++i)
            Editor().OnJoyStickMiniMove(obstacle, {0.5f, 0});
        EXPECT_NEAR(obstacle->transform()->localScale().x, 1.1f, 1e-4);
        EXPECT_NEAR(obstacle->transform()->localScale().y, 1.0f, 1e-4);
        // Stores the scale along with the rotation; until then the new width exists only on the
        // table.
        Editor().ChangeRotation(obstacle);
        EXPECT_NEAR(Editor().editorObstacleManager.GetObstacle(1)->Scale.X(), 1.1f, 1e-4);

        Reload();
        obstacle = ObstacleObject();
        ASSERT_NE(obstacle, nullptr);
        // The record holds 1.1 for both types, but Normal goes back to 1 on the reload while Ring
        // keeps it. The rotation below is used by both.
        EXPECT_NEAR(obstacle->transform()->localScale().x, scaled ? 1.1f : 1.0f, 1e-4)
            << static_cast<int>(type);
        EXPECT_NEAR(obstacle->transform()->localEulerAngles().y, 135, 0.01);
        Editor().ExitEditorMode();
        EXPECT_EQ(Game().Stage, nullptr);
        EXPECT_FALSE(Game().isEditor);
        Frames(2);
    }
}

TEST_F(StageEditing, AStageLeftInTheEditorIsWhatTheGameBuilds) {
    Open(StageType::Normal);
    auto* ball = BallNumbered(3)->gameObject();
    ball->transform()->SetPosition({-9.5f, 0, 2.25f});
    Editor().ChangeBallPosition(ball);
    // One step from the first pocket gives the top one, which the built stage has to show as its
    // StartBagReward.
    Editor().NextBagType();
    Editor().ExitEditorMode();
    Frames(2);
    // The game opens the stage by type and id, so the ball, pocket and obstacle found below come
    // from what the editor saved on the way out.
    ASSERT_TRUE(StartStage(StageType::Normal, 9001));
    ASSERT_NE(BallNumbered(3), nullptr);
    EXPECT_NEAR(BallNumbered(3)->transform()->position().x, -9.5f, 0.01);
    EXPECT_NEAR(BallNumbered(3)->transform()->position().z, 2.25f, 0.01);
    EXPECT_EQ(Game().Stage->StartBagReward, BagType::Top);
    EXPECT_EQ(Game().GetObstacleList().size(), 1u);
}

TEST_F(StageEditing, SelectionArithmetic) {
    // The slope is (-0.5 + 1) / 1.25 = 0.4. For the cue ball itself it would be 0 / 0, and the
    // text shows 0 instead.
    EXPECT_EQ(StageEditor::BallStatusText(3, {1.25f, 0, -0.5f}, {0, 0, -1}, false),
              "3-ID: X:1.25 | Y:-0.50 | A:0.4");
    EXPECT_EQ(StageEditor::BallStatusText(0, {0, 0, -1}, {0, 0, -1}, true), "0-ID: X:0.00 | Y:-1.00 | A:0");
    EXPECT_EQ(StageEditor::ObstacleStatusText({2, 0, -3.456f}), "     X:2.00 | Y:-3.46");

    // The stick's second axis moves along Z. The steps come in hundredths, not in proportion: 0.3
    // and 0.7 of 0.02 are 0.006 and 0.014, and both give 0.01.
    const std::pair<engine::Vector2, engine::Vector3> steps[] = {
        {{1, 0}, {0.02f, 0, 0}}, {{0.3f, -0.7f}, {0.01f, 0, -0.01f}}, {{-1, 1}, {-0.02f, 0, 0.02f}}};
    for (const auto& [v, step] : steps) {
        const auto got = StageEditor::JoystickStep(v);
        EXPECT_FLOAT_EQ(got.x, step.x);
        EXPECT_FLOAT_EQ(got.z, step.z);
    }

    // The box test needs no open stage, so a bare editor will do. The limits are 14.4 along X and
    // 7 along Z, edges included, the same on both sides of the middle.
    StageEditor editor;
    EXPECT_TRUE(editor.InBox({14.4f, 0, 0}));
    EXPECT_TRUE(editor.InBox({-14.4f, 0, 7}));
    EXPECT_FALSE(editor.InBox({14.41f, 0, 0}));
    EXPECT_FALSE(editor.InBox({0, 0, -7.01f}));
}

}  // namespace
