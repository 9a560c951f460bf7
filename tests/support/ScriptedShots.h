#pragma once
// Shots a test plays the way a player would: the straightest pot left on the table, struck through
// the power slider's own pointer handlers.
#include <functional>
#include <initializer_list>
#include <optional>

#include "engine/core/math/Math.h"

class BallCtlBase;
class GameCtl;
class PowerSlotCtl;

namespace test {

// Enough to pot a ball from anywhere on the table; softer shots throw the object ball off line.
inline constexpr float kPotPower = 75;
// A little draw keeps the cue ball from following its object ball into the pocket.
inline const engine::Vector2 kPotDraw(0, -0.3f);

// Whether a ball in play other than those left out lies within a ball's width of the way from a to b
// on the table plane.
bool Blocked(const GameCtl& game, std::initializer_list<const BallCtlBase*> leftOut, engine::Vector3 a,
             engine::Vector3 b);

// For every object ball and pocket, the cue ball sent at the ghost ball that sends the object ball to
// the pocket, with nothing in the way of either ball and the object ball entering through the
// pocket's mouth; the smallest cut wins (below 60 degrees, then below 75 with a wider mouth). Without
// such a pot, a full hit on the nearest reachable ball to open the table. None when no ball is left.
std::optional<engine::Vector3> BestShot(const GameCtl& game);

// Aims the cue (a direction on the table plane; the hit point is the spin offset), presses the power
// slider, sets it to power (0..100), runs one frame and releases it: the slider strikes and raises
// Power as it does for a finger.
void ShootThroughSlider(GameCtl& game, PowerSlotCtl& slider, const engine::Vector3& direction, float power,
                        const engine::Vector2& hitPoint, const std::function<void()>& frame);

}  // namespace test
