// The city stage window over the shipped world map (city 101 holds stages 1 to 10, city 201 stages
// 11 to 20; stages 1 and 2 ship one replay each): which stage it shows, its lock texts and cup, the
// replay rows playing behind it, stepping, and a stage started from it and won.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "hud/report/ReportWindow.h"
#include "map/config/LocalData_Map.h"
#include "stages/replay/VideoCtl.h"
#include "support/AssetOverlay.h"
#include "support/ScriptedMatch.h"
#include "towns/video/VideoWindow.h"
#include "ui/UIMgr.h"

namespace {

// Opens the city stage window in its different modes and checks what it shows while replays play
// on the match table behind it. Init picks the stage from the player's progress, whereas Appoint
// and Quit use the position kept in Window().index, so a test that needs a certain stage sets
// index before Open. The panel inside the window holds the stage shown, its replay rows and its
// cup. Replays use the same table and ball list as a real stage, so the tests also check who owns
// them after hiding, stepping and starting.
class VideoWindowTest : public test::ScriptedMatch {
  protected:
    static VideoWindow& Window() { return *VideoWindow::Current(); }
    static MinVideoSlot& Panel() { return *Window().minVideoSlot; }
    static std::shared_ptr<City> CityOf(int stage) {
        return LocalData_Map::Instance().GetStageFromCity(stage);
    }
    static void SetProgress(int progress) { UserDataMgr::PlayerData()->NormalStageProgress = progress; }

    // The window opened on a city in that mode, a frame later.
    void Open(std::shared_ptr<City> city, VideoWindowOperate operate) {
        Window().Show(std::move(city), operate);
        Frames(2);
    }
    void Close() {
        Window().Hide(false);
        Frames(2);
    }
    // A missing object counts as hidden. Only the object's own flag is read, so a child switched
    // on under a hidden parent still counts as shown.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
    static bool Shown(const engine::Ref<engine::ui::Text>& text) {
        return text && text->gameObject()->activeSelf();
    }
    // The text names the stage before the locked one: stage 20 asks for level 19.
    static std::string Locked(int stage) {
        return engine::text::Format(LocalText("Need to pass level {0}"), stage - 1);
    }
};

TEST_F(VideoWindowTest, TheWindowShowsTheNextStageToClearOrTheCitysLastLockedWhenAhead) {
    struct Case {
        int progress;
        int city;  // a stage of the city opened
        int shown;
        bool locked;
    };
    // Progress is the last stage cleared, so 4 shows stage 5. Progress 10 and 25 lie at or past
    // the end of their city and show its last stage, unlocked. Progress 3 has not reached stages
    // 11 to 20, so stage 20 is shown locked.
    for (const Case& c : {Case{4, 1, 5, false}, Case{0, 1, 1, false}, Case{10, 1, 10, false},
                          Case{25, 11, 20, false}, Case{3, 11, 20, true}}) {
        SCOPED_TRACE("progress " + std::to_string(c.progress) + ", stage " + std::to_string(c.shown));
        SetProgress(c.progress);
        Open(CityOf(c.city), VideoWindowOperate::Init);
        EXPECT_EQ(Panel().Stage(), c.shown);
        EXPECT_EQ(Panel().text_stage->text(), "Stage - " + std::to_string(c.shown));
        // Both cities hold ten stages in a row, so stage 5 gives index 4 and stage 20 gives index
        // 9. The arrows disappear at the two ends.
        const int index = (c.shown - 1) % 10;
        EXPECT_EQ(Window().index, index);
        EXPECT_EQ(Shown(Window().go_previous), index > 0);
        EXPECT_EQ(Shown(Window().go_next), index < 9);
        EXPECT_EQ(Shown(Window().go_btn_start), !c.locked);
        EXPECT_EQ(Shown(Window().text_lock), c.locked);
        EXPECT_EQ(Shown(Panel().text_unLock), c.locked);
        if (c.locked) {
            EXPECT_EQ(Window().text_lock->text(), "需通过第19关");
            EXPECT_EQ(Window().text_lock->text(), Locked(c.shown));
            EXPECT_EQ(Panel().text_unLock->text(), "需通过第19关");
        }
        // One page dot per stage of the city, the large one for the stage shown.
        ASSERT_EQ(Panel().pageContainer->childCount(), 10);
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(Panel().pageContainer->GetChild(i)->gameObject()->name(),
                      i == index ? "pagePrefab_max(Clone)" : "pagePrefab_min(Clone)");
        Close();
    }
    EXPECT_EQ(Count(GameEvent::Guide_OpenVideoWindow), 5);
    // For the tutorial: the country of the stage shown (city 201 lies in country 2).
    auto guide = std::find_if(Timeline().rbegin(), Timeline().rend(),
                              [](const Entry& e) { return e.event == GameEvent::Guide_OpenVideoWindow; });
    ASSERT_NE(guide, Timeline().rend());
    EXPECT_EQ(std::any_cast<int>(guide->payload), 2);
}

TEST_F(VideoWindowTest, AKeptPositionPastASmallerCitysEndShowsItsLastStage) {
    SetProgress(20);
    // Everything in the city is cleared, so Init leaves the position on its last stage, index 9.
    Open(CityOf(1), VideoWindowOperate::Init);
    EXPECT_EQ(Window().index, 9);
    Close();
    auto small = std::make_shared<City>();
    small->ID = 999;
    small->StageList = {1, 2, 3};
    // Index 9 does not exist in a list of three, so it has to be cut to 2 before the stage is
    // looked up.
    Open(small, VideoWindowOperate::Appoint);
    EXPECT_EQ(Window().index, 2);
    EXPECT_EQ(Panel().Stage(), 3);
    EXPECT_FALSE(Shown(Window().go_next));
    Close();
    // Quit keeps the position too.
    Window().index = 1;
    Open(small, VideoWindowOperate::Quit);
    EXPECT_EQ(Panel().Stage(), 2);
}

TEST_F(VideoWindowTest, AWonCupShowsOneOfFiveLooksInTurn) {
    SetProgress(20);
    UserDataMgr::PlayerData()->CupSet = {6, 10, 3};
    // The look is (stage - 1) % 5 + 1: stage 6 gives 1, stage 10 gives 5 and stage 3 gives 3.
    // Stage 7 is not in CupSet, so the ball stands in place of the cup.
    for (auto [stage, look] : {std::pair{6, 1}, std::pair{10, 5}, std::pair{3, 3}, std::pair{7, 0}}) {
        Window().index = stage - 1;
        Open(CityOf(1), VideoWindowOperate::Appoint);
        EXPECT_EQ(Shown(Panel().cup), look > 0) << stage;
        EXPECT_EQ(Shown(Panel().cup_ball), look == 0) << stage;
        if (look > 0) {
            EXPECT_EQ(Panel().cup->GetComponent<engine::Animator>()->GetInteger("combo"), look) << stage;
        }
        Close();
    }
}

TEST_F(VideoWindowTest, TheSelectedReplayPlaysBehindTheWindowUntilItHides) {
    test::AssetOverlay overlay;
    const std::string shot =
        R"({"PowValue":40,"PowDire":{"X":1.0,"Y":0.0,"Z":0.0},"Point":{"X":0.0,"Y":0.0},"BallList":[)"
        R"({"ID":0,"Number":0,"Point":{"X":-8.0,"Y":0.0,"Z":0.0},"Rotate":{"X":0.0,"Y":0.0,"Z":0.0},"IntoBag":false},)"
        R"({"ID":1,"Number":1,"Point":{"X":4.0,"Y":0.0,"Z":1.0},"Rotate":{"X":0.0,"Y":0.0,"Z":0.0},"IntoBag":false}]})";
    // Two replays of stage 3, the first with one shot and the second with two, so the length of
    // BoutOperateList tells below which row is playing.
    overlay.Put("Json/VideoConfig/Normal/Video_3.json", R"([{"StageID":3,"BoutOperateList":[)" + shot +
                                                            R"(]},{"StageID":3,"BoutOperateList":[)" + shot +
                                                            "," + shot + "]}]");
    SetProgress(2);
    Open(CityOf(3), VideoWindowOperate::Init);
    ASSERT_EQ(Panel().Stage(), 3);
    ASSERT_EQ(Panel().videoTableSlotList.size(), 2u);
    EXPECT_EQ(Panel().videoTableSlotList[1]->text_name->text(), "Video 2");
    EXPECT_EQ(Panel().container->sizeDelta(), engine::Vector2(0, 170));
    EXPECT_TRUE(Shown(Panel().videoTableSlotList[0]->go_select));
    VideoCtl& player = *VideoCtl::Instance();
    EXPECT_TRUE(Shown(Window().videoCamera));
    EXPECT_EQ(player.videoPlayMode, VideoPlayMode::StagePanel);
    // One shot: opening the window selected and started the first row without a press.
    EXPECT_EQ(player.videoData->BoutOperateList.size(), 1u);
    EXPECT_TRUE(Game().VideoPlaying);
    // Waits for the strike, so that the next press interrupts a replay already under way.
    ASSERT_TRUE(WaitFor(GameEvent::Power, 10));

    // Another row stops the replay and plays its own; pressing the selected row again does nothing.
    Panel().videoTableSlotList[1]->OnBtn();
    EXPECT_EQ(Count(GameEvent::CloseVideo), 1);
    EXPECT_EQ(player.videoData->BoutOperateList.size(), 2u);
    EXPECT_FALSE(Shown(Panel().videoTableSlotList[0]->go_select));
    Panel().videoTableSlotList[1]->OnBtn();
    // One start for each row; the second press on the selected row added none.
    EXPECT_EQ(Count(GameEvent::PlayVideo), 2);

    // Stepping on: the curtain closes, the next stage plays (stage 4 ships no replay), it opens again.
    Window().OnBtn_Next();
    // The stage is swapped behind the closed curtain, so it is checked in three steps: closed
    // after a frame, the new stage after 0.3 s, open again after another 0.3 s.
    Frames(1);
    EXPECT_TRUE(Window().curtain->gameObject()->activeSelf());
    RunSeconds(0.3);
    EXPECT_EQ(Panel().Stage(), 4);
    EXPECT_TRUE(Panel().videoTableSlotList.empty());
    EXPECT_EQ(Tips().back(), LocalText("No video data"));
    EXPECT_EQ(player.videoPlayMode, VideoPlayMode::None);
    RunSeconds(0.3);
    EXPECT_FALSE(Window().curtain->gameObject()->activeSelf());
    // Back on stage 3, whose replays come from the overlay, playing resumes without a row being
    // pressed.
    Window().OnBtn_Previous();
    RunSeconds(0.6);
    EXPECT_EQ(player.videoPlayMode, VideoPlayMode::StagePanel);

    Close();
    EXPECT_EQ(player.videoPlayMode, VideoPlayMode::None);
    EXPECT_FALSE(Shown(Window().videoCamera));
    // Hiding must take the replay's table and balls away with it, not just stop the playback.
    EXPECT_FALSE(Game().TableCtl);
    EXPECT_TRUE(Game().AllBallCtlList.empty());
    EXPECT_FALSE(Game().VideoPlaying);
}

TEST_F(VideoWindowTest, AStageStartedFromThePanelHidesTheWindowAndItComesBackAfterTheWin) {
    PutStages(StageType::Normal, {MakeStage(2, StageType::Normal, {{0, -8, 0}, {1, 4, 2}})});
    SetProgress(0);
    // With no progress Init would show stage 1. Setting the position and opening with Appoint
    // brings up stage 2 while it is still locked.
    Window().index = 1;
    Open(CityOf(1), VideoWindowOperate::Appoint);
    const int energy = UserDataMgr::GetPhy();
    Window().OnBtn_Start();
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), engine::text::Format(LocalText("Need to pass the level {0} first"), 1));
    // The refused start loads nothing: the table belongs to the replay of stage 2, which goes on
    // playing.
    EXPECT_EQ(Game().Stage->StageID, 2) << "only the replay's table stands";
    EXPECT_TRUE(Game().VideoPlaying);

    SetProgress(1);
    Close();
    // Quit keeps index 1, so stage 2 is shown again, now playable because stage 1 counts as
    // passed.
    Open(CityOf(1), VideoWindowOperate::Quit);
    RunSeconds(3);
    ASSERT_TRUE(Tips().empty()) << "a tip would cover the button";
    // Counted before the tap, so that loads from earlier in the test cannot end the wait below.
    const int loads = Count(GameEvent::StageLoadComplete);
    Tap(Window().go_btn_start.Get());
    ASSERT_TRUE(RunUntil([&] { return Count(GameEvent::StageLoadComplete) > loads; }, 3));
    EXPECT_FALSE(Window().gameObject()->activeSelf());
    EXPECT_FALSE(Game().VideoPlaying);
    ASSERT_TRUE(Game().Stage);
    EXPECT_EQ(Game().Stage->StageID, 2);
    ASSERT_EQ(Game().AllBallCtlList.size(), 2u) << "the stage's own balls, not the replay's";
    EXPECT_EQ(UserDataMgr::GetPhy(), energy) << "no energy is spent here";

    ASSERT_TRUE(ClearTheTable());
    auto* report = dynamic_cast<ReportWindow*>(UIMgr::Instance()->ReportWindow.Get());
    ASSERT_TRUE(RunUntil([report] { return report->gameObject()->activeSelf(); }, 3));
    RunSeconds(1.5);
    Tap(report->btn_Confirm->gameObject());
    Frames(2);
    EXPECT_TRUE(Window().gameObject()->activeSelf()) << "the player is not left without a view";
    // The window returns to the stage just won, with its replay playing again.
    EXPECT_EQ(Panel().Stage(), 2);
    EXPECT_EQ(VideoCtl::Instance()->videoPlayMode, VideoPlayMode::StagePanel);
    EXPECT_TRUE(Game().VideoPlaying);
}

}  // namespace
