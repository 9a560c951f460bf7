/*
 * Turns the facts of one shot into a verdict using plain values, without touching the table or
 * keeping any state between calls. JudgeShot works down an ordered list of conditions where the
 * first match decides, so moving a row changes the rules. It relies on Opponent and InGroup to
 * tell whose ball was touched, and on SelectedDecor to settle an open table. GroupsCleared
 * supplies the finish flags that the next JudgeShot reads, while ParseTask and TaskMet deal with
 * the star tasks separately.
 */
#include "ai/duel/AIRules.h"

#include <algorithm>

#include "core/TextParse.h"
#include "engine/core/Log.h"

namespace AIRules {

namespace {

BallType TypeOf(int number) {
    Ball ball;
    ball.Number = number;
    return ball.GetBallType();
}

ShotVerdict Pass(int row, bool freeBall) {
    ShotVerdict verdict;
    verdict.row = row;
    verdict.freeBall = freeBall;
    return verdict;
}

ShotVerdict Continue(int row) {
    ShotVerdict verdict;
    verdict.row = row;
    verdict.shooterContinues = true;
    return verdict;
}

}  // namespace

bool ShotFacts::BlackPotted() const {
    return std::find(potted.begin(), potted.end(), 8) != potted.end();
}

// The order settles mixed results: when the cue ball and the black both fall the answer is
// CueBallPotted, and a cue ball that falls without touching anything is NoContact.
BreakResult JudgeBreak(const ShotFacts& shot) {
    if (!shot.firstContact) return BreakResult::NoContact;
    if (shot.cueBallPotted) return BreakResult::CueBallPotted;
    if (shot.potted.empty()) return BreakResult::Dry;
    if (shot.BlackPotted()) return BreakResult::BlackPotted;
    return BreakResult::Potted;
}

TurnAIHitStage BreakTurnKind(BreakResult result) {
    switch (result) {
        case BreakResult::NoContact:
        case BreakResult::CueBallPotted:
        // These three share one kind because the AI kicks off after each of them.
        case BreakResult::BlackPotted:
            return TurnAIHitStage::MainBallNotCrashBall;
        case BreakResult::Dry:
            return TurnAIHitStage::MainBallCrashBallLose;
        case BreakResult::Potted:
            break;
    }
    return TurnAIHitStage::None;
}

// The black, and a group of None, belong to neither side, so both give false.
bool InGroup(AIPKStage group, BallType type) {
    return (group == AIPKStage::PlayerSelectPure && type == BallType::Pure) ||
           (group == AIPKStage::PlayerSelectFlower && type == BallType::Flower);
}

AIPKStage Opponent(AIPKStage group) {
    switch (group) {
        case AIPKStage::PlayerSelectPure:
            return AIPKStage::PlayerSelectFlower;
        case AIPKStage::PlayerSelectFlower:
            return AIPKStage::PlayerSelectPure;
        case AIPKStage::None:
            break;
    }
    return AIPKStage::None;
}

ShotVerdict JudgeShot(const ShotFacts& shot, const DuelState& state) {
    // The stored choice is the player's, so it is turned round when the AI shoots. On an open
    // table own and other are both None.
    const AIPKStage own = state.playerShoots ? state.playerSelect : Opponent(state.playerSelect);
    const AIPKStage other = Opponent(own);
    const bool ownCleared = state.playerShoots ? state.isPlayerFinish : state.isAIFinish;
    const bool open = state.playerSelect == AIPKStage::None;

    if (!shot.firstContact) return Pass(1, true);
    if (shot.BlackPotted()) {
        ShotVerdict verdict;
        verdict.row = 2;
        verdict.gameOver = true;
        const bool shooterWins = ownCleared && !shot.cueBallPotted;
        // The shooter wins with the black only if the group was cleared before this shot and the
        // cue ball stayed up. If the AI shoots (false) and fails that test (false), the two are
        // equal and playerWins is true.
        verdict.playerWins = state.playerShoots == shooterWins;
        return verdict;
    }
    // This also covers the open table: touching the black first is a foul until the shooter's
    // group is cleared.
    if (!ownCleared && *shot.firstContact == BallType::Black) return Pass(3, true);
    if (!open && InGroup(other, *shot.firstContact)) return Pass(4, true);
    if (shot.potted.empty()) return Pass(5, shot.cueBallPotted);
    if (shot.cueBallPotted) return Pass(6, true);
    if (open) {
        ShotVerdict verdict = Continue(7);
        // The black was dealt with in row 2, so the front of the list is a group ball here.
        verdict.chosen = SelectedDecor(state.playerShoots, shot.potted.front());
        return verdict;
    }
    // One ball of the shooter's own group is enough to go on, even if balls of the other side fell
    // too.
    if (std::any_of(shot.potted.begin(), shot.potted.end(),
                    [own](int number) { return InGroup(own, TypeOf(number)); }))
        return Continue(8);
    return Pass(9, false);
}

// The result is stated as the player's group whoever shot: a Flower potted first by the AI gives
// PlayerSelectPure.
AIPKStage SelectedDecor(bool playerShot, int firstPottedNumber) {
    const bool stripe = TypeOf(firstPottedNumber) == BallType::Flower;
    if (playerShot) return stripe ? AIPKStage::PlayerSelectFlower : AIPKStage::PlayerSelectPure;
    return stripe ? AIPKStage::PlayerSelectPure : AIPKStage::PlayerSelectFlower;
}

std::optional<Cleared> GroupsCleared(AIPKStage playerSelect, const std::vector<BallOnTable>& balls) {
    if (playerSelect == AIPKStage::None) return std::nullopt;
    // Both sides start as cleared and one unpotted ball of a group takes that back, so an empty
    // list counts as cleared for both. The black affects neither flag.
    Cleared cleared{true, true};
    const bool playerHasSolids = playerSelect == AIPKStage::PlayerSelectPure;
    for (const BallOnTable& ball : balls) {
        if (ball.potted) continue;
        const BallType type = TypeOf(ball.number);
        if (type == BallType::Pure) (playerHasSolids ? cleared.player : cleared.ai) = false;
        if (type == BallType::Flower) (playerHasSolids ? cleared.ai : cleared.player) = false;
    }
    return cleared;
}

StarTask ParseTask(const std::string& text) {
    const std::vector<std::string_view> parts = SplitText(text, ',');
    StarTask task;
    std::optional<int> code = parts.empty() ? std::nullopt : ParseInt32(parts[0]);
    std::optional<int> num = parts.size() > 1 ? ParseInt32(parts[1]) : std::optional<int>(-1);
    // "1,5" gives code 1 and num 5, and "3" gives code 3 and num -1. A third part or a piece that
    // is not a number rejects the whole text, leaving the default code 0.
    if (!code || !num || parts.size() > 2) {
        engine::Log::Errorf("AI star task \"{}\" is neither \"code\" nor \"code,num\"; it is never met",
                            text);
        return task;
    }
    task.code = *code;
    task.num = *num;
    return task;
}

bool TaskMet(const StarTask& task, const DuelStats& stats) {
    switch (task.code) {
        case 1:
            return stats.playerInNum >= task.num;
        case 2:
            return stats.playerMaxLinkNum >= task.num;
        case 3:
            return !stats.isPlayerMainBallInBag;
        case 4:
            return stats.playerWon;
        default:
            return false;
    }
}

}  // namespace AIRules
