#pragma once
// What the UI shell needs from parts of the game that are built on top of it: the match controller,
// the special-stage window, the tutorial highlight and the debug panel. Each link is empty until its
// owner installs it; an empty link gives the default named beside it.
#include <functional>
#include <string>

class GameWindowBase;

namespace engine::ui {
class RectTransform;
}

struct ShellLinks {
    // The match controller's state is NotStarted, no stage in play (default true).
    static inline std::function<bool()> matchNotStarted;
    // The special-stage window's own Open (default GameWindowBase::Open).
    static inline std::function<void(GameWindowBase&)> openSpecialStageWindow;

    // Empties every link (tests).
    static void Reset() {
        matchNotStarted = nullptr;
        openSpecialStageWindow = nullptr;
    }
};

// The tutorial highlight (RectGuidanceController) as UIMgr drives it.
class IHighlightController {
  public:
    virtual ~IHighlightController() = default;
    // Closes in on target over `time` seconds; `pause` stops the game meanwhile.
    virtual void SetTarget(engine::ui::RectTransform* target, bool pause, float time) = 0;
    virtual void ClearTaget() = 0;
};

// The debug panel's console as UIMgr::TipsDebug writes to it.
class IDebugConsole {
  public:
    virtual ~IDebugConsole() = default;
    virtual void AddConsole(const std::string& content) = 0;
};
