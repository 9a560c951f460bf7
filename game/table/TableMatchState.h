#pragma once
// What the table's components learn of the match controller, which stands on the floor above the
// table: its state, the stage it plays, the cue ball's aim point, the containers it builds into, the
// table, balls, cue and guide lines it holds, whether a pocket is closed this turn and what the
// locking-ball aid makes of the aim. The match controller implements this and installs itself when it
// wakes; until then, and once it is gone, Get() answers with the defaults: no stage, NotStarted,
// nothing built, no pocket closed, no aim correction, taps may aim, the player's turn.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/math/Math.h"
#include "stages/config/BagType.h"
#include "stages/config/Stage.h"

class BallCtlBase;
class CueCtl;
class LineCtl;
class MainBallCtl;
class TableCtl;
class TargetBallineCtl;

// The match's state: NotStarted (no stage in play), Operate (a shot may be aimed and struck),
// Active (balls are rolling). Aiming acts only in Operate; hit and collision sounds only in Active.
enum class GameState {
    NotStarted = 0,
    Operate = 1,
    Active = 2,
};

class TableMatchState {
  public:
    using Source = std::function<TableMatchState*()>;

    virtual ~TableMatchState() = default;

    virtual GameState GetGameState() const = 0;
    // The stage being played, or null (valid for the duration of a call).
    virtual const ::Stage* GetStage() const = 0;
    // The cue-ball centre at the predicted first contact of the current shot.
    virtual engine::Vector3 GetAimPos() const = 0;
    virtual engine::Transform* GetBallFollowContainer() const = 0;
    virtual engine::Transform* GetObstacleContainer() const = 0;
    virtual ::MainBallCtl* GetMainBallCtl() const = 0;
    virtual ::TableCtl* GetTableCtl() const = 0;
    // The map node that started the match ("" when none).
    virtual std::string GetNodeID() const = 0;
    // The pocket events' answer: a closed pocket lets balls through untouched.
    virtual bool IsForbidenBag(BagType bag) const = 0;
    // The strike writes where the cue ball's centre will be at its first contact.
    virtual void SetAimPos(const engine::Vector3& position) = 0;
    // Every ball of the stage, in the order of its ball list.
    virtual std::vector<::BallCtlBase*> GetAllBalls() const = 0;
    virtual ::CueCtl* GetCueCtl() const = 0;
    virtual ::LineCtl* GetAimLine() const = 0;
    virtual ::TargetBallineCtl* GetTargetBallLine() const = 0;
    // Whether the strike may correct the aim, and the locking-ball aid's pocketing direction while it
    // holds a locked ball and a pocket.
    virtual bool IsAimCorrecting() const = 0;
    virtual std::optional<engine::Vector3> GetLockingBallDirection() const = 0;
    // Taps on the cloth or a ball may turn the aim (the tutorial turns this off for its steps).
    virtual bool IsClickTableSetPowerDire() const = 0;
    // In an AI duel, whether the player has the turn (true outside duels).
    virtual bool IsPlayerRound() const = 0;

    // The match controller's answer (null while none is alive) replaces the defaults.
    static void Install(Source source);
    static bool IsInstalled();
    // The installed state, or the defaults.
    static TableMatchState& Get();

    // Shorthands of Get().
    static GameState State() { return Get().GetGameState(); }
    static bool IsActive() { return State() == GameState::Active; }
    static bool HasStage() { return Get().GetStage() != nullptr; }
    static bool IsStageType(StageType type);
};
