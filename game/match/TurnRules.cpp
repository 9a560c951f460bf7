/*
 * Judges pots, clears, star tasks and duel turns from the values passed in, keeping no state
 * between calls. In ClassifyPot and JudgeDuelPot the tests run from the strongest claim down and
 * the first match decides, so reordering them changes results.
 */
#include "match/TurnRules.h"

#include "core/TextParse.h"
#include "engine/core/Log.h"

namespace TurnRules {

namespace {

// EdgeType numbers of the cushion segments.
enum Edge { LeftTop = 0, RightTop = 1, Left = 2, Right = 3, LeftBottom = 4, RightBottom = 5 };

// A group of None, or a black ball, matches neither pair and gives false.
bool InGroup(AIPKStage group, BallType ball) {
    return (group == AIPKStage::PlayerSelectPure && ball == BallType::Pure) ||
           (group == AIPKStage::PlayerSelectFlower && ball == BallType::Flower);
}

}  // namespace

// The lists leave out the cushions along the pocket's own sides. For the LeftTop pocket those are
// LeftTop, RightTop and Left, so edge 3 (Right) makes a bank shot and edge 2 (Left) does not.
bool IsBankCushion(BagType bag, int edgeType) {
    auto any = [edgeType](std::initializer_list<int> edges) {
        for (int e : edges)
            if (e == edgeType) return true;
        return false;
    };
    switch (bag) {
        case BagType::LeftTop:
            return any({Right, LeftBottom, RightBottom});
        case BagType::Top:
            return any({Left, Right, LeftBottom, RightBottom});
        case BagType::RightTop:
            return any({Left, LeftBottom, RightBottom});
        case BagType::LeftBottom:
            return any({LeftTop, RightTop, Right});
        case BagType::Bottom:
            return any({LeftTop, RightTop, Left, Right});
        case BagType::RightBottom:
            return any({LeftTop, RightTop, Left});
    }
    return false;
}

// One pot gets one name: a ball that came off a bank cushion as the second pot of the shot is
// TurnOverBall, not ManyBall.
GameEvent ClassifyPot(const PotFacts& facts) {
    if (facts.indexInCueBallContacts && *facts.indexInCueBallContacts > 0 &&
        facts.cushionBeforeInCueBallContacts)
        return GameEvent::BarbBall;
    if (facts.bankCushionContacts > 0) return GameEvent::TurnOverBall;
    if (facts.touchedByBallsButNotTheCueBall) return GameEvent::RelayBall;
    if (facts.potsThisShot >= 2) return GameEvent::ManyBall;
    if (facts.cushionContacts == 0) return GameEvent::HollowBall;
    return GameEvent::None;
}

bool IsAllCombo(bool isAllComboSpecial, int lastCombo, int ballCount, int boutCount) {
    if (isAllComboSpecial) return true;
    // With a ballCount of 10, a run of 9 passes the first test; it also passes the second after 9
    // shots, but not after 10, since one of those shots then added no pot to the run.
    return lastCombo >= ballCount - 1 && lastCombo >= boutCount;
}

bool NormalStarTaskMet(const std::string& code, bool isWin, bool isAllCombo, int livesLeft) {
    auto parts = SplitText(code, ',');
    if (parts.size() == 1) {
        if (parts[0] == "1") return isWin;
        if (parts[0] == "3") return isAllCombo;
        engine::Log::Error("任务列表一个参数不存在！");
        return false;
    }
    // The second part alone is read: "2,3" is met with 3 lives left and not with 2.
    if (parts.size() == 2) {
        auto lives = ParseInt32(parts[1]);
        if (!lives) {
            engine::Log::Errorf("Three-star task \"{}\": the lives are not a number", code);
            return false;
        }
        return livesLeft >= *lives;
    }
    engine::Log::Error("任务列表超过3！！");
    return false;
}

// While no group is chosen, any ball but the black counts. Once the group is finished the black
// counts, and the first ball struck no longer matters. Before that, striking nothing or a ball
// outside the group fouls the turn whatever dropped: for PlayerSelectPure, a Flower struck first
// gives FoulTurn even when a Pure ball is potted.
DuelPot JudgeDuelPot(AIPKStage group, bool groupFinished, BallType potted,
                     std::optional<BallType> firstStruck) {
    if (group == AIPKStage::None && potted != BallType::Black) return DuelPot::Counts;
    if (groupFinished && potted == BallType::Black) return DuelPot::Counts;
    if (!groupFinished && (!firstStruck || !InGroup(group, *firstStruck))) return DuelPot::FoulTurn;
    return InGroup(group, potted) ? DuelPot::Counts : DuelPot::DoesNotCount;
}

}  // namespace TurnRules
