// Starting, restarting and leaving a stage through the match controller: the hand-over behind the
// loading panel and its schedule, the lives of each stage type, refused starts, and the timed calls
// of a start that a clear drops.
#include <gtest/gtest.h>

#include <vector>

#include "data/UserDataMgr.h"
#include "data/config/LocalData_User.h"
#include "stages/config/LocalData_Stage.h"
#include "support/HeadlessMatch.h"
#include "support/LogCapture.h"
#include "table/BagCtl.h"
#include "ui/UIMgr.h"

namespace {

using test::HeadlessMatch;

// Stands in the match panel's place under the UI root and records when it is shown.
class PanelProbe : public PanelBase {
  public:
    // The time is the engine clock at the moment of the call, not the time since a start;
    // PanelShows() turns it into that.
    struct Call {
        double time;
        bool isFade;
    };
    // The probe neither waits for the fade nor runs the callback it is handed, so what follows in
    // a test comes from the controller's own schedule.
    void Show(bool isFade, float fadeTime, std::function<void()> call) override {
        shows.push_back({engine::Time::timeAsDouble(), isFade});
    }
    void Hide(bool isFade, float fadeTime, std::function<void()> call) override { ++hides; }
    std::vector<Call> shows;
    int hides = 0;
};

class MatchStartTest : public HeadlessMatch {
  protected:
    // Each ball is given as number, x and z, so the cue ball 0 lies at x = -8. The probe goes in
    // before a test makes its first start, so the panel calls of that start already land in it.
    MatchStartTest() {
        PutStages(StageType::Normal,
                  {MakeStage(9001, StageType::Normal, {{0, -8, 0}, {1, 4, 2}, {2, 6, -3}})});
        panel = engine::GameObject::Create("GamePanelProbe")->AddComponent<PanelProbe>();
        UIMgr::Instance()->GamePanel = panel;
    }
    // Panel calls after the start, in seconds since the start.
    std::vector<PanelProbe::Call> PanelShows() const {
        // The list in the probe is not emptied by a start. Times are measured from the latest
        // Start(), so calls of an earlier start in the same test would come out negative.
        std::vector<PanelProbe::Call> calls;
        for (PanelProbe::Call call : panel->shows)
            calls.push_back({call.time - startedAt, call.isFade});
        return calls;
    }
    bool Start(StageType type, int id, const std::string& node = "30",
               GameCtl::ResultCallback onResult = nullptr, std::any args = {}, int reporterType = 0) {
        // Read before StartStage(), so that time which passes inside the call counts towards the
        // measured schedule.
        startedAt = engine::Time::timeAsDouble();
        return StartStage(type, id, node, std::move(onResult), std::move(args), reporterType);
    }

    // The directions the cue was turned to (SetPowerDire) since the last start.
    std::vector<engine::Vector3> Aims() const {
        // The cast is by value: a SetPowerDire payload of another type throws std::bad_any_cast
        // and fails the test instead of being skipped.
        std::vector<engine::Vector3> aims;
        for (const Entry& e : Timeline())
            if (e.event == GameEvent::SetPowerDire) aims.push_back(std::any_cast<engine::Vector3>(e.payload));
        return aims;
    }

    PanelProbe* panel = nullptr;
    double startedAt = 0;
};

// A timed call can run only on a frame, so it comes up to one frame after it is due. With frames
// of 1/60 s, a call due at 0.18 s runs at 11/60 = 0.1833 s. The extra microsecond absorbs rounding
// in the summed clock.
constexpr double kOneFrame = 1.0 / 60 + 1e-6;

TEST_F(MatchStartTest, TheStartHandsOverFromTheLoadingPanelOnSchedule) {
    ASSERT_TRUE(Start(StageType::Normal, 9001));
    RunSeconds(3);

    auto built = TimeOf(GameEvent::StageLoadComplete);
    ASSERT_TRUE(built);
    EXPECT_GE(*built, 0.18);
    EXPECT_LT(*built, 0.18 + kOneFrame);
    // The opening aim: no row and stage 9001, so straight up the table and then at ball 1.
    auto aim = TimeOf(GameEvent::SetPowerDire);
    ASSERT_TRUE(aim);
    // Measured from the build and not from the start, because the build itself may already be up
    // to a frame late and the two delays would add up.
    EXPECT_GE(*aim, *built + 0.05);
    EXPECT_LT(*aim, *built + 0.05 + kOneFrame);
    auto ready = TimeOf(GameEvent::AIStageLoadOK);
    ASSERT_TRUE(ready);
    EXPECT_GE(*ready, 2.5);
    EXPECT_LT(*ready, 2.5 + kOneFrame);
    EXPECT_EQ(Count(GameEvent::AIStageLoadOK), 1);

    // Shown at once with the table, then faded in again at 2 s.
    auto shows = PanelShows();
    ASSERT_EQ(shows.size(), 2u);
    // Both times are taken in the same frame, where the clock stands still. The tolerance covers
    // only the rounding of the subtraction.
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
    // The cast gives null when the start made a record of another class, so the assertion has to
    // come before the fields are read.
    auto* result = dynamic_cast<NormalGameResult*>(game.GameResult.get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->StageID, 9001);
    EXPECT_EQ(result->StageType, StageType::Normal);
    EXPECT_FALSE(result->Complete);
}

// Only the expected vector is flattened and normalized. The actual one is compared as it is, so it
// must already be level and of unit length. For ball 2 seen from the cue ball, (7, 0, -4) has
// length 8.06 and becomes (0.868, 0, -0.496).
void ExpectDirection(const engine::Vector3& actual, const engine::Vector3& expected,
                     const std::string& what) {
    const engine::Vector3 e = engine::Vector3(expected.x, 0, expected.z).normalized();
    EXPECT_NEAR(actual.x, e.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, 0, 1e-6) << what;
    EXPECT_NEAR(actual.z, e.z, 1e-4) << what;
}

TEST_F(MatchStartTest, TheOpeningAim) {
    // Cue ball, ball 2 and ball 1 apart from each other; ball 1 close to the right top pocket.
    const engine::Vector3 cue(-5, 0, 0), ball1(10, 0, 5), ball2(2, 0, -4);
    // Both stages hold the same layout, so a different aim can come only from the stage number or
    // the node.
    PutStages(
        StageType::Normal,
        {MakeStage(9001, StageType::Normal,
                   {{0, cue.x, cue.z}, {2, ball2.x, ball2.z}, {1, ball1.x, ball1.z}}),
         MakeStage(1, StageType::Normal, {{0, cue.x, cue.z}, {2, ball2.x, ball2.z}, {1, ball1.x, ball1.z}})});
    // The dictionary belongs to a singleton. It is emptied so that just the three rows below can
    // steer an aim.
    auto& rows = LocalData_Stage::Instance().aimBallConfigDict;
    rows.clear();
    for (auto [node, target] : {std::pair{40, 2}, {41, 0}, {42, 7}}) {
        auto row = std::make_shared<AimBallConfig>();
        // The row is looked up by node, so the node number goes into StageID here as well as into
        // the key.
        row->StageID = node;
        row->TargetBallID = target;
        rows.try_emplace(node, row);
    }
    // Half a second covers both delays: 0.18 s to the build and 0.05 s to the aim, plus up to a
    // frame each, end before 0.27 s. EXPECT is used because a gtest ASSERT cannot stand in a
    // function that returns a value.
    auto aimsOfStart = [&](int stageID, const std::string& node) {
        EXPECT_TRUE(Start(StageType::Normal, stageID, node));
        RunSeconds(0.5);
        return Aims();
    };

    // No node: the cue keeps its direction, and the match counts as node "1" from then on.
    EXPECT_TRUE(aimsOfStart(9001, "").empty());
    EXPECT_EQ(Game()._nodeID, "1");

    // A row of the node aims at its ball.
    auto aims = aimsOfStart(9001, "40");
    // One aim means that a usable row replaces the default pair of aims, rather than adding a
    // third to it.
    ASSERT_EQ(aims.size(), 1u);
    ExpectDirection(aims[0], ball2 - cue, "row 40 aims at ball 2");

    // A row naming the cue ball or a ball not on the table: up the table, then at the lowest ball.
    for (const char* node : {"41", "42"}) {
        aims = aimsOfStart(9001, node);
        ASSERT_EQ(aims.size(), 2u) << node;
        ExpectDirection(aims[0], {0, 0, 1}, node);
        // From the cue ball to ball 1 is (15, 0, 5), which normalizes to about (0.949, 0, 0.316).
        // Ball 2 is nearer, so this also shows that the number decides and not the distance.
        ExpectDirection(aims[1], ball1 - cue, node);
    }

    // Stage 1 looks along the table and is not aimed further.
    aims = aimsOfStart(1, "30");
    ASSERT_EQ(aims.size(), 1u);
    ExpectDirection(aims[0], {1, 0, 0}, "stage 1");

    // Early nodes take the auto-aim: at the ghost ball that pots ball 1 into the right top pocket.
    test::LogCapture log;
    aims = aimsOfStart(9001, "5");
    ASSERT_EQ(aims.size(), 2u);
    const engine::Vector3 pocket = Game().TableCtl->GetBag(BagType::RightTop)->GetAutoAimPoint();
    // The ghost point lies one unit behind ball 1 on the line from the pocket through it. A cue
    // ball centred there pushes ball 1 along that line towards the pocket.
    const engine::Vector3 ghost = ball1 + (ball1 - pocket).normalized();
    ExpectDirection(aims[1], ghost - cue, "auto-aim");
    // Without this check a ghost direction almost equal to the centre direction could let a plain
    // centre aim pass. The log check after it rules out the message about aiming at the centre.
    EXPECT_GT(engine::Vector3::Angle(aims[1], ball1 - cue), 0.1f) << "not at the centre";
    EXPECT_FALSE(log.Contains("瞄准中心"));
}

TEST_F(MatchStartTest, LivesPerStageType) {
    struct Case {
        StageType type;
        int id;
        int lives;
    };
    // Special, Hero and AI stages give a single life and the other types here give five. The ids
    // refer to stages that the test does not put in itself.
    const std::vector<Case> cases = {
        {StageType::Normal, 1, 5},      {StageType::Constellation, 1, 5}, {StageType::NormalThreeStar, 2, 5},
        {StageType::RewardStage, 5, 5}, {StageType::Special, 1, 1},       {StageType::Hero, 1, 1},
        {StageType::AI, 1, 1},          {StageType::Ring, 1, 5},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Start(c.type, c.id)) << StageTypeName(c.type);
        EXPECT_EQ(PlayerHP(), c.lives) << StageTypeName(c.type);
        // Despite its name, Default_HP is not a constant: each start sets it to the lives of its
        // stage type, so it must be read after the start.
        EXPECT_EQ(LocalData_User::Default_HP, c.lives) << StageTypeName(c.type);
        EXPECT_EQ(Game().Stage->Type, c.type);
    }
    // A type without stage files of its own, started with its record in hand.
    auto hard = MakeStage(9002, StageType::Hard, {{0, -8, 0}, {1, 4, 2}});
    // Starting by type and id is refused for Hard, as the next test shows with id 1. Passing the
    // record itself avoids that lookup.
    ASSERT_TRUE(Game().StartGame(hard, nullptr, nullptr));
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 1));
    EXPECT_EQ(PlayerHP(), 5);
    EXPECT_EQ(Game().GameResult, nullptr) << "Hard has no result record";

    // The lives cap every later gain in the match.
    ASSERT_TRUE(Start(StageType::Special, 1));
    // One life plus three would be four, but the Special stage's limit of one holds.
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
    // The last field is a fragment of the log line expected for that refusal. It ties each case to
    // its own reason, since all of them return the same false.
    const std::vector<Case> cases = {
        {StageType::Normal, 9999, "there is no stage 9999"},
        {StageType::Normal, 9003, "no cue ball"},
        {StageType::Normal, 9004, "table 77, which has no row"},
        {StageType::Hard, 1, "there is no stage 1 of type Hard"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a message from the case before cannot satisfy the
        // check.
        test::LogCapture log;
        EXPECT_FALSE(Start(c.type, c.id)) << c.id;
        EXPECT_TRUE(log.Contains(c.why)) << c.id;
        // Three seconds run past the last timed call of a good start, at 2.5 s. A call left behind
        // by the refused start would have shown itself by then.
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
    // The same type with its condition file starts normally, directly after the refused attempt.
    EXPECT_TRUE(Start(StageType::Hero, 1));
}

TEST_F(MatchStartTest, ResetStageKeepsTheCallbackTheArgumentsAndTheNode) {
    std::vector<std::shared_ptr<GameResult>> results;
    ASSERT_TRUE(Start(
        StageType::Normal, 9001, "17", [&](const std::shared_ptr<GameResult>& r) { results.push_back(r); },
        std::string("boss"), 1));
    std::shared_ptr<GameResult> first = Game().GameResult;

    // The events are counted before another frame is run, so ResetStage() must raise both during
    // the call. Only the rebuild has to be waited for.
    Game().ResetStage(false);
    EXPECT_EQ(Count(GameEvent::Reset), 1);
    EXPECT_EQ(Count(GameEvent::ClearStage), 1);
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 1));
    GameCtl& game = Game();
    EXPECT_EQ(game._nodeID, "17");
    EXPECT_EQ(game._reporterType, 1);
    // The pointer form of any_cast gives null on a wrong type where the value form below would
    // throw, so it is checked first.
    ASSERT_TRUE(std::any_cast<std::string>(&game._args));
    EXPECT_EQ(std::any_cast<std::string>(game._args), "boss");
    ASSERT_TRUE(game.GameResult);
    // Holding the old record in first keeps its memory in use. The new record therefore cannot get
    // the same address, and comparing the pointers is meaningful.
    EXPECT_NE(game.GameResult, first) << "a fresh result record";

    game.QuitGame();
    // A single result after both calls shows that the reset reported nothing and that quitting
    // did. The record is still there on arrival, so the callback must run before the clear drops
    // it.
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[0]->StageID, 9001);
    EXPECT_EQ(game.Stage, nullptr);
    EXPECT_EQ(panel->hides, 1);
}

TEST_F(MatchStartTest, LeavingWithinTwoSecondsDropsTheCallsOfThatStart) {
    ASSERT_TRUE(Start(StageType::Normal, 9001));
    // One second lies after the build and the first show at about 0.18 s, but before the fade at 2
    // s and AIStageLoadOK at 2.5 s. Those two are the calls that must be dropped.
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
    // A copy, because the controller's own list is filled with the new balls by the second start.
    // A reference tests false once its object is gone.
    std::vector<engine::Ref<BallCtlBase>> oldBalls = Game().AllBallCtlList;
    ASSERT_TRUE(Start(StageType::Normal, 1));
    EXPECT_EQ(Count(GameEvent::ClearStage), 1);
    EXPECT_EQ(Game().Stage->StageID, 1);
    // The balls are checked one frame later, which leaves room for destruction that is put off to
    // the end of the frame.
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
    // It begins with a record on purpose: finding null afterwards proves that the callback ran and
    // was handed null, and not that it was left uncalled.
    std::shared_ptr<GameResult> handed = std::make_shared<GameResult>();
    game.onResultEvent = [&](const std::shared_ptr<GameResult>& r) { handed = r; };
    game.GameResultCall();
    EXPECT_EQ(handed, nullptr) << "after a clear the callback receives no record";
}

}  // namespace
