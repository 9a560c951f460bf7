#pragma once
// The rules by which the match controller judges a shot, apart from the scene: the bank-shot cushions
// of each pocket, the naming of trick shots, the combo and clear tests and the three-star task codes.
#include <optional>
#include <string>

#include "core/GameEvent.h"
#include "match/config/AIPKStage.h"
#include "stages/config/BagType.h"
#include "stages/config/Ball.h"
#include "stages/config/StageType.h"

namespace TurnRules {

// Whether a cushion segment (the table's EdgeType number) makes a pot into this pocket a bank shot.
bool IsBankCushion(BagType bag, int edgeType);

// What the contact lists tell of one pot of an object ball (not in duels).
struct PotFacts {
    // The potted ball's place in the cue ball's list of touched balls and cushions, or none.
    std::optional<size_t> indexInCueBallContacts;
    // The entry just before it in that list is a cushion.
    bool cushionBeforeInCueBallContacts = false;
    // The potted ball's contacts with cushions that make a bank shot into its pocket.
    int bankCushionContacts = 0;
    // The potted ball's cushion contacts of any kind.
    int cushionContacts = 0;
    // Some ball touched the potted ball, and the cue ball is not among them.
    bool touchedByBallsButNotTheCueBall = false;
    // Object balls this shot has potted so far, this one included.
    int potsThisShot = 0;
};

// The trick-shot event of a pot (BarbBall, TurnOverBall, RelayBall, ManyBall, HollowBall), or None.
GameEvent ClassifyPot(const PotFacts& facts);

// The last run of pots counts as an all-combo clear: at least as long as the object balls of the stage
// (ballCount - 1) and as the number of shots played.
bool IsAllCombo(bool isAllComboSpecial, int lastCombo, int ballCount, int boutCount);

// Whether a three-star task code is met: "1" a cleared table, "3" an all-combo clear, "x,N" at least N
// lives left. Codes of another form are not met and are logged.
bool NormalStarTaskMet(const std::string& code, bool isWin, bool isAllCombo, int livesLeft);

// How one pot in the player's turn of a duel counts towards the combo.
enum class DuelPot {
    // The shot struck the other group first: nothing of this turn counts.
    FoulTurn,
    Counts,
    DoesNotCount,
};

DuelPot JudgeDuelPot(AIPKStage group, bool groupFinished, BallType potted,
                     std::optional<BallType> firstStruck);

}  // namespace TurnRules
