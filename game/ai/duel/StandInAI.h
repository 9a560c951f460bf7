#pragma once
// A stand-in computer player for duels until the real AI player exists: it keeps the balls' start
// spots when an AI table is built and, a second after each IsTurnAIHit, strikes one fixed, safe
// shot through the match's cue and the player's strike routine: the kick-off straight along +x at
// full force, every other turn at the nearest ball it may play, at force 40. It places no free ball.
#include <any>
#include <vector>

#include "ai/duel/AIOpponent.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "match/config/TurnAIHitStage.h"

class BallCtlBase;

class StandInAI : public engine::Behaviour, public AIOpponent {
  public:
    static constexpr float kDecisionDelay = 1.0f;
    static constexpr float kShotForce = 40;
    static constexpr float kKickOffForce = 100;

    int level = 1;
    std::vector<engine::Vector3> ballInitPos;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetCurrentAI(int index) override { level = index; }
    const std::vector<engine::Vector3>& BallInitPos() const override { return ballInitPos; }

  private:
    void OnStageLoadComplete(const std::any&);
    void OnIsTurnAIHit(const std::any& argument);
    engine::Routine Turn(TurnAIHitStage kind);
    // The nearest ball the AI may play, or null.
    BallCtlBase* Target() const;
};
