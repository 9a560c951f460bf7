#pragma once
// One AI level: on its turn it tries the shot kinds in a fixed order, the first that finds a shot
// wins, and it plays that shot like a player: the cue turns over a second, the power slider is
// dragged over a second, then the player's strike routine and the Power event. It also plays the
// kick-off and places the cue ball on a free-ball turn.
#include <functional>
#include <string>
#include <vector>

#include "ai/player/AIShotMemory.h"
#include "engine/core/Object.h"
#include "engine/core/math/Math.h"
#include "engine/ui/controls/Slider.h"

class AILevelBase {
  public:
    // One executed decision, for the duel's shot log.
    struct Shot {
        std::string kind;
        engine::Vector3 dir;
        float force = 0;
    };

    bool isDrive = false;
    // The cue ball is being moved to its free-ball spot.
    bool isPlacing = false;
    engine::Ref<engine::ui::Slider> powerSlotCtl;
    float changeDirTime = 1;
    float setForceTime = 1;
    float aiMaxPower = 100;
    engine::Vector3 kickOffDir{1, 0, 0};
    bool isBreakShot = true;
    float directHoleRange = 0;
    float directPreciseDistance = 0;
    int aiCueID = 0;
    // Every decision this level has carried out, in order.
    std::vector<Shot> shots;
    // The strikes this level has made.
    int strikes = 0;
    // The shots played from the table as it lies now: a repeat is struck harder, and given up after
    // full power.
    AIShotMemory memory;

    // A shot still being played is dropped with its level.
    virtual ~AILevelBase();

    void Init(int cueID, engine::ui::Slider* slider);
    void InitRange();
    void AIDrive();
    virtual void KickOff();
    virtual void SetBreakShot(bool armed) { isBreakShot = armed; }
    virtual bool BreakShot();
    virtual void AIFreeBall();
    bool DirectDrive();
    virtual bool TurnTheBag();
    virtual bool HookBall();
    virtual bool FinalDirectDrive();
    virtual bool FinalDrive();
    virtual bool FinalHookBall();
    virtual int GetCurrentAILevel() const { return 0; }

    void Drive(const engine::Vector3& dir, float force, const std::string& kind = {});
    void SetCuePosition(const engine::Vector3& dir, float time, std::function<void()> callback);
    void SetCueForce(float force, float time, std::function<void()> callback);
    void RealDrive(float force);

  private:
    // Plays the shot a query found; whether it found one.
    bool Take(bool found, const engine::Vector3& dir, float force);
};
