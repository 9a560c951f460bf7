#pragma once
// The computer player of the duels: it makes the two AI levels, lets the referee choose the one that
// plays, prepares the shot search when an AI table is built (candidate balls, start spots, the power
// slider, the duel's random seed), and on each of the referee's turn messages refreshes the balls the
// AI may play at and, a second later, plays the turn it was given: a normal shot, the kick-off, the
// break or a free ball. A turn message while a turn is still being played is ignored.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ai/duel/AIOpponent.h"
#include "ai/player/AILevelBase.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "match/config/TurnAIHitStage.h"

class AIMgr : public engine::Behaviour, public AIOpponent {
  public:
    static constexpr float kWait = 1.0f;

    std::vector<std::shared_ptr<AILevelBase>> aILevelBases;
    AILevelBase* currentAILevel = nullptr;
    float aiWait = kWait;
    // The seed of the next duel's random source; by default the stage id.
    std::optional<uint64_t> seed;

    static AIMgr* Instance() { return instance; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitAILevel();
    void SetCurrentAI(int index) override;
    const std::vector<engine::Vector3>& BallInitPos() const override;

    void Event_AIStageLoadOK_InitAI(const std::any& obj);
    void Event_IsTurnAIHit_AIDrive(const std::any& obj);

    // A turn routine or a shot is being played.
    bool Busy() const;

  private:
    engine::Routine KickOff();
    engine::Routine BreakShot();
    engine::Routine FreeBall();
    engine::Routine AIDrive();

    bool turnRunning = false;
    static inline AIMgr* instance = nullptr;
};
