/*
 * Plays the computer's turns with simple shots, driven by two events. When a duel's stage has
 * loaded it records where the balls stand, and when a turn is announced it starts a coroutine that
 * waits, checks that the turn still stands, picks a target and strikes through the cue. The
 * referee's group choice and finish flag are read at the moment of the shot, not when the turn was
 * announced. Registration happens on waking, while the events are heard only when enabled.
 */
#include "ai/duel/StandInAI.h"

#include "ai/duel/AIFrame.h"
#include "core/DebugTools.h"
#include "core/EventMgr.h"
#include "match/GameCtl.h"

namespace {

// Gives null outside an AI stage, which makes the handlers, the turn and the target search do
// nothing in other matches.
GameCtl* DuelMatch() {
    GameCtl* game = GameCtl::Instance();
    return game && game->Stage && game->Stage->Type == StageType::AI ? game : nullptr;
}

}  // namespace

void StandInAI::Awake() {
    Register();
}

void StandInAI::OnEnable() {
    EventMgr::Add(GameEvent::StageLoadComplete, this, &StandInAI::OnStageLoadComplete);
    EventMgr::Add(GameEvent::IsTurnAIHit, this, &StandInAI::OnIsTurnAIHit);
}

void StandInAI::OnDisable() {
    EventMgr::Remove(GameEvent::StageLoadComplete, this, &StandInAI::OnStageLoadComplete);
    EventMgr::Remove(GameEvent::IsTurnAIHit, this, &StandInAI::OnIsTurnAIHit);
}

void StandInAI::OnStageLoadComplete(const std::any&) {
    GameCtl* game = DuelMatch();
    if (!game) return;
    ballInitPos.clear();
    // An empty entry still stores a zero vector, so that each index keeps matching the match's
    // ball list.
    for (const auto& ball : game->AllBallCtlList)
        ballInitPos.push_back(ball ? ball->transform()->position() : engine::Vector3::zero);
}

void StandInAI::OnIsTurnAIHit(const std::any& argument) {
    // The pointer form of any_cast yields null for an argument of another type instead of
    // throwing.
    const auto* kind = std::any_cast<TurnAIHitStage>(&argument);
    if (!kind || !DuelMatch()) return;
    StartCoroutine(Turn(*kind));
}

engine::Routine StandInAI::Turn(TurnAIHitStage kind) {
    co_await engine::WaitForSeconds(kDecisionDelay);
    // The shot before must have ended, with the table waiting for a strike.
    co_await engine::WaitUntil([] {
        // The match is fetched again on each test, and a vanished duel ends the wait, so the
        // coroutine cannot hang on a table that has gone.
        GameCtl* game = DuelMatch();
        return !game || game->GameState == GameState::Operate;
    });
    GameCtl* game = DuelMatch();
    AIFrame* frame = AIFrame::Instance();
    // The duel may have ended or the turn changed during the waits, so everything is checked
    // afresh. Without a referee the shot is still played.
    if (!game || !game->cueCtl || !game->MainBallCtl ||
        (frame && (frame->isGameOver || frame->isPlayerRound)))
        co_return;
    engine::Vector3 direction{1, 0, 0};
    float force = kKickOffForce;
    if (kind != TurnAIHitStage::MainBallNotCrashBall) {
        force = kShotForce;
        // With no playable ball the direction stays +x, at the ordinary force.
        if (BallCtlBase* target = Target()) {
            direction = target->transform()->position() - game->MainBallCtl->transform()->position();
            direction.y = 0;
        }
    }
    // A zero vector has no direction to normalize, so +x stands in for it.
    if (direction.sqrMagnitude() <= 0) direction = {1, 0, 0};
    DebugTools::Log(DebugLogType::AI, "AI stand-in shot");
    game->cueCtl->SetPowDire(direction.normalized(), true);
    game->cueCtl->Power(game->MainBallCtl->rgd.Get(), force, false);
    EventMgr::Tigger(GameEvent::Power);
}

BallCtlBase* StandInAI::Target() const {
    GameCtl* game = DuelMatch();
    AIFrame* frame = AIFrame::Instance();
    if (!game || !game->MainBallCtl) return nullptr;
    const AIPKStage group = frame ? AIRules::Opponent(frame->playerSelect) : AIPKStage::None;
    const bool cleared = frame && frame->isAIFinish;
    const engine::Vector3 from = game->MainBallCtl->transform()->position();
    BallCtlBase* best = nullptr;
    float bestDistance = 0;
    for (const auto& ball : game->AllBallCtlList) {
        if (!ball || !ball->Ball() || ball->Ball()->IntoBag) continue;
        const BallType type = ball->Ball()->GetBallType();
        if (type == BallType::Main) continue;
        // A cleared group leaves only the black, an open table allows any object ball but the
        // black, and otherwise the ball must be of the AI's group. Without a referee the table
        // counts as open.
        const bool playable = cleared                    ? type == BallType::Black
                              : group == AIPKStage::None ? type != BallType::Black
                                                         : AIRules::InGroup(group, type);
        if (!playable) continue;
        // Squared distances rank the balls just as true ones do; on a tie the earlier ball in the
        // list stays.
        const float distance = (ball->transform()->position() - from).sqrMagnitude();
        if (!best || distance < bestDistance) {
            best = ball.Get();
            bestDistance = distance;
        }
    }
    return best;
}
