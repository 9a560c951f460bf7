#pragma once
// The search that wins a stage: from the table as it stands, every candidate shot is played on a copy
// of the match (a forked process: the whole game as it is, so a candidate does exactly what the real
// shot would do), the best is played for real, and so on until the stage's win rule is met or its
// lives are gone.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CandidateShots.h"
#include "ForkedWork.h"
#include "SolverShot.h"
#include "stages/config/StageType.h"

class GameCtl;
class PowerSlotCtl;

namespace solver {

struct SolverOptions {
    CandidateSet candidates;
    // Tried as well when the best of the first set pots nothing or leaves no pot open. empty sweeps and
    // powers skip it.
    CandidateSet widened = CandidateSet::Wide();
    int maxShots = 40;
    // Candidates simulated at once (child processes).
    int parallel = 1;
    // When set, each copy also waits for a core of this pool (shared with other searches).
    const CorePool* cores = nullptr;
    // The engine's random source is seeded with this at each stage start.
    int seed = 1;
};

struct StageReport {
    StageType type{};
    int stageID = 0;
    bool won = false;
    // Why the stage was not played (its type is out of reach, it did not start).
    std::string skipped;
    std::vector<SolverShot> shots;
    long simulated = 0;
    // Played shots whose table differed from their simulation's (none when the match is deterministic).
    int mismatches = 0;
    double seconds = 0;
};

// Why the search cannot play stages of this type, or none.
std::optional<std::string> OutOfReach(StageType type);

// The match the search plays on: the controller, the power slider and one frame.
struct MatchAccess {
    std::function<GameCtl*()> game;
    std::function<PowerSlotCtl*()> slider;
    std::function<void()> frame;
};

// Every candidate played on a copy of the match, parallel copies at a time: the best outcome, the
// earliest of equals. A win ends the search at the end of its batch (the earliest win is the same
// whatever the batch size). Adds the candidates simulated to simulated, and their outcomes to each
// when given (in candidate order; a copy that died leaves a default outcome). Without a match or its
// slider nothing is played.
std::optional<std::pair<SolverShot, ShotOutcome>> BestCandidate(const MatchAccess& match,
                                                                const std::vector<SolverShot>& candidates,
                                                                int parallel, long& simulated,
                                                                std::vector<ShotOutcome>* each = nullptr,
                                                                const CorePool* cores = nullptr);

// From a started stage in this process: the shot loop, playing each chosen shot here.
StageReport SolveStarted(const MatchAccess& match, const SolverOptions& options);
// The same search run in a child process, this process's match left as it was: the report the child
// found (its shots can be played here and do the same).
StageReport SolveInChild(const MatchAccess& match, const SolverOptions& options);

// A whole stage in this process: a headless game of its own in a fresh data folder, the stage started
// as a map node starts it, and the search.
StageReport SolveStage(StageType type, int stageID, const SolverOptions& options);

}  // namespace solver
