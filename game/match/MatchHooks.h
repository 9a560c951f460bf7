#pragma once
// What the match controller and the HUD ask of the parts built on top of the match: the HUD's
// effects displayer, the in-match aids, the hero, ring and constellation modes and the duel referee.
// Each owner installs its slots when the game is composed; an empty slot gives the default named
// beside it, so a match runs (without that part) before its owner exists. SingletonBaseRegistry::
// ResetAll empties every slot (tests start afresh).
#include <any>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/SingletonBase.h"
#include "match/config/AIPKStage.h"
#include "stages/config/HeroStageCond.h"

namespace engine {
class Behaviour;
class GameObject;
class Transform;
}  // namespace engine

class BallCtlBase;
class GameLogic;
class GameReporter;

// The components of later parts that the controller attaches to its own object, in the order of
// attachment: the first six when it wakes, LastGoalCameraFunction at each StageLoadComplete (its
// attacher adds it only when the object has none).
enum class MatchAid {
    RegretBallFunction,
    LockingBallFunction,
    UIOpenFunction,
    SpecialGoalFunction,
    BuffBallFunction,
    HeroModeFunction,
    LastGoalCameraFunction,
};
inline constexpr size_t kMatchAidCount = 7;
std::string_view MatchAidName(MatchAid aid);

// SpecialEffectsDisplayer, the match effects (default: nothing).
struct MatchEffectsHooks {
    std::function<void()> Open;
    std::function<void()> Close;
};

// The buff balls' state on each ball (default: no ball carries a buff).
struct BuffBallHooks {
    // The ball carries a diamond buff; read when it drops, before its buffs are spent.
    std::function<bool(BallCtlBase&)> IsDiamondBall;
};

// HeroModeFunction, the hero conditions of a hero or three-star stage (default: nothing, 0 stars).
struct HeroModeHooks {
    std::function<void()> Init;
    // With a condition type: that kind of condition is met; without: the conditions are settled.
    std::function<void(std::optional<HeroStageCondType>)> UpdateCond;
    std::function<int()> GetStarCount;
};

// The hero stage's windows and its treasure reporter (default: nothing opens, no reporter).
struct HeroWindowHooks {
    std::function<void(const std::vector<HeroStageSingleCond>&)> OpenCondInfoWindow;
    // With the caller's argument (a BossConfig).
    std::function<void(const std::any&)> OpenReportWindow;
    std::function<void(const std::any&)> OpenFailWindow;
    std::function<GameReporter*(engine::GameObject&)> AttachTreasureReporter;
};

// Where the cue ball rests on a ring target.
struct RingStanding {
    bool isStaying = false;
    // The innermost zone holding the cue ball: 0 the centre, 1, 2.
    int index = -1;
};

// SpecialStageFunction of a lucky-ring stage and its ring (default: no component, the cue ball in
// no ring, so every shot fails).
struct SpecialStageHooks {
    std::function<engine::Behaviour*(engine::GameObject&)> Attach;
    std::function<RingStanding()> CueBallRing;
};

// KingOfRingGame, its reporter and the ring-mode info window (default: no logic, no reporter).
struct KingOfRingHooks {
    std::function<GameLogic*(engine::GameObject&)> AttachGame;
    std::function<GameReporter*(engine::GameObject&)> AttachReporter;
    std::function<void()> OpenRingInfoWindow;
};

// The constellation result windows (default: nothing opens).
struct ConstellationWindowHooks {
    std::function<void()> OpenFailWindow;
    std::function<void()> OpenWinWindow;
};

// AIFrame, the duel referee, and its report window (defaults: the player's turn, an open table, no
// ball struck first, no stars, no window).
struct DuelHooks {
    std::function<bool()> isPlayerRound;
    std::function<AIPKStage()> playerSelect;
    std::function<bool()> isPlayerFinish;
    std::function<BallCtlBase*()> firstCrashBall;
    std::function<std::vector<bool>()> GetPlayerStar;
    // Opens the AIReporter window with the stars it shows (3 for a win, 0 for a loss).
    std::function<void(int)> OpenReport;
};

// The HUD elements the pocket events fly to.
enum class PocketEventHudPoint { HpFrame, RegretBallButton, FreeBallButton, TelescopeIcon, GoldCoin };

// What the pocket events ask of the HUD: where its elements are, and the miss feedback switched
// with the events (defaults: no element, so rewards fly to the table's middle; no miss feedback).
struct PocketEventHudHooks {
    std::function<engine::Transform*(PocketEventHudPoint)> Point;
    std::function<void()> StartMissListener;
    std::function<void()> ClearMissListener;
};

class MatchHooks : public SingletonBase<MatchHooks> {
  public:
    std::array<std::function<void(engine::GameObject&)>, kMatchAidCount> aids;
    MatchEffectsHooks SpecialEffectsDisplayer;
    BuffBallHooks BuffBalls;
    HeroModeHooks HeroModeFunction;
    HeroWindowHooks HeroWindows;
    SpecialStageHooks SpecialStageFunction;
    KingOfRingHooks KingOfRing;
    ConstellationWindowHooks ConstellationWindows;
    DuelHooks AIFrame;
    PocketEventHudHooks PocketEventHud;

    void SetAid(MatchAid aid, std::function<void(engine::GameObject&)> attach) {
        aids[static_cast<size_t>(aid)] = std::move(attach);
    }
    const std::function<void(engine::GameObject&)>& Aid(MatchAid aid) const {
        return aids[static_cast<size_t>(aid)];
    }
};
