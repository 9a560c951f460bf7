#pragma once
// What the floors below the match learn of the stage being played: the store's gold rule and the
// hero-condition texts read it. The match controller installs its answer when it wakes; until then
// (and outside a match) no stage is in play.
#include <functional>
#include <string>
#include <utility>

class Stage;

struct StageInPlayInfo {
    // The stage being played, or null outside a match (valid for the duration of a call).
    const ::Stage* stage = nullptr;
    // The map node that started the match, a decimal number; empty when no map node started it.
    std::string nodeID;
};

class StageInPlay {
  public:
    using Source = std::function<StageInPlayInfo()>;

    static void Install(Source source) { Installed() = std::move(source); }
    static bool IsInstalled() { return static_cast<bool>(Installed()); }
    static StageInPlayInfo Current() { return Installed() ? Installed()() : StageInPlayInfo{}; }

  private:
    static Source& Installed() {
        static Source source;
        return source;
    }
};
