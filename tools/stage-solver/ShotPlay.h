#pragma once
// A shot played the way the solver plays and judges it, the same in a simulation and in the real
// play: struck through the power slider's own handlers, frames up to the shot's end (PowerEnd), then
// up to a second while the next turn begins (a win or a loss ends the wait at once).
#include <functional>

#include "SolverShot.h"

class GameCtl;
class PowerSlotCtl;

namespace solver {

ShotOutcome PlayShot(GameCtl& game, PowerSlotCtl& slider, const SolverShot& shot,
                     const std::function<void()>& frame);

// Whether the stage keeps a count towards its win shot by shot (a King of Ring stage's hits), and
// that count.
bool CountsProgress(const GameCtl& game);
int Progress(const GameCtl& game);

// The player's lives as the saved state keeps them.
int Lives();

}  // namespace solver
