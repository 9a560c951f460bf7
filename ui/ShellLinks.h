#pragma once
// What the UI shell needs from parts of the game that are built on top of it: the start-up, the
// player state store, the match controller, the tutorial highlight and the debug panel. Each link is
// empty until its owner installs it; an empty link gives the default named beside it.
#include <functional>
#include <string>

class GameWindowBase;

namespace engine::ui {
class RectTransform;
}

struct ShellLinks {
    // MainMgr::showDebug: debug toasts are shown (default false).
    static inline std::function<bool()> showDebug;
    // The progress record's GotoNextScene flag: crossing animations are shown turned (default false).
    static inline std::function<bool()> gotoNextScene;
    // The match controller's state is NotStarted, no stage in play (default true).
    static inline std::function<bool()> matchNotStarted;
    // The saved settings record's music and sound volumes, 0 to 1 (default 1 each).
    static inline std::function<float()> savedVolumeBGM;
    static inline std::function<float()> savedVolumeSE;
    // The progress record's dice count and next glass-break count (default 0), and saving each
    // through the player state store (default: not saved).
    static inline std::function<int()> nowDiceCount;
    static inline std::function<int()> nextBreakCount;
    static inline std::function<void(int)> setNowDiceCount;
    static inline std::function<void(int)> setNextBreakCount;
    // The special-stage window's own Open (default GameWindowBase::Open).
    static inline std::function<void(GameWindowBase&)> openSpecialStageWindow;

    // Empties every link (tests).
    static void Reset() {
        showDebug = nullptr;
        gotoNextScene = nullptr;
        matchNotStarted = nullptr;
        savedVolumeBGM = nullptr;
        savedVolumeSE = nullptr;
        nowDiceCount = nullptr;
        nextBreakCount = nullptr;
        setNowDiceCount = nullptr;
        setNextBreakCount = nullptr;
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
