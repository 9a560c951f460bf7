// The AI player: the table geometry and the shot kinds on crafted layouts of the duel's table, the
// level cascade and the turn timing through the real cue and slider, and whole seeded duels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "DuelFixture.h"
#include "ai/player/AIBallCounter.h"
#include "ai/player/AILevels.h"
#include "ai/player/AIMgr.h"
#include "ai/player/AllAIBallCounter.h"
#include "script/LuaTools.h"
#include "table/cue/CueCtl.h"
#include "table/cue/CueStats.h"

namespace {

using aitest::DuelTest;
using engine::Vector3;

class AIPlayerTest : public DuelTest {
  protected:
    AllAIBallCounter& Search() { return AllAIBallCounter::Instance(); }

    // Only the listed balls on the table (the others out of play, below it), the cue ball at cue;
    // the AI plays at the listed balls in the order given, but for those marked potted, which only
    // stand in the way.
    void Layout(const Vector3& cue, const std::vector<FixtureBall>& balls) {
        for (const FixtureBall& spot : kTable) {
            if (spot.number == 0) continue;
            BallCtlBase* ball = BallNumbered(spot.number);
            ball->gameObject()->SetLayer(TableLayers::Default);
            ball->SetPos(WholeDefine::Point3(Vector3(spot.x, -20, spot.z)));
        }
        std::vector<engine::Ref<BallCtlBase>> candidates;
        for (const FixtureBall& spot : balls) {
            BallCtlBase* ball = BallNumbered(spot.number);
            ball->gameObject()->SetLayer(TableLayers::Ball);
            ball->SetPos(WholeDefine::Point3(Vector3(spot.x, 0, spot.z)));
            if (!spot.potted) candidates.emplace_back(ball);
        }
        BallNumbered(0)->SetPos(WholeDefine::Point3(cue));
        Search().SetAllBallCtls(candidates);
    }

    // The first time the event was raised at or after from.
    std::optional<double> FirstAfter(GameEvent event, double from) const {
        for (const auto& entry : Timeline())
            if (entry.event == event && entry.time >= from) return entry.time;
        return std::nullopt;
    }

    Vector3 Hole(int k) { return Search().holePoses.at(k); }

    static Vector3 FlatDir(Vector3 v) {
        v.y = 0;
        return v.normalized();
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(AIGeometry, MirrorsAndTheForceTable) {
    AllAIBallCounter& s = AllAIBallCounter::Instance();
    const Vector3 origin = Vector3::zero;
    EXPECT_NEAR(AllAIBallCounter::Mirror(origin, s.kuTop, s.kuTopNormal).z, 14.36f, 1e-4f);
    EXPECT_NEAR(AllAIBallCounter::Mirror(origin, s.kuRight, s.kuRightNormal).x, 29.38f, 1e-4f);
    EXPECT_NEAR(AllAIBallCounter::Mirror(origin, s.kuBottom, s.kuBottomNormal).z, -14.36f, 1e-4f);
    EXPECT_NEAR(AllAIBallCounter::Mirror(origin, s.kuLeft, s.kuLeftNormal).x, -29.38f, 1e-4f);
    EXPECT_EQ(AllAIBallCounter::Mirror({1, 0, 2}, s.kuTop, s.kuTopNormal).x, 1);
    const std::vector<std::pair<float, float>> forces = {{0, 20},  {4.99f, 20},  {5, 30},  {14.99f, 30},
                                                         {15, 40}, {19.99f, 40}, {20, 50}, {29.99f, 50},
                                                         {30, 60}, {100, 60}};
    for (const auto& [distance, force] : forces)
        EXPECT_EQ(AllAIBallCounter::GetForceByDistance(distance), force) << distance;
    EXPECT_TRUE(AIBallCounter::DirectCutAccepted(0.5f));
    EXPECT_TRUE(AIBallCounter::DirectCutAccepted(-0.5f));
    EXPECT_FALSE(AIBallCounter::DirectCutAccepted(0.4999f));
    EXPECT_FALSE(AIBallCounter::KickCutAccepted(0.5f));
    EXPECT_TRUE(AIBallCounter::KickCutAccepted(0.5001f));
}

TEST_F(AIPlayerTest, ReachabilityAndTheDirectPot) {
    StartDuel(1);
    AILevel1().InitRange();
    Search().InitCounters();
    // Touching the cue ball: the rays have no length, the ball is reachable.
    Layout({0, 0, 0}, {{1, 1, 0}});
    Search().InitCounters();
    EXPECT_TRUE(Search().counters[0].IsCliskAble({0, 0, 0}));
    // A wall of three balls across the way.
    Layout({-6, 0, 0}, {{1, 0, 0}, {2, -3, 0}, {3, -3, 1.1f}, {9, -3, -1.1f}});
    Search().InitCounters();
    EXPECT_FALSE(Search().counters[0].IsCliskAble({-6, 0, 0}));
    EXPECT_TRUE(Search().counters[1].IsCliskAble({-6, 0, 0}));

    // A ball in front of the right top pocket: the direct pot aims at its direct point.
    const Vector3 cue(6, 0, 2), ball(12, 0, 5);
    Layout(cue, {{1, ball.x, ball.z}});
    bool found;
    Vector3 dir;
    float force;
    Search().GetMinDirectDir(found, dir, force);
    ASSERT_TRUE(found);
    const Vector3 d = FlatDir(ball - Hole(2));
    const Vector3 contact = ball + d;
    ExpectNear(dir, FlatDir(contact - cue));
    const float cost = Vector3::Distance(cue, contact) + Vector3::Distance(ball, Hole(2));
    EXPECT_EQ(force, AllAIBallCounter::GetForceByDistance(cost));
    // A ball on the cue ball's way to the direct point: another pocket or none.
    const Vector3 blocker = (cue + contact) * 0.5f;
    Layout(cue, {{1, ball.x, ball.z}, {9, blocker.x, blocker.z, true}});
    Search().GetMinDirectDir(found, dir, force);
    if (found) {
        EXPECT_LT(Vector3::Dot(dir, FlatDir(contact - cue)), 0.999f);
    }
}

TEST_F(AIPlayerTest, TheFreeSpotIsTwoFromTheBallOnTheLineToACornerPocket) {
    StartDuel(1);
    // A ball at the centre is as far from every corner: the first pocket's line wins.
    Layout({-7.5f, 0, 0}, {{1, 0, 0}});
    bool found;
    Vector3 spot, dir;
    float force;
    Search().GetMinFreeBall(found, spot, dir, force);
    ASSERT_TRUE(found);
    EXPECT_NEAR(Vector3::Distance(spot, {0, 0, 0}), 2.0f, 1e-4f);
    ExpectNear(dir, FlatDir(Hole(0)));
    EXPECT_EQ(force, AllAIBallCounter::GetForceByDistance(Vector3::Distance({0, 0, 0}, Hole(0))));
    // A ball within 1 of that spot: the next pocket's line.
    Layout({-7.5f, 0, 0}, {{1, 0, 0}, {9, spot.x + 0.9f, spot.z, true}});
    Search().GetMinFreeBall(found, spot, dir, force);
    ASSERT_TRUE(found);
    ExpectNear(dir, FlatDir(Hole(2)));
    // Never toward a middle pocket, even from right below one.
    Layout({-7.5f, 0, 0}, {{1, 0, 5}});
    Search().GetMinFreeBall(found, spot, dir, force);
    ASSERT_TRUE(found);
    EXPECT_LT(Vector3::Dot(dir, FlatDir(Hole(1) - Vector3(0, 0, 5))), 0.99f);
}

TEST_F(AIPlayerTest, TheBreakNeedsSixBallsOnTheirSpots) {
    StartDuel(1);
    bool found;
    Vector3 dir;
    float force;
    // Every object ball a candidate, all six still where they started.
    std::vector<engine::Ref<BallCtlBase>> candidates;
    for (const FixtureBall& spot : kTable)
        if (spot.number != 0) candidates.emplace_back(BallNumbered(spot.number));
    Search().SetAllBallCtls(candidates);
    Search().BreakShot(found, dir, force);
    ASSERT_TRUE(found);
    EXPECT_EQ(force, 100);
    Vector3 sum = Vector3::zero;
    for (const FixtureBall& spot : kTable)
        if (spot.number != 0) sum += Vector3(spot.x, 0, spot.z);
    ExpectNear(dir, FlatDir(sum / 6.0f - BallNumbered(0)->transform()->position()));
    // One of them exactly 1.0 away no longer counts: five are not enough.
    BallCtlBase* moved = BallNumbered(3);
    const Vector3 at = moved->transform()->position();
    moved->SetPos(WholeDefine::Point3(at + Vector3(1, 0, 0)));
    Search().BreakShot(found, dir, force);
    EXPECT_FALSE(found);
    moved->SetPos(WholeDefine::Point3(at + Vector3(0.99f, 0, 0)));
    Search().BreakShot(found, dir, force);
    EXPECT_TRUE(found);
}

TEST_F(AIPlayerTest, TheFinalDirectAimsAtTheCentreAndTheNearestBallTakesTheFirstOfEqualOnes) {
    StartDuel(1);
    // The centre line to ball 1 is grazed by ball 9; the line 0.4 beside it is clear.
    const Vector3 cue(-8, 0, 0);
    Layout(cue, {{1, 0, 0}, {9, -4, 0.9f, true}});
    Search().InitCounters();
    bool found;
    Vector3 dir;
    float force;
    Search().GetMinFinalDirectDir(found, dir, force);
    ASSERT_TRUE(found);
    ExpectNear(dir, {1, 0, 0});
    EXPECT_EQ(force, 45);
    // Two balls as near: the earlier candidate, whichever it is.
    Layout({0, 0, 0}, {{1, 0, 3}, {2, 0, -3}});
    Search().GetMinFinalDrive(found, dir, force);
    ASSERT_TRUE(found);
    ExpectNear(dir, {0, 0, 1});
    EXPECT_EQ(force, 20);
    Layout({0, 0, 0}, {{2, 0, -3}, {1, 0, 3}});
    Search().GetMinFinalDrive(found, dir, force);
    ExpectNear(dir, {0, 0, -1});
    // A ball boxed in by others is still the nearest.
    Layout({-8, 0, 0}, {{1, -5, 0}, {2, -6.1f, 0, true}, {3, -5, 1.1f, true}, {9, -5, -1.1f, true}});
    Search().GetMinFinalDrive(found, dir, force);
    ASSERT_TRUE(found);
    ExpectNear(dir, {1, 0, 0});
}

TEST_F(AIPlayerTest, BanksAndKicksAreFoundOffTheCushions) {
    StartDuel(1);
    AILevel1().InitRange();
    bool found;
    Vector3 dir, point;
    float force;
    // A ball off the top cushion, the cue ball below it: a bank into a bottom pocket.
    Layout({-2, 0, -3}, {{1, 0, 4}});
    Search().GetMinDirectDir(found, dir, force);
    Search().GetMinTurnTheBag(found, dir, force);
    EXPECT_TRUE(found);
    EXPECT_GT(dir.z, 0);
    // The straight way to the ball walled off: the cue ball goes off a cushion first.
    Layout({-8, 0, -4}, {{1, 2, -4}, {2, -5, -4, true}, {3, -5, -2.9f, true}, {9, -5, -5.1f, true}});
    Search().GetMinDirectDir(found, dir, force);
    Search().GetMinHookBall(found, dir, force, point);
    if (found) {
        EXPECT_GT(std::fabs(point.z), 6.0f) << point.x;
    }
    Search().GetMinGetFinalHookBall(found, dir, force);
    EXPECT_TRUE(found);
    EXPECT_GT(std::fabs(dir.z), 0.2f);
}

TEST_F(AIPlayerTest, ATurnDecidesAfterASecondAndStrikesAtThreeAndASecondMessageIsIgnored) {
    StartDuel(1, true);
    Shot(1, {});
    ASSERT_EQ(LastTurnKind(), TurnAIHitStage::MainBallCrashBallLose);
    const double start = *TimeOf(GameEvent::IsTurnAIHit);
    const int powers = Count(GameEvent::Power);
    RunSeconds(0.5);
    EventMgr::Tigger(GameEvent::IsTurnAIHit, TurnAIHitStage::None);
    ASSERT_TRUE(RunUntil([&] { return Count(GameEvent::Power) > powers; }, 5));
    const auto turning = FirstAfter(GameEvent::SetPowerDire, start + 0.5);
    const auto strike = FirstAfter(GameEvent::Power, start);
    ASSERT_TRUE(turning && strike);
    EXPECT_NEAR(*turning - start, 1.0, 0.05);
    EXPECT_NEAR(*strike - start, 3.0, 0.05);
    int ends = 0;
    for (const auto& entry : Timeline())
        if (entry.event == GameEvent::DragPowSlotEnd && entry.time >= start) ++ends;
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(Slider()->slider->value(), 0);
    // The message that came during the turn played nothing.
    RunSeconds(3);
    EXPECT_EQ(Count(GameEvent::Power), powers + 1);
}

TEST_F(AIPlayerTest, AFreeBallTurnPlacesTheCueBallAndStrikesAtFour) {
    StartDuel(1);
    Shot(1, {});
    Shot(std::nullopt, {});
    ASSERT_TRUE(Referee().isPlayerRound);
    Game().GetComponent<AIMgr>()->SetEnabled(true);
    Shot(std::nullopt, {});
    ASSERT_EQ(LastTurnKind(), TurnAIHitStage::AddFreeBall);
    const double start = *TimeOf(GameEvent::IsTurnAIHit, Count(GameEvent::IsTurnAIHit) - 1);
    const int powers = Count(GameEvent::Power);
    ASSERT_TRUE(RunUntil([&] { return Count(GameEvent::Power) > powers; }, 6));
    std::vector<std::pair<double, bool>> flags;
    for (const auto& entry : Timeline())
        if (entry.event == GameEvent::AIFreeBall && entry.time >= start)
            flags.emplace_back(entry.time - start, std::any_cast<bool>(entry.payload));
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_TRUE(flags[0].second);
    EXPECT_FALSE(flags[1].second);
    EXPECT_NEAR(flags[1].first - flags[0].first, 1.0, 0.05);
    EXPECT_NEAR(*FirstAfter(GameEvent::Power, start) - start, 4.0, 0.05);
    EXPECT_GT(Count(GameEvent::DragFreeBall), 0);
}

TEST_F(AIPlayerTest, TheOpponentsCueStrikesOnItsTurnsAndADuelLeftMidTurnGivesThePlayersBack) {
    LuaTools::Instance().SetEquipCue(1);
    StartDuel(1);
    CueCtl& cue = *Game().cueCtl;
    EXPECT_EQ(cue.cuePower, CueStats::Power(1));
    // A dry break hands the table over while the cue is hidden for the shot.
    Shot(1, {});
    ASSERT_FALSE(Referee().isPlayerRound);
    EXPECT_EQ(cue.aiCueID, 3);
    EXPECT_EQ(cue.cuePower, CueStats::Power(3));
    // Shown again for the AI's turn, it keeps the opponent's cue.
    cue.Hide();
    cue.Show();
    EXPECT_EQ(cue.cuePower, CueStats::Power(3));
    Game().ClearStage();
    EXPECT_EQ(cue.cuePower, CueStats::Power(1));
    cue.Show();
    EXPECT_EQ(cue.cuePower, CueStats::Power(1));
}

TEST_F(AIPlayerTest, AShotThatLeftTheTableAsItWasIsStruckHarderUntilFullPowerThenTheNextKindIsPlayed) {
    StartDuel(1);
    AILevel1 level;
    level.Init(6, Slider()->slider.Get());
    level.InitRange();
    level.SetBreakShot(false);
    const std::vector<FixtureBall> balls = {{1, 0, 0}, {9, -4, 0.9f, true}};
    for (int turn = 0; turn < 6; ++turn) {
        // The very table again, as if the last shot had stopped short of every ball.
        Layout({-8, 0, 0}, balls);
        for (const auto& ball : Game().AllBallCtlList) {
            ball->Ball()->IntoBag = false;
            ball->rgd->SetVelocity(Vector3::zero);
            ball->rgd->SetAngularVelocity(Vector3::zero);
        }
        BallNumbered(0)->gameObject()->SetLayer(TableLayers::Prepare);
        const int powers = Count(GameEvent::Power);
        level.AIDrive();
        ASSERT_TRUE(RunUntil([&] { return Count(GameEvent::Power) > powers; }, 5)) << turn;
    }
    ASSERT_EQ(level.shots.size(), 6u);
    // The first kind found, 20 harder at each try up to full power; then the next kind, from its own
    // force.
    const AILevelBase::Shot& first = level.shots[0];
    EXPECT_LT(first.force, 100);
    size_t tries = 1;
    for (; tries < level.shots.size() && level.shots[tries].kind == first.kind; ++tries) {
        ExpectNear(level.shots[tries].dir, first.dir);
        EXPECT_EQ(level.shots[tries].force, std::min(100.0f, level.shots[tries - 1].force + 20));
    }
    ASSERT_LT(tries, level.shots.size()) << "the same kind was played after full power";
    EXPECT_EQ(level.shots[tries - 1].force, 100);
    EXPECT_LT(level.shots[tries].force, 100);
}

// The shots the current level has decided on, as text.
std::vector<std::string> ShotLog() {
    std::vector<std::string> log;
    AIMgr* ai = AIMgr::Instance();
    if (!ai || !ai->currentAILevel) return log;
    for (const AILevelBase::Shot& shot : ai->currentAILevel->shots)
        log.push_back(shot.kind + " " + std::to_string(shot.dir.x) + "," + std::to_string(shot.dir.z) + " " +
                      std::to_string(shot.force));
    return log;
}

TEST_F(AIPlayerTest, TheLevelTwoAIBeatsAPlayerWhoAlwaysMissesTheSameWayForTheSameSeed) {
    LocalData_AI::Instance().AILevelConfig[0]->level = 2;
    // The player's weakest cue: the AI strikes with the opponent's cue of its row all the same.
    LuaTools::Instance().SetEquipCue(1);
    const float playerPower = CueStats::Power(1);
    const float aiPower = CueStats::Power(std::stoi(LocalData_AI::Instance().AILevelConfig[0]->CueID));
    ASSERT_LT(playerPower, aiPower);
    std::vector<std::vector<std::string>> logs;
    for (int duel = 0; duel < 2; ++duel) {
        SCOPED_TRACE(duel);
        StartDuel(1, true);
        AIMgr* ai = AIMgr::Instance();
        ASSERT_NE(ai, nullptr);
        ASSERT_EQ(ai->currentAILevel->GetCurrentAILevel(), 1);
        const size_t before = ai->currentAILevel->shots.size();
        int playerTurns = 0, aiStrikes = 0, wrongCue = 0;
        int powers = Count(GameEvent::Power);
        const bool over = RunUntil(
            [&] {
                if (Count(GameEvent::AIGameOver) > 0) return true;
                if (Count(GameEvent::Power) > powers) {
                    powers = Count(GameEvent::Power);
                    ++aiStrikes;
                    if (Game().cueCtl->cuePower != aiPower) ++wrongCue;
                }
                if (Game().GameState == GameState::Operate && Referee().isPlayerRound &&
                    !Referee().isGameOver) {
                    ++playerTurns;
                    if (Game().cueCtl->cuePower != playerPower) ++wrongCue;
                    Shot(std::nullopt, {});
                    powers = Count(GameEvent::Power);
                }
                return false;
            },
            600);
        ASSERT_TRUE(over) << "the duel hangs after " << playerTurns << " player turns";
        EXPECT_FALSE(Referee().isPlayerVectory);
        EXPECT_LE(playerTurns, 20);
        EXPECT_GT(aiStrikes, 0);
        EXPECT_EQ(wrongCue, 0) << "a strike with the other side's cue";
        EXPECT_EQ(Game().cueCtl->cuePower, playerPower) << "the player's cue is not back after the duel";
        std::vector<std::string> log = ShotLog();
        log.erase(log.begin(), log.begin() + static_cast<long>(before));
        logs.push_back(log);
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_FALSE(logs[0].empty());
}

}  // namespace
