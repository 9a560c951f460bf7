// The stage solver: its search finds a winning shot list on a copy of the match, and that list,
// played again on the match the copy was made from, wins the stage shot for shot.
#include <gtest/gtest.h>

#include "ShotPlay.h"
#include "StageSolver.h"
#include "engine/core/Random.h"
#include "stages/config/Obstacle.h"
#include "support/HeadlessMatch.h"

namespace {

using solver::ShotOutcome;
using solver::SolverShot;

// Sets up real matches without a display and lets the solver search them, then checks its answers
// by playing. The solver reaches a match only through Access, tries shots in copies and reports a
// list, so the match held by the test stays at its starting position and can replay that list. The
// random generator is seeded before each stage starts, which keeps the starting conditions
// repeatable. Where order matters, a search with one copy at a time serves as the reference for
// parallel ones.
class StageSolverTest : public test::HeadlessMatch {
  protected:
    // The callbacks look up the match and slider when called, so the same kind of access works
    // after a new stage has been started. They capture this and must not outlive the fixture.
    solver::MatchAccess Access() {
        return {[this] { return &Game(); }, [this] { return Slider(); }, [this] { Frame(); }};
    }

    // A small candidate set, so that the sanitised build searches in seconds.
    static solver::SolverOptions Options() {
        solver::SolverOptions options;
        options.candidates.sweepDirections = 8;
        options.candidates.powers = {55, 80};
        options.candidates.hitPoints = {{0, 0}};
        // Copied after the candidates are filled in, so the widened set is the same small one and
        // adds no further search time.
        options.widened = options.candidates;
        options.maxShots = 6;
        options.parallel = 4;
        return options;
    }
};

TEST_F(StageSolverTest, ItsWinningListsWinThreeStageTypesWhenPlayedAgain) {
    struct Case {
        StageType type;
        int id;
        std::vector<FixtureBall> balls;
    };
    const Case cases[] = {
        {StageType::Normal, 9101, {{0, -8, 0}, {1, 4, 2}, {2, 6, -3}}},
        {StageType::NormalThreeStar, 9102, {{0, -6, 1}, {1, 5, -2}}},
        {StageType::RewardStage, 9103, {{0, -9, -2}, {1, -2, 3}, {2, 8, 1}}},
    };
    for (const Case& stage : cases) {
        SCOPED_TRACE(StageTypeName(stage.type));
        PutStages(stage.type, {MakeStage(stage.id, stage.type, stage.balls)});
        engine::Random::InitState(7);
        ASSERT_TRUE(StartStage(stage.type, stage.id));
        // The search runs in a child, so none of its shots moves a ball in this match; the replay
        // below depends on that.
        const solver::StageReport report = solver::SolveInChild(Access(), Options());
        ASSERT_TRUE(report.won) << report.skipped;
        EXPECT_EQ(report.mismatches, 0);
        // Each shot in the list was chosen from at least one simulated candidate, so there cannot
        // be fewer simulations than shots.
        EXPECT_GE(report.simulated, static_cast<long>(report.shots.size()));

        ShotOutcome last;
        for (const SolverShot& shot : report.shots) {
            // Checked before each shot, so a win earlier than the last shot fails the test. An
            // empty list would leave last without a win and fail after the loop.
            ASSERT_FALSE(last.won) << "the list goes on after its win";
            last = solver::PlayShot(Game(), *Slider(), shot, [this] { Frame(); });
        }
        EXPECT_TRUE(last.won);
        EXPECT_TRUE(Game().GameResult && Game().GameResult->Complete);
    }
}

TEST_F(StageSolverTest, CopiesAreJudgedInOrderAndAWinEndsTheSearchAtTheEndOfItsBatch) {
    PutStages(StageType::Normal, {MakeStage(9105, StageType::Normal, {{0, -8, 0}, {1, 4, 2}})});
    engine::Random::InitState(7);
    ASSERT_TRUE(StartStage(StageType::Normal, 9105));
    const std::vector<SolverShot> all = solver::Candidates(Game(), Options().candidates);
    // The first win, as a search one copy at a time finds it, and three candidates after it.
    long simulated = 0;
    std::vector<ShotOutcome> reference;
    // One copy at a time stops right at the first win, so the win is the last entry of reference.
    solver::BestCandidate(Access(), all, 1, simulated, &reference);
    ASSERT_TRUE(!reference.empty() && reference.back().won);
    const size_t win = reference.size() - 1;
    // At most three candidates are kept after the win; min guards against a list that ends sooner.
    const std::vector<SolverShot> list(all.begin(), all.begin() + std::min(all.size(), win + 4));
    // The reference search stopped at the win, so the candidates after it are played one by one to
    // learn their outcomes.
    for (size_t i = reference.size(); i < list.size(); ++i) {
        std::vector<ShotOutcome> one;
        solver::BestCandidate(Access(), {list[i]}, 1, simulated, &one);
        ASSERT_EQ(one.size(), 1u);
        reference.push_back(one[0]);
    }

    const solver::CorePool twoCores(2);
    struct Case {
        int parallel;
        const solver::CorePool* cores;
    };
    // The last case asks for four copies with a pool of two cores. Neither the pool nor the number
    // of copies may alter what is judged or chosen.
    for (const Case c : {Case{1, nullptr}, Case{3, nullptr}, Case{2, &twoCores}, Case{4, &twoCores}}) {
        SCOPED_TRACE(c.parallel);
        std::vector<ShotOutcome> each;
        long played = 0;
        const auto best = solver::BestCandidate(Access(), list, c.parallel, played, &each, c.cores);
        const size_t batch = static_cast<size_t>(c.parallel);
        // Rounds up to the end of the batch holding the win. With the win at index 4 and batches
        // of 3, (4 / 3 + 1) * 3 = 6, so six candidates are judged; the list size caps the last
        // batch.
        const size_t judged = std::min(list.size(), (win / batch + 1) * batch);
        ASSERT_EQ(each.size(), judged);
        EXPECT_EQ(played, static_cast<long>(judged));
        size_t expected = 0;
        for (size_t i = 0; i < judged; ++i) {
            EXPECT_EQ(each[i].tableHash, reference[i].tableHash) << i;
            EXPECT_EQ(each[i].won, reference[i].won) << i;
            // The comparison runs over the whole batch and not just up to the first win. Only a
            // strictly better outcome replaces the choice, so the earliest of equals is kept.
            if (solver::Better(reference[i], reference[expected])) expected = i;
        }
        ASSERT_TRUE(best);
        EXPECT_EQ(best->second.tableHash, reference[expected].tableHash);
    }
}

TEST_F(StageSolverTest, AKingOfRingShotCountsItsHitAndIsLostWhenTooFewBallsAreLeft) {
    // A full hit with no spin sends ball 1 into the near middle pocket and leaves the cue ball about
    // where it met the ball; two more balls stand far away.
    struct Case {
        float ringZ;
        int progress;
        bool lost;
    };
    // The cue ball travels from z 1.5 towards ball 1 at z -4.5. A ring at -3.5 lies on that way,
    // one at 4.0 lies behind the start.
    for (const Case c : {Case{-3.5f, 1, false}, Case{4.0f, 0, true}}) {
        SCOPED_TRACE(c.ringZ);
        auto stage = MakeStage(9104, StageType::Ring, {{0, 0, 1.5f}, {1, 0, -4.5f}, {2, 10, 5}, {3, -10, 5}});
        auto ring = std::make_shared<Obstacle>();
        ring->ID = 1;
        ring->Type = static_cast<ObstacleType>(5);
        ring->Z = c.ringZ;
        stage->ObstacleList = ::Stage::ObstacleRecords{ring};
        PutStages(StageType::Ring, {stage});
        engine::Random::InitState(7);
        ASSERT_TRUE(StartStage(StageType::Ring, 9104));
        ASSERT_TRUE(solver::CountsProgress(Game()));

        const ShotOutcome outcome =
            solver::PlayShot(Game(), *Slider(), {{0, 0, -1}, 40, {0, 0}}, [this] { Frame(); });
        // The ball is potted in both cases, so the pot alone cannot account for the difference in
        // progress.
        EXPECT_EQ(outcome.pots, 1);
        // With one hit scored, the two balls left can still bring the total to three. With none
        // scored they reach only two, and the stage is lost.
        EXPECT_EQ(outcome.progress, c.progress);
        EXPECT_EQ(solver::Progress(Game()), c.progress);
        // Two balls cannot give the three hits a stage without one still wants.
        EXPECT_EQ(outcome.lost, c.lost);
        EXPECT_FALSE(outcome.won);
    }
}

TEST(SolverShotTest, OutcomesRankAWinThenProgressThenPotsThenNoFoulThenTheLeave) {
    auto outcome = [](bool won, bool lost, int pots, bool foul, float leave, int progress = 0) {
        ShotOutcome o;
        o.won = won, o.lost = lost, o.pots = pots, o.foul = foul, o.leave = leave, o.progress = progress;
        return o;
    };
    struct Case {
        ShotOutcome better, worse;
    };
    // Each better outcome is ahead in one rank and level or behind in the lower ones. In the third
    // row progress 2 beats 1 despite a foul and one pot against three, so a lower rank can never
    // make up for a higher one.
    const Case cases[] = {
        {outcome(true, false, 0, true, 0), outcome(false, false, 3, false, 5)},
        {outcome(false, false, 0, true, 0), outcome(false, true, 3, false, 5)},
        {outcome(false, false, 1, true, 0, 2), outcome(false, false, 3, false, 5, 1)},
        {outcome(false, false, 2, true, 0), outcome(false, false, 1, false, 5)},
        {outcome(false, false, 1, false, 0), outcome(false, false, 1, true, 5)},
        {outcome(false, false, 1, false, 2), outcome(false, false, 1, false, 1)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(solver::Better(c.better, c.worse));
        EXPECT_FALSE(solver::Better(c.worse, c.better));
    }
    EXPECT_FALSE(solver::Better(cases[0].better, cases[0].better)) << "equals keep the earlier";
}

TEST(SolverShotTest, AShotReadsBackExactlyFromItsText) {
    // The long fractions would lose digits in a short decimal form. The comparisons below are
    // exact, because a slightly different shot could play out differently.
    const SolverShot shot{engine::Vector3(0.123456789f, 0, -0.987654321f).normalized(), 55.5f, {0.1f, -0.3f}};
    SolverShot read;
    ASSERT_TRUE(solver::ParseShot(solver::ShotText(shot), read));
    EXPECT_EQ(read.direction.x, shot.direction.x);
    EXPECT_EQ(read.direction.z, shot.direction.z);
    EXPECT_EQ(read.power, shot.power);
    EXPECT_EQ(read.hitPoint.x, shot.hitPoint.x);
    EXPECT_EQ(read.hitPoint.y, shot.hitPoint.y);
    // Text that is not a complete shot must be reported by the return value.
    EXPECT_FALSE(solver::ParseShot("(1, 0) power", read));
}

}  // namespace
