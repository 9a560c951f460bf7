#pragma once
// The shots the solver tries from a table: for every object ball in play and every pocket, the cue
// ball sent at the ghost ball that sends the object ball to the pocket's aim point (the AI's aim
// points), and an even sweep of directions around the cue ball; each at every power and hit point
// of the set.
#include <vector>

#include "SolverShot.h"

class GameCtl;

namespace solver {

struct CandidateSet {
    int sweepDirections = 36;
    std::vector<float> powers = {30, 55, 80};
    std::vector<engine::Vector2> hitPoints = {{0, 0}, {0, -0.3f}};

    // More powers and follow as well as draw, for a table the first set finds no pot on.
    static CandidateSet Wide() { return {36, {25, 40, 55, 70, 85, 100}, {{0, 0}, {0, -0.3f}, {0, 0.3f}}}; }
};

std::vector<SolverShot> Candidates(const GameCtl& game, const CandidateSet& set);

// A pot open to the cue ball where it rests: the cue ball's travel to the ghost ball, clear of other
// balls as the object ball's way to the aim point is, with a cut below 60 degrees (its cosine).
struct OpenPot {
    engine::Vector3 direction;
    float cut = 0;
};
std::vector<OpenPot> OpenPots(const GameCtl& game);

// Every open pot at a fine sweep of powers and of follow and draw: for a stage that wants the cue
// ball to end somewhere after the pot (a King of Ring hit).
std::vector<SolverShot> PositionCandidates(const GameCtl& game);

// The open pots, each counted by its cut's cosine.
float LeaveScore(const GameCtl& game);

}  // namespace solver
