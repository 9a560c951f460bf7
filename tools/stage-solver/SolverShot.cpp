/*
 * Turns shots into text and back, and ranks outcomes.
 */
#include "SolverShot.h"

#include <cstdio>

namespace solver {

std::string ShotText(const SolverShot& shot) {
    char text[128];
    // Nine significant digits bring a float back exactly, so a shot read back plays as the one
    // printed.
    std::snprintf(text, sizeof text, "(%.9g, %.9g) power %.9g hit (%.9g, %.9g)", shot.direction.x,
                  shot.direction.z, shot.power, shot.hitPoint.x, shot.hitPoint.y);
    return text;
}

bool ParseShot(const std::string& text, SolverShot& shot) {
    float x = 0, z = 0, power = 0, hx = 0, hy = 0;
    // All five numbers must be read, or the caller's shot stays untouched.
    if (std::sscanf(text.c_str(), " (%f, %f) power %f hit (%f, %f)", &x, &z, &power, &hx, &hy) != 5)
        return false;
    shot = {{x, 0, z}, power, {hx, hy}};
    return true;
}

bool Better(const ShotOutcome& a, const ShotOutcome& b) {
    if (a.won != b.won) return a.won;
    if (a.lost != b.lost) return !a.lost;
    if (a.progress != b.progress) return a.progress > b.progress;
    if (a.pots != b.pots) return a.pots > b.pots;
    if (a.foul != b.foul) return !a.foul;
    // Equal outcomes give false both ways, so the earlier candidate is kept.
    return a.leave > b.leave;
}

}  // namespace solver
