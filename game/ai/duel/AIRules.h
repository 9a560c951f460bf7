#pragma once
// The eight-ball rules of an AI duel, apart from the table: how the break and every later shot are
// judged, how the open table is decided, when a side has cleared its group, and the star tasks.
// AIFrame gathers the facts of a shot and applies the verdicts.
#include <optional>
#include <string>
#include <vector>

#include "match/config/AIPKStage.h"
#include "match/config/TurnAIHitStage.h"
#include "stages/config/Ball.h"

namespace AIRules {

// What one shot did, gathered from the contact and pocket events.
struct ShotFacts {
    // The type of the first ball the cue ball touched; none when it touched no ball.
    std::optional<BallType> firstContact;
    // Numbers of the object balls potted (the black included), in pocketing order.
    std::vector<int> potted;
    bool cueBallPotted = false;

    bool BlackPotted() const;
};

// The break, judged by the first matching condition.
enum class BreakResult {
    // The cue ball touched nothing: it goes back to its spot and the AI kicks off.
    NoContact,
    // The cue ball fell: the table is racked again and the AI kicks off.
    CueBallPotted,
    // Nothing fell: the AI breaks.
    Dry,
    // The black fell: the table is racked again and the AI kicks off.
    BlackPotted,
    // Object balls fell: the table stays open and the player stays at it.
    Potted,
};
BreakResult JudgeBreak(const ShotFacts& shot);
// The AI's turn after a break that passes the table (None when the player keeps it).
TurnAIHitStage BreakTurnKind(BreakResult result);

// The duel as it stood before the shot; the cleared flags are those computed after the shot before.
struct DuelState {
    bool playerShoots = true;
    AIPKStage playerSelect = AIPKStage::None;
    bool isPlayerFinish = false;
    bool isAIFinish = false;
};

struct ShotVerdict {
    // The row of the turn table that decided (1 to 9).
    int row = 0;
    bool shooterContinues = false;
    // The turn passes with the cue ball in hand for the other side.
    bool freeBall = false;
    bool gameOver = false;
    bool playerWins = false;
    // Row 7: the groups chosen by the first potted ball.
    AIPKStage chosen = AIPKStage::None;
};
ShotVerdict JudgeShot(const ShotFacts& shot, const DuelState& state);

// The groups chosen by the first ball potted on an open table.
AIPKStage SelectedDecor(bool playerShot, int firstPottedNumber);

// Whether the group of that kind holds the ball type.
bool InGroup(AIPKStage group, BallType type);
// The AI's group: the other one (None while the table is open).
AIPKStage Opponent(AIPKStage group);

// One ball as the cleared test sees it.
struct BallOnTable {
    int number = 0;
    bool potted = false;
};
struct Cleared {
    bool player = false;
    bool ai = false;
};
// None while the groups are open. A side has cleared its group when no ball of it is left unpotted;
// balls are told apart by number, whatever their order in the stage.
std::optional<Cleared> GroupsCleared(AIPKStage playerSelect, const std::vector<BallOnTable>& balls);

// A star task, "code,num" or "code" (num -1). An unreadable text gives code 0, never met (logged).
struct StarTask {
    int code = 0;
    int num = -1;
};
StarTask ParseTask(const std::string& text);

// What the player did over the duel.
struct DuelStats {
    int playerInNum = 0;
    int playerMaxLinkNum = 0;
    bool isPlayerMainBallInBag = false;
    bool playerWon = false;
};
// 1 pots, 2 shots in a row, 3 the cue ball never fell, 4 the win; any other code is never met.
bool TaskMet(const StarTask& task, const DuelStats& stats);

}  // namespace AIRules
