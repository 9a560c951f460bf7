/*
 * Plays one shot on the running match and condenses what followed into a ShotOutcome. PlayShot
 * hooks counters to the match's events, strikes through the slider, steps frames until the power
 * ends and then until a verdict or the end of the wait, and reads the table last. The verdict
 * joins the event counts with the match's result and the player's lives. Nothing is rolled back:
 * the table stays as the shot left it, so shots are compared by playing them in separate copies of
 * the process.
 */
#include "ShotPlay.h"

#include <algorithm>
#include <bit>

#include "CandidateShots.h"
#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "match/GameCtl.h"
#include "stages/ring/KingOfRingGame.h"
#include "support/ScriptedShots.h"

namespace solver {

namespace {

// 1800 frames, so that a shot whose PowerEnd does not come still returns.
constexpr int kMaxShotFrames = 60 * 30;
constexpr int kSettleFrames = 60;

// The events a shot is judged by, counted while it is played.
class ShotCounters {
  public:
    ShotCounters() {
        Count(GameEvent::PowerEnd, powerEnds);
        Count(GameEvent::MainBallIntoBag, cuePots);
        Count(GameEvent::TargetBallIntoBag, pots);
        Count(GameEvent::SpecialStageWin, oneShotWins);
        Count(GameEvent::SpecialStageFailed, oneShotFails);
    }
    // The handlers write into this object's counters, so they must be gone before it is.
    ~ShotCounters() {
        for (GameEvent event : kEvents)
            EventMgr::Remove(event, Key());
    }
    ShotCounters(const ShotCounters&) = delete;
    ShotCounters& operator=(const ShotCounters&) = delete;

    int powerEnds = 0, cuePots = 0, pots = 0, oneShotWins = 0, oneShotFails = 0;

  private:
    // Has to name every event the constructor counts: one left out would keep its handler after
    // the counters are destroyed.
    static constexpr GameEvent kEvents[] = {GameEvent::PowerEnd, GameEvent::MainBallIntoBag,
                                            GameEvent::TargetBallIntoBag, GameEvent::SpecialStageWin,
                                            GameEvent::SpecialStageFailed};
    engine::HandlerKey Key() const { return {this, "solver"}; }
    void Count(GameEvent event, int& counter) {
        EventMgr::Add(event, Key(), [&counter](const std::any&) { ++counter; });
    }
};

// Works on the exact bits of x and z in list order, so the smallest drift in a resting place, or a
// reordered list, gives another hash. Height is not mixed in.
uint64_t TableHash(const GameCtl& game) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    for (const auto& ball : game.AllBallCtlList) {
        if (!ball || !ball->Ball()) continue;
        const engine::Vector3 p = ball->transform()->position();
        mix(std::bit_cast<uint32_t>(p.x));
        mix(std::bit_cast<uint32_t>(p.z));
        mix(ball->Ball()->IntoBag ? 1 : 0);
    }
    return hash;
}

bool Over(const GameCtl& game) {
    return game.GameResult && game.GameResult->Complete;
}

// The match's end as its type counts a win: King of Ring wants its three hits, the others their end.
bool Complete(const GameCtl& game) {
    if (!Over(game)) return false;
    if (const auto* ring = dynamic_cast<const RingGameResult*>(game.GameResult.get()))
        return ring->Result >= KingOfRingGame::kMaxHits;
    return true;
}

const KingOfRingGame* RingGame(const GameCtl& game) {
    return dynamic_cast<const KingOfRingGame*>(game._gameLogic.Get());
}

// A King of Ring stage with fewer object balls left than hits still wanted cannot be won any more.
bool OutOfBalls(const GameCtl& game) {
    const KingOfRingGame* ring = RingGame(game);
    if (!ring) return false;
    const auto inPlay =
        std::count_if(game.AllBallCtlList.begin(), game.AllBallCtlList.end(), [&](const auto& ball) {
            return ball && ball.Get() != game.MainBallCtl.Get() && ball->Ball() && !ball->Ball()->IntoBag;
        });
    // With three hits wanted and one made, two balls left can still win (2 < 2 is false), while
    // one cannot (1 < 2).
    return inPlay < KingOfRingGame::kMaxHits - ring->GetGameResult();
}

}  // namespace

bool CountsProgress(const GameCtl& game) {
    return RingGame(game) != nullptr;
}

int Progress(const GameCtl& game) {
    const KingOfRingGame* ring = RingGame(game);
    return ring ? ring->GetGameResult() : 0;
}

int Lives() {
    const auto& player = UserDataMgr::PlayerData();
    // Without player data this gives 0, which PlayShot takes for a loss unless a one-shot win was
    // counted.
    return player ? player->HP : 0;
}

ShotOutcome PlayShot(GameCtl& game, PowerSlotCtl& slider, const SolverShot& shot,
                     const std::function<void()>& frame) {
    ShotCounters counters;
    const int livesBefore = Lives();
    ShotOutcome outcome;
    // Each call rewrites lives, won and lost from the present state, so the last call decides what
    // is reported.
    auto over = [&] {
        outcome.lives = Lives();
        outcome.won = counters.oneShotWins > 0 || (Complete(game) && outcome.lives >= 1);
        // A match over without its win, or that cannot reach it any more, is lost as well.
        outcome.lost = !outcome.won &&
                       (counters.oneShotFails > 0 || outcome.lives < 1 || Over(game) || OutOfBalls(game));
        return outcome.won || outcome.lost;
    };
    auto counted = [&] {
        frame();
        ++outcome.frames;
    };
    test::ShootThroughSlider(game, slider, shot.direction, shot.power, shot.hitPoint, counted);
    for (int i = 0; i < kMaxShotFrames; ++i) {
        counted();
        if (counters.powerEnds > 0) break;
    }
    for (int i = 0; i < kSettleFrames && !over(); ++i)
        counted();
    // When the wait runs out, its last frame has not been judged yet.
    over();
    outcome.progress = Progress(game);
    outcome.pots = counters.pots;
    // Compared with the lives read before the strike, so a life lost at any point of the shot
    // counts.
    outcome.foul = counters.cuePots > 0 || outcome.lives < livesBefore;
    outcome.leave = LeaveScore(game);
    outcome.tableHash = TableHash(game);
    return outcome;
}

}  // namespace solver
