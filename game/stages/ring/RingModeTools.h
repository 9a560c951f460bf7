#pragma once
// What the ring modes share: the stage's ring, the map's visibility around a ring match and the
// boss record a boss stage carries as its argument.
#include <any>

class BossConfig;
class RingCtl;

namespace RingModeTools {

// The ring of the first of the match's obstacles that carries one, or null.
RingCtl* FirstRing();
// Shows or hides the node map screen and the scene container.
void ShowMapAndScene(bool shown);
// Fades the match panel out.
void HideGamePanel();
// The boss record of a boss stage's argument (a BossConfig or a shared pointer to one), or null.
const BossConfig* BossOf(const std::any& args);

}  // namespace RingModeTools
