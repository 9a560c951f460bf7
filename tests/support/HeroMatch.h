#pragma once
// The headless match with a boss's hero stage in hand: boss 10004's stage (hero stage 4) replaced by
// a fixture of three object balls, with the conditions [two pots into the top pocket, the cue ball
// touches no cushion, win], and a treasure node that plays it; pots into a chosen pocket, cushion contacts, a
// soft shot that touches nothing, and the windows the boss mode opens.
#include <utility>
#include <vector>

#include "stages/config/BagType.h"
#include "support/AssetOverlay.h"
#include "support/ScriptedMatch.h"
#include "ui/WindowMgr.h"

class BagCtl;
class BossNewWindow;
class HeroModeFunction;

namespace test {

// Made before the match's scene loads the tables: the fixture's conditions, and level node 3 made a
// hero treasure node of boss 10004 with treasure row 1 (copper, silver and gold chests).
struct HeroConditionsOverlay {
    static constexpr const char* kTreasureNode = "3";

    HeroConditionsOverlay();
    AssetOverlay overlay;
};

class HeroMatch : public HeroConditionsOverlay, public ScriptedMatch {
  protected:
    static constexpr int kBoss = 10004;
    static constexpr int kStage = 4;

    HeroMatch();

    // The table's pocket of that kind.
    BagCtl* Pocket(BagType bag) const;
    // What the pocket does to the ball during a shot: the ball taken, TargetBallIntoBag with the pocket.
    void PotInto(int number, BagType bag);
    // The ball's report of a cushion contact.
    void TouchCushion(int number);
    // A soft shot of the cue ball into open cloth, with these pots while it rolls; true once its
    // PowerEnd has passed.
    bool ShotWithPots(const std::vector<std::pair<int, BagType>>& pots);
    static HeroModeFunction& Hero();

    // The open window of that class, newest first; null when none.
    template <typename T>
    static T* FindWindow() {
        WindowMgr* windows = WindowMgr::Instance();
        if (!windows || !windows->windowContainer) return nullptr;
        for (int i = windows->windowContainer->childCount() - 1; i >= 0; --i) {
            auto* window = windows->windowContainer->GetChild(i)->GetComponent<T>();
            if (window) return window;
        }
        return nullptr;
    }

    // The chain at boss `unlocked` with enough gold for any challenge; the boss window opened as the
    // map button opens it.
    BossNewWindow* OpenBossWindow(int unlocked);
    // The boss window's challenge pressed; true once the stage is built.
    bool Challenge(BossNewWindow& window);
};

}  // namespace test
