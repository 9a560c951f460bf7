#include "ShotPlay.h"

#include <bit>

#include "CandidateShots.h"
#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "match/GameCtl.h"
#include "stages/ring/KingOfRingGame.h"
#include "support/ScriptedShots.h"

namespace solver {

namespace {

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
    ~ShotCounters() {
        for (GameEvent event : kEvents)
            EventMgr::Remove(event, Key());
    }
    ShotCounters(const ShotCounters&) = delete;
    ShotCounters& operator=(const ShotCounters&) = delete;

    int powerEnds = 0, cuePots = 0, pots = 0, oneShotWins = 0, oneShotFails = 0;

  private:
    static constexpr GameEvent kEvents[] = {GameEvent::PowerEnd, GameEvent::MainBallIntoBag,
                                            GameEvent::TargetBallIntoBag, GameEvent::SpecialStageWin,
                                            GameEvent::SpecialStageFailed};
    engine::HandlerKey Key() const { return {this, "solver"}; }
    void Count(GameEvent event, int& counter) {
        EventMgr::Add(event, Key(), [&counter](const std::any&) { ++counter; });
    }
};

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

// The match's end as its type counts a win: King of Ring wants its three hits, the others their end.
bool Complete(const GameCtl& game) {
    if (!game.GameResult || !game.GameResult->Complete) return false;
    if (const auto* ring = dynamic_cast<const RingGameResult*>(game.GameResult.get()))
        return ring->Result >= KingOfRingGame::kMaxHits;
    return true;
}

}  // namespace

int Lives() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->HP : 0;
}

ShotOutcome PlayShot(GameCtl& game, PowerSlotCtl& slider, const SolverShot& shot,
                     const std::function<void()>& frame) {
    ShotCounters counters;
    const int livesBefore = Lives();
    ShotOutcome outcome;
    auto over = [&] {
        outcome.lives = Lives();
        outcome.won = counters.oneShotWins > 0 || (Complete(game) && outcome.lives >= 1);
        outcome.lost = !outcome.won && (counters.oneShotFails > 0 || outcome.lives < 1);
        return outcome.won || outcome.lost;
    };
    test::ShootThroughSlider(game, slider, shot.direction, shot.power, shot.hitPoint, frame);
    for (int i = 0; i < kMaxShotFrames; ++i) {
        frame();
        if (counters.powerEnds > 0) break;
    }
    for (int i = 0; i < kSettleFrames && !over(); ++i)
        frame();
    over();
    outcome.pots = counters.pots;
    outcome.foul = counters.cuePots > 0 || outcome.lives < livesBefore;
    outcome.leave = LeaveScore(game);
    outcome.tableHash = TableHash(game);
    return outcome;
}

}  // namespace solver
