#pragma once
// One shot as the solver plays it and what it did: the cue's direction on the table plane, the power
// slider's value (0..100) and the hit point (the spin offset), as a player sets them.
#include <cstdint>
#include <string>

#include "engine/core/math/Math.h"

namespace solver {

struct SolverShot {
    engine::Vector3 direction;
    float power = 0;
    engine::Vector2 hitPoint;
};

// "(x, z) power p hit (x, y)", the form the solver prints and reads back.
std::string ShotText(const SolverShot& shot);
bool ParseShot(const std::string& text, SolverShot& shot);

struct ShotOutcome {
    // The stage's own win rule is met, or the stage is lost (no lives left, or a one-shot stage failed).
    bool won = false;
    bool lost = false;
    // The cue ball was potted or the shot cost a life.
    bool foul = false;
    // The stage's own count towards its win, where it keeps one (a King of Ring stage's hits).
    int progress = 0;
    int pots = 0;
    int lives = 0;
    // How many pots the table leaves for the next shot, weighted by how straight they are.
    float leave = 0;
    // The balls' resting places, to check that the played shot did what its simulation did.
    uint64_t tableHash = 0;
    // Frames the shot was played for, from the strike to the end of its wait.
    int frames = 0;
};

// The solver's order of outcomes: a win first, then the most progress, then most pots, then no foul,
// then the best leave; a loss last.
bool Better(const ShotOutcome& a, const ShotOutcome& b);

}  // namespace solver
