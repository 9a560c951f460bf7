#pragma once
// What the match controller and the HUD ask of the parts built on top of the match: the HUD's
// effects displayer, the in-match aids, the buff balls and the HUD points of the pocket events (the
// stage modes plug in through StageModes instead). Each owner installs its slots when the game is
// composed; an empty slot gives the default named beside it, so a match runs (without that part)
// before its owner exists. SingletonBaseRegistry::ResetAll empties every slot (tests start afresh).
#include <array>
#include <functional>
#include <string_view>

#include "core/SingletonBase.h"

namespace engine {
class Behaviour;
class GameObject;
class Transform;
}  // namespace engine

class BallCtlBase;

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
    PocketEventHudHooks PocketEventHud;

    void SetAid(MatchAid aid, std::function<void(engine::GameObject&)> attach) {
        aids[static_cast<size_t>(aid)] = std::move(attach);
    }
    const std::function<void(engine::GameObject&)>& Aid(MatchAid aid) const {
        return aids[static_cast<size_t>(aid)];
    }
};
