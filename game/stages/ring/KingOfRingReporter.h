#pragma once
// The end of a King of Ring stage started from the boss windows: the hits as stars, the untaken star
// rewards up to them, and the result popup "Maps/PWKoRWin1Windows" with retry (for the boss's
// price), next or return.
#include <any>
#include <functional>
#include <vector>

#include "match/GameReporter.h"

class KingOfRingReporter : public GameReporter {
  public:
    static constexpr const char* kPopup = "Maps/PWKoRWin1Windows";

    void DoReport(GameLogic* gameLogic, const std::any& arg) override;
    // Not a path of this mode: throws std::logic_error.
    void DoReport(const std::vector<std::function<void()>>& actions, const std::any& arg) override;
};
