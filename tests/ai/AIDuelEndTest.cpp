// Duels that must end: the memory of shots played from an unchanged table, the reach of a strike
// with a weak cue, and the shipped duel of the second AI row (its cue of power 45) played to its end
// by the level-2 AI against a player who always misses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/config/LocalData_AI.h"
#include "ai/duel/AIFrame.h"
#include "ai/player/AIMgr.h"
#include "ai/player/AIShotMemory.h"
#include "ai/player/AIStrikeReach.h"
#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "support/HeadlessMatch.h"
#include "table/cue/CueCtl.h"
#include "table/cue/CueStats.h"

namespace {

using engine::Vector3;
using Table = std::vector<AIShotMemory::BallState>;

TEST(AIShotMemory, ARepeatFromTheSameTableIsStruckHarderThenGivenUp) {
    const Table table = {{{-7.45f, 0, 0}}, {{11.68f, 0, 0.63f}}, {{3, -20, 0}, true}};
    const Vector3 dir(0.999f, 0, 0.033f);
    AIShotMemory memory;
    EXPECT_FALSE(memory.Exhausted(table, dir, 45));
    // 45 stops short: each further try from the very same table is 20 harder, up to full power.
    for (float expected : {45.0f, 65.0f, 85.0f, 100.0f}) {
        EXPECT_FALSE(memory.Exhausted(table, dir, 45)) << expected;
        EXPECT_EQ(memory.Play(table, dir, 45), expected);
    }
    EXPECT_TRUE(memory.Exhausted(table, dir, 45));
    // Another shot from that table is its own; a full-power shot is given up after one try.
    EXPECT_EQ(memory.Play(table, {0, 0, 1}, 45), 45);
    EXPECT_EQ(memory.Play(table, dir, 100), 100);
    EXPECT_TRUE(memory.Exhausted(table, dir, 100));

    // A ball moved by more than a thousandth, or one potted, is another table: everything is new.
    struct Case {
        const char* what;
        Table table;
        bool fresh;
    };
    const std::vector<Case> cases = {
        {"a ball moved by half a thousandth",
         {{{-7.45f, 0, 0}}, {{11.6805f, 0, 0.63f}}, {{3, -20, 0}, true}},
         false},
        {"a ball moved by a hundredth", {{{-7.45f, 0, 0}}, {{11.69f, 0, 0.63f}}, {{3, -20, 0}, true}}, true},
        {"a ball potted where it lay",
         {{{-7.45f, 0, 0}}, {{11.68f, 0, 0.63f}, true}, {{3, -20, 0}, true}},
         true},
        {"a ball fewer", {{{-7.45f, 0, 0}}, {{11.68f, 0, 0.63f}}}, true},
    };
    for (const Case& c : cases) {
        AIShotMemory tried;
        tried.Play(table, dir, 45);
        EXPECT_EQ(tried.Play(c.table, dir, 45), c.fresh ? 45 : 65) << c.what;
    }
    memory.Clear();
    EXPECT_EQ(memory.Play(table, dir, 45), 45);
}

class AIDuelEndTest : public test::HeadlessMatch {
  protected:
    // The shipped duel of the second row, as its pre-stage popup starts it, played at level 2.
    static constexpr int kRow = 2;

    void StartShippedDuel() {
        auto row = LocalData_AI::Instance().GetAILevelListConfig(kRow);
        ASSERT_TRUE(row);
        ASSERT_EQ(row->CueID, "3");
        LocalData_AI::Instance().GetAILevelListConfig(1)->level = 2;
        UserDataMgr::SetBOSSIcon(row->bossIcon);
        UserDataMgr::SetBOSSCue(row->CueID);
        UserDataMgr::SetAIStageUID(kRow);
        ASSERT_TRUE(StartStage(StageType::AI, row->stageID, std::to_string(kRow)));
        RunSeconds(3);
        ASSERT_TRUE(AIFrame::Instance());
        ASSERT_TRUE(AIMgr::Instance() && AIMgr::Instance()->currentAILevel);
    }

    // How far the cue ball rolls from a strike along +x with that cue power and slider percent.
    float Roll(float cuePower, float force) {
        PutStages(StageType::Normal, {MakeStage(9001, StageType::Normal, {{0, -13, 0}, {1, 13, 6}})});
        EXPECT_TRUE(StartStage(StageType::Normal, 9001));
        RunSeconds(3);
        CueCtl& cue = *Game().cueCtl;
        cue.cuePower = cuePower;
        cue.SetPowDire({1, 0, 0}, true);
        const Vector3 from = Game().MainBallCtl->transform()->position();
        cue.Power(Game().MainBallCtl->rgd.Get(), force, false);
        EventMgr::Tigger(GameEvent::Power);
        EXPECT_TRUE(WaitFor(GameEvent::AllBallStop, 20));
        const float rolled = Game().MainBallCtl->transform()->position().x - from.x;
        Game().ClearStage();
        return rolled;
    }
};

TEST_F(AIDuelEndTest, AStrikeRollsAsFarAsTheAIReckons) {
    struct Case {
        float cuePower, force;
    };
    // The cues of the second and fifth AI rows; every roll stays short of the far cushion.
    for (const Case& c : std::vector<Case>{{45, 30}, {45, 45}, {45, 55}, {72, 30}, {72, 45}}) {
        const float rolled = Roll(c.cuePower, c.force);
        const float reckoned = AIStrikeReach::Reach(c.force, c.cuePower);
        EXPECT_NEAR(rolled, reckoned, 0.1f * reckoned + 0.5f) << c.cuePower << " " << c.force;
    }
    // The force to carry a distance carries it, and a percent less does not.
    for (float distance : {2.0f, 10.0f, 19.1f}) {
        const float force = AIStrikeReach::ForceToReach(distance, 45);
        EXPECT_GE(AIStrikeReach::Reach(force, 45), distance);
        EXPECT_LT(AIStrikeReach::Reach(force - 1, 45), distance);
    }
    EXPECT_EQ(AIStrikeReach::ForceToReach(1000, 45), 100);
}

// What the AI decided, shot by shot, from the start of the current duel.
std::vector<std::string> ShotLog(size_t from) {
    std::vector<std::string> log;
    const AILevelBase& level = *AIMgr::Instance()->currentAILevel;
    for (size_t i = from; i < level.shots.size(); ++i) {
        const AILevelBase::Shot& shot = level.shots[i];
        log.push_back(shot.kind + " " + std::to_string(shot.dir.x) + "," + std::to_string(shot.dir.z) + " " +
                      std::to_string(shot.force));
    }
    return log;
}

TEST_F(AIDuelEndTest, TheLevelTwoAIWinsTheShippedDuelOfItsWeakCueAgainstAPlayerWhoAlwaysMisses) {
    const float aiPower = CueStats::Power(3);
    std::vector<std::vector<std::string>> logs;
    for (int duel = 0; duel < 2; ++duel) {
        SCOPED_TRACE(duel);
        AIMgr* ai = Game().GetComponent<AIMgr>();
        ASSERT_NE(ai, nullptr);
        ai->seed = 33;
        StartShippedDuel();
        AIFrame& referee = *AIFrame::Instance();
        ASSERT_EQ(ai->currentAILevel->GetCurrentAILevel(), 1);
        const size_t before = ai->currentAILevel->shots.size();
        int misses = 0, powers = Count(GameEvent::Power), wrongCue = 0;
        bool struck = false;
        const bool over = RunUntil(
            [&] {
                if (Count(GameEvent::AIGameOver) > 0) return true;
                if (Count(GameEvent::Power) > powers) {
                    powers = Count(GameEvent::Power);
                    if (!referee.isPlayerRound && Game().cueCtl->cuePower != aiPower) ++wrongCue;
                }
                // The player's turn: a strike that touches nothing, once per turn.
                const bool playerTurn = Game().GameState == GameState::Operate && referee.isPlayerRound;
                if (playerTurn && !struck) {
                    ++misses;
                    EventMgr::Tigger(GameEvent::Power);
                    powers = Count(GameEvent::Power);
                }
                struck = playerTurn;
                return false;
            },
            900);
        ASSERT_TRUE(over) << "no game over after " << misses << " misses of the player";
        EXPECT_FALSE(referee.isPlayerVectory);
        EXPECT_LE(misses, 40);
        EXPECT_EQ(wrongCue, 0) << "an AI strike with another cue than its row's";
        logs.push_back(ShotLog(before));
        Game().ClearStage();
        RunSeconds(1);
    }
    EXPECT_EQ(logs[0], logs[1]);
    EXPECT_GT(logs[0].size(), 5u);
}

}  // namespace
