// Shots through the real slider and strike, followed by the match controller from the strike to the
// next turn: turn records, faults and lives, wins and all-combo clears, the out-of-lives path, the
// constellation table file, three-star tasks and the delay before PowerEnd.
#include <gtest/gtest.h>

#include <vector>

#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "data/io/SaveHelper.h"
#include "engine/res/Resources.h"
#include "stages/config/LocalData_NormalStar.h"
#include "support/HeadlessMatch.h"
#include "support/LogCapture.h"
#include "table/cue/CueTemplates.h"
#include "table/cue/PowerSlotCtl.h"
#include "ui/UIMgr.h"

namespace {

using engine::Vector3;
using test::HeadlessMatch;

// Away from every ball, softly: nothing is potted.
const Vector3 kAway(-1, 0, 0);
// Strikes the cue ball with a chosen direction and power, lets the match run on, and checks what
// the controller has recorded once the balls rest. Shoot starts a shot, and PlayShot also waits
// for PowerEnd, after which turn records, lives, results and saved files can be read. The order
// and timing of a turn are read from the recorded event timeline. Window probes placed in UIMgr
// show which result screen was opened. Each test starts its stage before it shoots.
constexpr float kSoft = 20;
// This is the power of the potting shots; the soft shots use less than half of it.
constexpr float kPot = 45;
// A little draw keeps the cue ball from following the object ball into the pocket.
const engine::Vector2 kDraw(0, -0.4f);

// Stands in a window's place under the UI root and counts its showings.
class WindowProbe : public WindowBase {
  public:
    // The arguments are ignored and the callback is not run, so anything that waits for it does
    // not go on while a probe is in place.
    void Show(bool, float, std::function<void()>) override { ++shows; }
    int shows = 0;
};

// The fixture keeps plain pointers to the three probes and does not delete them; they live on
// their own game objects.
class MatchShotTest : public HeadlessMatch {
  protected:
    MatchShotTest() {
        // 9001: one object ball on the pocket line; 9002: that one and one far away.
        PutStages(
            StageType::Normal,
            {MakeStage(9001, StageType::Normal,
                       {{0, kPotCueSpot.x, kPotCueSpot.z}, {1, kPotBall.x, kPotBall.z}}),
             MakeStage(9002, StageType::Normal,
                       {{0, kPotCueSpot.x, kPotCueSpot.z}, {1, kPotBall.x, kPotBall.z}, {2, -10, -5}})});
        // The probes replace the windows before a stage starts, so the showing at the end of a
        // match is counted here.
        UIMgr* ui = UIMgr::Instance();
        report = Probe("ReportWindow");
        starReport = Probe("NormalStarReportWindow");
        outOfLives = Probe("HPNotEnoughWindow");
        ui->ReportWindow = report;
        ui->normalStarReportWindow = starReport;
        ui->HPNotEnoughWindow = outOfLives;
    }
    static WindowProbe* Probe(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<WindowProbe>();
    }
    // The payloads of the StageWin events so far.
    std::vector<bool> Wins() const {
        std::vector<bool> wins;
        // Each payload must hold a bool, as any_cast throws on another type. The value tells
        // whether the stage was won without a break: true after a clean clear, false after an
        // earlier miss.
        for (const Entry& e : Timeline())
            if (e.event == GameEvent::StageWin) wins.push_back(std::any_cast<bool>(e.payload));
        return wins;
    }
    // One shot to its end: PowerEnd, and the next Start unless the table is cleared.
    bool PlayShot(const Vector3& direction, float power, const engine::Vector2& hitPoint = {}) {
        // The result is false if PowerEnd does not arrive within the waiting time, so callers
        // assert it before they read the turn.
        Shoot(direction, power, hitPoint);
        return WaitFor(GameEvent::PowerEnd);
    }

    WindowProbe* report = nullptr;
    WindowProbe* starReport = nullptr;
    WindowProbe* outOfLives = nullptr;
};

TEST_F(MatchShotTest, AMissedShotIsAFaultThatCostsALifeAndOpensTheNextTurn) {
    ASSERT_TRUE(StartStage(StageType::Normal, 9002));
    RunSeconds(0.5);
    test::LogCapture log;
    // Shoot is used without the wait, so that the state between strike and rest can be checked:
    // the turn exists already and the game is Active, not yet back in Operate.
    Shoot(kAway, kSoft);
    EXPECT_EQ(Count(GameEvent::Power), 1);
    EXPECT_EQ(Count(GameEvent::CreateBout), 1);
    EXPECT_EQ(Game().GameState, GameState::Active);
    ASSERT_TRUE(WaitFor(GameEvent::PowerEnd));

    GameCtl& game = Game();
    auto bout = game.GetBout();
    ASSERT_TRUE(bout);
    EXPECT_EQ(bout->boutID, 0);
    EXPECT_EQ(bout->FaultCount, 1);
    EXPECT_EQ(bout->Combo, 0);
    EXPECT_EQ(bout->IntoTargetBallCount, 0);
    // The record holds whole numbers; the powers used here are whole too, so the conversion loses
    // nothing.
    EXPECT_EQ(bout->BoutOperate->PowValue, static_cast<int>(kSoft));
    EXPECT_NEAR(bout->BoutOperate->PowDire.X(), -1, 1e-6);
    // The cue ball and both object balls are recorded, the cue ball at index 0.
    ASSERT_EQ(bout->BoutOperate->BallList.size(), 3u);
    EXPECT_NEAR(bout->BoutOperate->BallList[0]->Point.X(), kPotCueSpot.x, 1e-4)
        << "the table before the shot";
    // The miss takes one life, from 5 to 4; the second miss below takes it to 3.
    EXPECT_EQ(PlayerHP(), 4);
    EXPECT_EQ(Count(GameEvent::HitBallAnError), 1);
    EXPECT_EQ(Count(GameEvent::Start), 1);
    EXPECT_EQ(game.Round, 1);
    EXPECT_EQ(game.GameState, GameState::Operate);
    EXPECT_TRUE(log.Contains("n_levelconsume"));
    // The order of the end of a shot.
    auto stop = TimeOf(GameEvent::AllBallStop), error = TimeOf(GameEvent::HitBallAnError),
         end = TimeOf(GameEvent::PowerEnd), next = TimeOf(GameEvent::Start);
    // The times are optional values and must be present before they are read. The order is checked
    // with less-or-equal because several of these events can fall at the same time.
    ASSERT_TRUE(stop && error && end && next);
    EXPECT_LE(*stop, *error);
    EXPECT_LE(*error, *end);
    EXPECT_LE(*end, *next);
    // The record holds the table as it now stands: the cue ball moved left.
    EXPECT_LT(game.MainBallCtl->Ball()->Point.X(), kPotCueSpot.x - 0.5f);

    // A second miss: the faults add up, the bout follows the first.
    ASSERT_TRUE(PlayShot(kAway, kSoft));
    // Turn numbers start at 0, so the second turn is 1. Its own fault adds to that of the first
    // turn, which makes the total 2.
    EXPECT_EQ(game.GetBout()->boutID, 1);
    EXPECT_EQ(game.GetFaultCount(), 2);
    EXPECT_EQ(PlayerHP(), 3);
    EXPECT_EQ(game.Round, 2);
}

TEST_F(MatchShotTest, TheTurnRecordReadsTheSliderNowUnderTheMatchPanel) {
    ASSERT_TRUE(StartStage(StageType::Normal, 9002));
    RunSeconds(0.5);
    // A first shot with the original slider gives the match the chance to hold on to it, which is
    // the case the swap below is meant to expose.
    ASSERT_TRUE(PlayShot(kAway, kSoft));
    ASSERT_EQ(Game().GetBout()->BoutOperate->PowValue, static_cast<int>(kSoft));

    // The panel's slider is moved out from under it (still alive) and another takes its place.
    UIMgr* ui = UIMgr::Instance();
    PowerSlotCtl* first = Slider();
    ASSERT_NE(first, nullptr);
    engine::Transform* frame = first->transform()->parent();
    // The old slider stays alive under the UI root, so code still holding it would not crash but
    // would read the wrong power.
    first->transform()->SetParent(ui->transform());
    auto source = engine::Resources::Load<engine::GameObject>(CueTemplatePaths::PowerSlot);
    ASSERT_TRUE(source);
    engine::Instantiate(source.get(), frame);
    // The helper must find the new slider, or the next shot would be made with the old one and
    // prove nothing.
    ASSERT_NE(Slider(), first);

    // It has to differ from kSoft: a record of 20 instead of 30 would show that the old slider was
    // read.
    constexpr float kOther = 30;
    ASSERT_TRUE(PlayShot(kAway, kOther));
    EXPECT_EQ(Game().GetBout()->BoutOperate->PowValue, static_cast<int>(kOther));
}

TEST_F(MatchShotTest, AShotThatPotsEveryBallIsAnAllComboWin) {
    // The stage has a single object ball, so one pot clears the table and the run is unbroken by
    // definition.
    ASSERT_TRUE(StartStage(StageType::Normal, 9001));
    RunSeconds(0.5);
    ASSERT_TRUE(PlayShot(kPotAim, kPot, kDraw));
    GameCtl& game = Game();
    EXPECT_EQ(Count(GameEvent::TargetBallIntoBag), 1);
    EXPECT_EQ(Count(GameEvent::Combo), 1);
    EXPECT_TRUE(game.IsWin());
    EXPECT_TRUE(game.IsAllCombo());
    EXPECT_EQ(Wins(), std::vector<bool>{true});
    // GameResult is held by its base type; the cast gives null if the match made another kind of
    // result.
    auto* result = dynamic_cast<NormalGameResult*>(game.GameResult.get());
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->Complete);
    EXPECT_TRUE(result->AllCombo);
    EXPECT_EQ(report->shows, 1);
    EXPECT_EQ(PlayerHP(), 5);
    EXPECT_EQ(game.MaxCombo, 1);
    EXPECT_EQ(Count(GameEvent::HitBallAnError), 0);
    EXPECT_EQ(Count(GameEvent::HollowBall), 1) << "potted without touching a cushion";
    // PlayShot returns at PowerEnd, so the clock runs a little longer to catch a turn that opens
    // late.
    RunSeconds(1);
    EXPECT_EQ(Count(GameEvent::Start), 0) << "a cleared table opens no turn";
}

TEST_F(MatchShotTest, APottedCueBallIsPutBackWithAFreeBallAndCostsALife) {
    // Object ball 1 is left out of this stage, so the cue ball sent along the potting line runs
    // into the pocket itself.
    PutStages(StageType::Normal,
              {MakeStage(9003, StageType::Normal, {{0, kPotCueSpot.x, kPotCueSpot.z}, {2, -10, -5}})});
    ASSERT_TRUE(StartStage(StageType::Normal, 9003));
    RunSeconds(0.5);
    ASSERT_TRUE(PlayShot(kPotAim, kPot));
    ASSERT_EQ(Count(GameEvent::MainBallIntoBag), 1);
    GameCtl& game = Game();
    EXPECT_FALSE(game.MainBallCtl->Ball()->IntoBag);
    // The ball is back on its reset spot, no longer marked as potted, and the player has a free
    // ball while the fault still costs one life.
    const Vector3 at = game.MainBallCtl->transform()->localPosition();
    EXPECT_NEAR(at.x, -7.45f, 1e-4);
    EXPECT_NEAR(at.z, 0, 1e-4);
    EXPECT_EQ(Count(GameEvent::PO_UseFreeBall), 1);
    EXPECT_EQ(Count(GameEvent::HitBallAnError), 1);
    EXPECT_EQ(PlayerHP(), 4);
    EXPECT_FALSE(game.mainBallIntoBag) << "cleared at PowerEnd";
    EXPECT_EQ(game.GameState, GameState::Operate);
    EXPECT_EQ(game.MainBallCtl->gameObject()->layer(), 13) << "the cue ball's layer between shots";
}

TEST_F(MatchShotTest, LosingTheLastLifeOpensTheOutOfLivesWindow) {
    ASSERT_TRUE(StartStage(StageType::Normal, 9002));
    // One life is left after the start and before the shot, so a single miss brings it to 0.
    UserDataMgr::SetHP(1);
    RunSeconds(0.5);
    // The capture has to begin before the shot, since the events of the lost level are logged
    // while it ends.
    test::LogCapture log;
    ASSERT_TRUE(PlayShot(kAway, kSoft));
    EXPECT_EQ(PlayerHP(), 0);
    EXPECT_EQ(outOfLives->shows, 1);
    EXPECT_EQ(Count(GameEvent::HitBallAnError), 1);
    EXPECT_TRUE(log.Contains("n_leveldeath"));
    EXPECT_TRUE(log.Contains("n_levelstar0"));
}

TEST_F(MatchShotTest, AConstellationStageWritesItsTableAfterEveryShot) {
    auto stage = MakeStage(9001, StageType::Constellation,
                           {{0, kPotCueSpot.x, kPotCueSpot.z}, {1, kPotBall.x, kPotBall.z}, {2, -10, -5}});
    // The stage object is started directly here and does not go through PutStages.
    ASSERT_TRUE(StartStage(stage));
    RunSeconds(0.5);
    // The file name carries the stage number between its two fixed parts, here 9001.
    const std::string file = "Constellation9001Stage.json";
    SaveHelper<Stage> saved;
    // No file may exist before the first shot, so what is loaded later was written by this match.
    EXPECT_FALSE(saved.isExist(file));

    ASSERT_TRUE(PlayShot(kPotAim, kPot, kDraw));
    auto first = saved.LoadFromJsonFile2(file);
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->BallList);
    // A potted ball stays in the saved list with its flag set, so the list keeps its size and each
    // index its ball.
    ASSERT_EQ(first->BallList->size(), 3u);
    EXPECT_EQ(first->Type, StageType::Constellation);
    EXPECT_FALSE((*first->BallList)[0]->IntoBag);
    EXPECT_TRUE((*first->BallList)[1]->IntoBag) << "the potted ball is marked";
    EXPECT_FALSE((*first->BallList)[2]->IntoBag);

    // The next turn must be open before the second shot can be played.
    ASSERT_EQ(Count(GameEvent::Start), 1);
    // The position is kept from the first file so that the second can be compared with it: the
    // soft shot goes left, so x must fall by more than 0.5.
    const float before = (*first->BallList)[0]->Point.X();
    ASSERT_TRUE(PlayShot(kAway, kSoft));
    auto second = saved.LoadFromJsonFile2(file);
    ASSERT_TRUE(second);
    EXPECT_LT((*second->BallList)[0]->Point.X(), before - 0.5f) << "the cue ball as it now stands";
    EXPECT_TRUE((*second->BallList)[1]->IntoBag);
}

TEST_F(MatchShotTest, ThreeStarTasksAreCountedAtTheWin) {
    PutStages(StageType::NormalThreeStar,
              {MakeStage(3, StageType::NormalThreeStar,
                         {{0, kPotCueSpot.x, kPotCueSpot.z}, {1, kPotBall.x, kPotBall.z}})});
    // The shared rows are replaced by three with the same tasks. Stage 3 is the one played, and
    // rows 1 and 2 come before it so that it is also third in the list.
    auto& rows = LocalData_NormalStar::Instance().NormalStarConfig;
    rows.clear();
    for (int i = 1; i <= 3; ++i) {
        auto row = std::make_shared<NormalStarConfig>();
        row->stageID = i;
        row->task1 = "1";
        row->task2 = "3";
        row->task3 = "2,3";
        rows.push_back(row);
    }
    struct Case {
        bool missFirst;
        int stars;
    };
    // A clean clear earns 3 stars, and a miss before the pot leaves 2. The better run goes first,
    // so that the weaker one could overwrite it if the best were not kept.
    for (Case c : {Case{false, 3}, Case{true, 2}}) {
        ASSERT_TRUE(StartStage(StageType::NormalThreeStar, 3));
        RunSeconds(0.5);
        if (c.missFirst) {
            // A miss that leaves the cue ball where it was.
            ASSERT_TRUE(PlayShot(kPotAim * -1, 1));
            ASSERT_EQ(Count(GameEvent::Start), 1);
            EXPECT_EQ(PlayerHP(), 4);
        }
        // The direction is taken from where the cue ball stands now, so the pot still works if the
        // earlier miss moved it slightly.
        ASSERT_TRUE(PlayShot(kPotBall - Game().MainBallCtl->transform()->position(), kPot, kDraw));
        ASSERT_TRUE(Game().IsWin()) << "missFirst " << c.missFirst;
        EXPECT_EQ(Game().normalStarNum, c.stars) << "missFirst " << c.missFirst;
        EXPECT_EQ(Game().normalStarList, (std::vector<std::string>{"1", "3", "2,3"}));
        // The probe lives through both runs, so its count adds up: 1 after the first win and 2
        // after the second.
        EXPECT_EQ(starReport->shows, c.missFirst ? 2 : 1);
        EXPECT_EQ(Wins().back(), !c.missFirst);
        // The finished table is cleared before the next round starts the same stage again.
        Game().ClearStage();
    }
    EXPECT_EQ(UserDataMgr::GetNormalStar(3), 3) << "the best count is kept";
}

TEST_F(MatchShotTest, APowerEndDelaySetAtTheRestPostponesPowerEnd) {
    // The handler is registered before the shot and sets the delay during AllBallStop, the last
    // moment before the wait for PowerEnd begins.
    EventMgr::Add(GameEvent::AllBallStop, {this, "delay"},
                  [](const std::any&) { GameCtl::Instance()->PowerEndDelay = 3; });
    ASSERT_TRUE(StartStage(StageType::Normal, 9002));
    RunSeconds(0.5);
    ASSERT_TRUE(PlayShot(kAway, kSoft));
    auto stop = TimeOf(GameEvent::AllBallStop), end = TimeOf(GameEvent::PowerEnd);
    ASSERT_TRUE(stop && end);
    // The gap must be at least 3 seconds and may exceed it by no more than one frame of 1/60
    // second, so it lies between 3 and about 3.017; the 1e-6 allows for rounding.
    EXPECT_GE(*end - *stop, 3.0 - 1e-6);
    EXPECT_LT(*end - *stop, 3.0 + 1.0 / 60 + 1e-6);
    EXPECT_EQ(Game().PowerEndDelay, 0) << "reset after PowerEnd";
}

}  // namespace
