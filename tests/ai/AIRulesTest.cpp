// The eight-ball rules of the duel apart from the table: the break, the nine rows of the turn table,
// the open table's choice, the cleared test and the star tasks.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ai/duel/AIRules.h"
#include "support/LogCapture.h"

namespace {

using AIRules::BreakResult;
using AIRules::ShotFacts;

// Builds the facts of one shot from plain values. An empty first contact means the cue ball
// touched nothing. The potted numbers keep the order in which the balls dropped, which matters on
// an open table, and a potted cue ball is told by its own flag instead of as number 0 in the list.
ShotFacts Shot(std::optional<BallType> first, std::vector<int> potted, bool cueBall = false) {
    ShotFacts shot;
    shot.firstContact = first;
    shot.potted = std::move(potted);
    shot.cueBallPotted = cueBall;
    return shot;
}

// Judges each break outcome, then maps it to the kind of the AI's turn. The first two cases meet
// several conditions at once, so they pin the order of the checks: with no contact, a potted black
// and a potted cue ball, the answer is still NoContact. In the last case the black is touched
// first and other balls drop, which is no foul on the break.
TEST(AIRules, EveryRowOfTheBreakTable) {
    struct Case {
        ShotFacts shot;
        BreakResult result;
        TurnAIHitStage kind;
    };
    const std::vector<Case> cases = {
        // No contact wins over everything else, then the cue ball, then a dry break, then the black.
        {Shot(std::nullopt, {8}, true), BreakResult::NoContact, TurnAIHitStage::MainBallNotCrashBall},
        {Shot(BallType::Pure, {8, 3}, true), BreakResult::CueBallPotted,
         TurnAIHitStage::MainBallNotCrashBall},
        {Shot(BallType::Pure, {}, false), BreakResult::Dry, TurnAIHitStage::MainBallCrashBallLose},
        {Shot(BallType::Flower, {3, 8}), BreakResult::BlackPotted, TurnAIHitStage::MainBallNotCrashBall},
        {Shot(BallType::Black, {3, 12}), BreakResult::Potted, TurnAIHitStage::None},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const BreakResult result = AIRules::JudgeBreak(cases[i].shot);
        // Result and kind are checked apart because three of the results share the kind
        // MainBallNotCrashBall, so the kind alone could not tell them apart.
        EXPECT_EQ(result, cases[i].result) << i;
        EXPECT_EQ(AIRules::BreakTurnKind(result), cases[i].kind) << i;
    }
}

// Runs the turn table with the player and the AI as shooter. The groups are given from the
// player's side, so with solids for the player, a Flower ball touched first is a foul when the
// player shoots and the AI's own ball when the AI shoots.
TEST(AIRules, EveryRowOfTheTurnTableForEitherShooter) {
    const AIPKStage solids = AIPKStage::PlayerSelectPure;
    struct Case {
        const char* what;
        ShotFacts shot;
        AIRules::DuelState state;
        // The row is compared as well as the outcome, since different rows can agree on everything
        // else: rows 3 and 4 both pass the turn with a free ball.
        int row;
        bool continues;
        bool freeBall;
        // The last two fields default to false, so cases that don't end the duel leave them out.
        bool gameOver = false;
        bool playerWins = false;
    };
    // DuelState: player shoots, player's group, player cleared, AI cleared.
    const std::vector<Case> cases = {
        {"no contact", Shot(std::nullopt, {3}), {true, solids, false, false}, 1, false, true},
        {"the player pots the black on a cleared group",
         Shot(BallType::Black, {8}),
         {true, solids, true, false},
         2,
         false,
         false,
         true,
         true},
        {"the player pots the black with the cue ball",
         Shot(BallType::Black, {8}, true),
         {true, solids, true, false},
         2,
         false,
         false,
         true,
         false},
        {"the player pots the black with the last own ball",
         Shot(BallType::Pure, {7, 8}),
         {true, solids, false, false},
         2,
         false,
         false,
         true,
         false},
        {"the AI pots the black early",
         Shot(BallType::Flower, {8}),
         {false, solids, false, false},
         2,
         false,
         false,
         true,
         true},
        {"the AI pots the black on its cleared group",
         Shot(BallType::Black, {8}),
         {false, solids, false, true},
         2,
         false,
         false,
         true,
         false},
        {"the black first before the group is cleared, own balls drop",
         Shot(BallType::Black, {2}),
         {true, solids, false, false},
         3,
         false,
         true},
        {"the black first on an open table",
         Shot(BallType::Black, {2}),
         {true, AIPKStage::None, false, false},
         3,
         false,
         true},
        {"the opponent's ball first",
         Shot(BallType::Flower, {2}),
         {true, solids, false, false},
         4,
         false,
         true},
        {"the AI hits the player's ball first",
         Shot(BallType::Pure, {12}),
         {false, solids, false, false},
         4,
         false,
         true},
        {"nothing potted", Shot(BallType::Pure, {}), {true, solids, false, false}, 5, false, false},
        {"nothing potted but the cue ball",
         Shot(BallType::Pure, {}, true),
         {true, solids, false, false},
         5,
         false,
         true},
        {"own ball and the cue ball",
         Shot(BallType::Pure, {2}, true),
         {true, solids, false, false},
         6,
         false,
         true},
        {"open table",
         Shot(BallType::Flower, {12, 2}),
         {true, AIPKStage::None, false, false},
         7,
         true,
         false},
        {"an own ball among others",
         Shot(BallType::Pure, {12, 2}),
         {true, solids, false, false},
         8,
         true,
         false},
        {"the AI pots its own ball",
         Shot(BallType::Flower, {12}),
         {false, solids, false, false},
         8,
         true,
         false},
        {"only the opponent's balls",
         Shot(BallType::Pure, {12, 13}),
         {true, solids, false, false},
         9,
         false,
         false},
        {"the cleared shooter hits the black and pots the opponent's ball",
         Shot(BallType::Black, {12}),
         {true, solids, true, false},
         9,
         false,
         false},
    };
    for (const Case& c : cases) {
        // The cleared flags describe the table before the shot. That is why potting 7 and 8
        // together loses: the solids were not yet cleared when the player struck.
        const AIRules::ShotVerdict verdict = AIRules::JudgeShot(c.shot, c.state);
        EXPECT_EQ(verdict.row, c.row) << c.what;
        EXPECT_EQ(verdict.shooterContinues, c.continues) << c.what;
        EXPECT_EQ(verdict.freeBall, c.freeBall) << c.what;
        EXPECT_EQ(verdict.gameOver, c.gameOver) << c.what;
        // The winner is compared only when the duel has ended, as playerWins carries no
        // expectation in the other cases.
        if (c.gameOver) {
            EXPECT_EQ(verdict.playerWins, c.playerWins) << c.what;
        }
    }
}

// SelectedDecor takes whether the player shot and the number of the ball, and returns the player's
// group whoever shot. When the AI pots 12 it takes the stripes, which leaves the player
// PlayerSelectPure.
TEST(AIRules, TheFirstBallPottedOnAnOpenTableDecidesTheGroups) {
    EXPECT_EQ(AIRules::SelectedDecor(true, 12), AIPKStage::PlayerSelectFlower);
    EXPECT_EQ(AIRules::SelectedDecor(true, 3), AIPKStage::PlayerSelectPure);
    EXPECT_EQ(AIRules::SelectedDecor(false, 12), AIPKStage::PlayerSelectPure);
    EXPECT_EQ(AIRules::SelectedDecor(false, 3), AIPKStage::PlayerSelectFlower);
    // Both groups drop: the first one decides.
    const auto verdict =
        AIRules::JudgeShot(Shot(BallType::Pure, {3, 12}), {true, AIPKStage::None, false, false});
    // 3 dropped before 12 on the player's shot, so the player gets the solids.
    EXPECT_EQ(verdict.chosen, AIPKStage::PlayerSelectPure);
}

// Only the balls on the list count, so a group can be cleared with fewer than seven balls. The cue
// ball and the black are still up here and belong to neither group.
TEST(AIRules, AGroupIsClearedByTheNumbersOfItsBallsWhateverTheirOrder) {
    // The shipped duel stages list the balls out of number order.
    std::vector<AIRules::BallOnTable> balls = {{0, false}, {9, true}, {1, true}, {8, false}, {15, false}};
    // On an open table nobody has a group, so the answer is empty instead of two false flags.
    EXPECT_FALSE(AIRules::GroupsCleared(AIPKStage::None, balls));
    auto cleared = AIRules::GroupsCleared(AIPKStage::PlayerSelectPure, balls);
    // Stops the test here if the answer is empty, because the next lines dereference it.
    ASSERT_TRUE(cleared);
    EXPECT_TRUE(cleared->player);
    // 9 is down but 15 still stands, so the AI's stripes are not cleared.
    EXPECT_FALSE(cleared->ai);
    // The last entry is 15. With it down, both stripes and the only solid, 1, are potted, so both
    // sides are cleared whichever group the player has.
    balls.back().potted = true;
    cleared = AIRules::GroupsCleared(AIPKStage::PlayerSelectFlower, balls);
    EXPECT_TRUE(cleared->player);
    EXPECT_TRUE(cleared->ai);
}

TEST(AIRules, StarTasksAreReadAndJudged) {
    EXPECT_EQ(AIRules::ParseTask("1,4").code, 1);
    EXPECT_EQ(AIRules::ParseTask("1,4").num, 4);
    EXPECT_EQ(AIRules::ParseTask("4").code, 4);
    // A task without a number gets -1.
    EXPECT_EQ(AIRules::ParseTask("4").num, -1);
    {
        test::LogCapture log;
        for (const char* bad : {"", "x", "1,y", "1,2,3"})
            EXPECT_EQ(AIRules::ParseTask(bad).code, 0) << bad;
        // Each of the four malformed texts gives code 0 and logs one error.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
    }
    // Four balls potted, a best run of two, the cue ball kept on the table and a win.
    AIRules::DuelStats stats{4, 2, false, true};
    EXPECT_TRUE(AIRules::TaskMet({1, 4}, stats));
    // Reaching the number is enough: four balls meet a task of 4 but miss one of 5. The best run
    // is judged the same way below.
    EXPECT_FALSE(AIRules::TaskMet({1, 5}, stats));
    EXPECT_TRUE(AIRules::TaskMet({2, 2}, stats));
    EXPECT_FALSE(AIRules::TaskMet({2, 3}, stats));
    EXPECT_TRUE(AIRules::TaskMet({3, -1}, stats));
    EXPECT_TRUE(AIRules::TaskMet({4, -1}, stats));
    // Code 5 is no known task, so even a won duel does not meet it.
    EXPECT_FALSE(AIRules::TaskMet({5, -1}, stats));
    // With the cue ball down and the duel lost, tasks 3 and 4, which take no number, turn from met
    // to not met.
    stats.isPlayerMainBallInBag = true;
    stats.playerWon = false;
    EXPECT_FALSE(AIRules::TaskMet({3, -1}, stats));
    EXPECT_FALSE(AIRules::TaskMet({4, -1}, stats));
}

}  // namespace
