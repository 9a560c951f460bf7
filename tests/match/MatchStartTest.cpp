// Starting, restarting and leaving a stage through the match controller: the hand-over behind the
// loading panel and its schedule, the lives of each stage type, refused starts, and the timed calls
// of a start that a clear drops.
#include <gtest/gtest.h>

#include <vector>

#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "support/HeadlessMatch.h"
#include "support/LogCapture.h"
#include "ui/UIMgr.h"

namespace {

using test::HeadlessMatch;

// Stands in the match panel's place under the UI root and records when it is shown.
class PanelProbe : public PanelBase {
  public:
    struct Call {
        double time;
        bool isFade;
    };
    void Show(bool isFade, float fadeTime, std::function<void()> call) override {
        shows.push_back({engine::Time::timeAsDouble(), isFade});
    }
    void Hide(bool isFade, float fadeTime, std::function<void()> call) override { ++hides; }
    std::vector<Call> shows;
    int hides = 0;
};

class MatchStartTest : public HeadlessMatch {
  protected:
    MatchStartTest() {
        PutStages(StageType::Normal,
                  {MakeStage(9001, StageType::Normal, {{0, -8, 0}, {1, 4, 2}, {2, 6, -3}})});
        panel = engine::GameObject::Create("GamePanelProbe")->AddComponent<PanelProbe>();
        UIMgr::Instance()->GamePanel = panel;
    }
    // Panel calls after the start, in seconds since the start.
    std::vector<PanelProbe::Call> PanelShows() const {
        std::vector<PanelProbe::Call> calls;
        for (PanelProbe::Call call : panel->shows)
            calls.push_back({call.time - startedAt, call.isFade});
        return calls;
    }
    bool Start(StageType type, int id, const std::string& node = "30",
               GameCtl::ResultCallback onResult = nullptr, std::any args = {}, int reporterType = 0) {
        startedAt = engine::Time::timeAsDouble();
        return StartStage(type, id, node, std::move(onResult), std::move(args), reporterType);
    }

    PanelProbe* panel = nullptr;
    double startedAt = 0;
};

constexpr double kOneFrame = 1.0 / 60 + 1e-6;

TEST_F(MatchStartTest, TheStartHandsOverFromTheLoadingPanelOnSchedule) {
    ASSERT_TRUE(Start(StageType::Normal, 9001));
    RunSeconds(3);

    auto built = TimeOf(GameEvent::StageLoadComplete);
    ASSERT_TRUE(built);
    EXPECT_GE(*built, 0.18);
    EXPECT_LT(*built, 0.18 + kOneFrame);
    auto ready = TimeOf(GameEvent::AIStageLoadOK);
    ASSERT_TRUE(ready);
    EXPECT_GE(*ready, 2.5);
    EXPECT_LT(*ready, 2.5 + kOneFrame);
    EXPECT_EQ(Count(GameEvent::AIStageLoadOK), 1);

    // Shown at once with the table, then faded in again at 2 s.
    auto shows = PanelShows();
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_NEAR(shows[0].time, *built, 1e-9);
    EXPECT_FALSE(shows[0].isFade);
    EXPECT_GE(shows[1].time, 2.0);
    EXPECT_LT(shows[1].time, 2.0 + kOneFrame);
    EXPECT_TRUE(shows[1].isFade);

    GameCtl& game = Game();
    EXPECT_EQ(game.GameState, GameState::Operate);
    ASSERT_TRUE(game.Stage);
    EXPECT_EQ(game.AllBallCtlList.size(), 3u);
    ASSERT_TRUE(game.MainBallCtl);
    EXPECT_EQ(game.MainBallCtl->Ball()->Number, 0);
    EXPECT_TRUE(game.TableCtl);
    auto* result = dynamic_cast<NormalGameResult*>(game.GameResult.get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->StageID, 9001);
    EXPECT_EQ(result->StageType, StageType::Normal);
    EXPECT_FALSE(result->Complete);
}

TEST_F(MatchStartTest, LivesPerStageType) {
    struct Case {
        StageType type;
        int id;
        int lives;
    };
    const std::vector<Case> cases = {
        {StageType::Normal, 1, 5},      {StageType::Constellation, 1, 5}, {StageType::NormalThreeStar, 2, 5},
        {StageType::RewardStage, 5, 5}, {StageType::Special, 1, 1},       {StageType::Hero, 1, 1},
        {StageType::AI, 1, 1},          {StageType::Ring, 1, 5},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Start(c.type, c.id)) << StageTypeName(c.type);
        EXPECT_EQ(PlayerHP(), c.lives) << StageTypeName(c.type);
        EXPECT_EQ(LocalData_User::Default_HP, c.lives) << StageTypeName(c.type);
        EXPECT_EQ(Game().Stage->Type, c.type);
    }
    // A type without stage files of its own, started with its record in hand.
    auto hard = MakeStage(9002, StageType::Hard, {{0, -8, 0}, {1, 4, 2}});
    ASSERT_TRUE(Game().StartGame(hard, nullptr, nullptr));
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 1));
    EXPECT_EQ(PlayerHP(), 5);
    EXPECT_EQ(Game().GameResult, nullptr) << "Hard has no result record";

    // The lives cap every later gain in the match.
    ASSERT_TRUE(Start(StageType::Special, 1));
    UserDataMgr::AddHP(3);
    EXPECT_EQ(PlayerHP(), 1);
}

TEST_F(MatchStartTest, AStartThatCannotBuildItsStageIsRefusedAndChangesNothing) {
    auto noCueBall = MakeStage(9003, StageType::Normal, {{1, 4, 2}});
    auto noTable = MakeStage(9004, StageType::Normal, {{0, -8, 0}, {1, 4, 2}});
    noTable->TableID = 77;
    PutStages(StageType::Normal, {noCueBall, noTable});
    struct Case {
        StageType type;
        int id;
        const char* why;
    };
    const std::vector<Case> cases = {
        {StageType::Normal, 9999, "there is no stage 9999"},
        {StageType::Normal, 9003, "no cue ball"},
        {StageType::Normal, 9004, "table 77, which has no row"},
        {StageType::Hard, 1, "there is no stage 1 of type Hard"},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        EXPECT_FALSE(Start(c.type, c.id)) << c.id;
        EXPECT_TRUE(log.Contains(c.why)) << c.id;
        RunSeconds(3);
        EXPECT_EQ(Game().Stage, nullptr);
        EXPECT_EQ(Game().GameResult, nullptr);
        EXPECT_EQ(Game().GameState, GameState::NotStarted);
        EXPECT_TRUE(Timeline().empty()) << "no event of a start for " << c.id;
        EXPECT_TRUE(panel->shows.empty());
        EXPECT_FALSE(UIMgr::Instance()->LoadingPanel->gameObject()->activeSelf());
    }
}

TEST_F(MatchStartTest, AHeroStageWithoutItsConditionFileIsRefused) {
    PutStages(StageType::Hero, {MakeStage(9005, StageType::Hero, {{0, -8, 0}, {1, 4, 2}})});
    test::LogCapture log;
    EXPECT_FALSE(Start(StageType::Hero, 9005));
    EXPECT_TRUE(log.Contains("has no hero condition file"));
    EXPECT_TRUE(Start(StageType::Hero, 1));
}

TEST_F(MatchStartTest, ResetStageKeepsTheCallbackTheArgumentsAndTheNode) {
    std::vector<std::shared_ptr<GameResult>> results;
    ASSERT_TRUE(Start(
        StageType::Normal, 9001, "17", [&](const std::shared_ptr<GameResult>& r) { results.push_back(r); },
        std::string("boss"), 1));
    std::shared_ptr<GameResult> first = Game().GameResult;

    Game().ResetStage(false);
    EXPECT_EQ(Count(GameEvent::Reset), 1);
    EXPECT_EQ(Count(GameEvent::ClearStage), 1);
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 1));
    GameCtl& game = Game();
    EXPECT_EQ(game._nodeID, "17");
    EXPECT_EQ(game._reporterType, 1);
    ASSERT_TRUE(std::any_cast<std::string>(&game._args));
    EXPECT_EQ(std::any_cast<std::string>(game._args), "boss");
    ASSERT_TRUE(game.GameResult);
    EXPECT_NE(game.GameResult, first) << "a fresh result record";

    game.QuitGame();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->StageID, 9001);
    EXPECT_EQ(game.Stage, nullptr);
    EXPECT_EQ(panel->hides, 1);
}

TEST_F(MatchStartTest, LeavingWithinTwoSecondsDropsTheCallsOfThatStart) {
    ASSERT_TRUE(Start(StageType::Normal, 9001));
    RunSeconds(1);
    Game().QuitGame();
    RunSeconds(3);
    ASSERT_EQ(panel->shows.size(), 1u) << "the match panel is not faded in again after the leave";
    EXPECT_EQ(Count(GameEvent::AIStageLoadOK), 0);
    EXPECT_EQ(Game().GameState, GameState::NotStarted);
    EXPECT_TRUE(Game().GetTableAllTargetBall().empty());
    EXPECT_EQ(Game().GameResult, nullptr);
}

TEST_F(MatchStartTest, AStartWhileAStageIsBuiltClearsItFirst) {
    ASSERT_TRUE(Start(StageType::Normal, 9001));
    std::vector<engine::Ref<BallCtlBase>> oldBalls = Game().AllBallCtlList;
    ASSERT_TRUE(Start(StageType::Normal, 1));
    EXPECT_EQ(Count(GameEvent::ClearStage), 1);
    EXPECT_EQ(Game().Stage->StageID, 1);
    Frame();
    for (const auto& ball : oldBalls)
        EXPECT_FALSE(ball) << "the old balls are gone";
    RunSeconds(3);
    EXPECT_EQ(Count(GameEvent::AIStageLoadOK), 1) << "only the second start's call";
}

TEST_F(MatchStartTest, ClearStageLeavesNothingOfTheMatch) {
    ASSERT_TRUE(Start(StageType::Normal, 9001));
    GameCtl& game = Game();
    game.ClearStage();
    EXPECT_EQ(Count(GameEvent::ClearStage), 1);
    EXPECT_EQ(game.Stage, nullptr);
    EXPECT_FALSE(game.MainBallCtl);
    EXPECT_TRUE(game.AllBallCtlList.empty());
    EXPECT_FALSE(game.TableCtl);
    EXPECT_TRUE(game.BoutList.empty());
    EXPECT_EQ(game.GameResult, nullptr);
    EXPECT_EQ(game._nodeID, "");
    EXPECT_EQ(game.Round, 0);
    std::shared_ptr<GameResult> handed = std::make_shared<GameResult>();
    game.onResultEvent = [&](const std::shared_ptr<GameResult>& r) { handed = r; };
    game.GameResultCall();
    EXPECT_EQ(handed, nullptr) << "after a clear the callback receives no record";
}

}  // namespace
