#pragma once
// The pass conditions of a hero stage while it is played: the component on the match controller's
// object follows the shot cycle on the bus, marks each condition complete or failed (announced with
// HeroCondComplete and HeroCondFail), keeps a snapshot of the list at every new turn so that the
// regret ball can take a shot back, and counts the stars. A three-star stage runs it with no
// conditions.
#include <any>
#include <vector>

#include "engine/core/Component.h"
#include "stages/config/HeroStageCond.h"

class BallCtlBase;
class BagCtl;

class HeroModeFunction : public engine::Behaviour {
  public:
    // The component on the running match controller, or null.
    static HeroModeFunction* Instance();

    bool isInit = false;
    // The conditions of the stage in play, a private copy.
    std::vector<HeroStageSingleCond> NowCondList;
    // One copy of NowCondList per turn opened, newest last.
    std::vector<std::vector<HeroStageSingleCond>> boutCondList;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Called by the match controller as it builds a hero or three-star stage.
    void Init();
    // Judges every open condition of that kind for one report (a pot, a trick shot, a contact, the win).
    void UpdateCond(HeroStageCondType type, BallCtlBase* ballCtl, BagCtl* bagCtl);
    // The win closure: the conditions nothing failed (no move, no cushion, no obstacle) are met.
    void UpdateCond();
    int GetStarCount() const;
    void AddBout(const std::vector<HeroStageSingleCond>& list);
    void RemoveBout();

  private:
    void OnStart(const std::any&);
    void OnTargetBallIntoBag(const std::any& argument);
    void OnRegretBallEnd(const std::any&);
    void OnHollowBall(const std::any& argument);
    void OnBarbBall(const std::any& argument);
    void OnTurnOverBall(const std::any& argument);
    void OnRelayBall(const std::any& argument);
    void OnManyBall(const std::any& argument);
    void OnBallCollisionEdge(const std::any& argument);
    void OnBallCollisionObstacle(const std::any& argument);
    void OnClearStage(const std::any&);
    void Pot(HeroStageCondType type, const std::any& argument);
    void Subscribe(bool add);
    void Complete(HeroStageSingleCond& cond, BagCtl* bagCtl);
    void Fail(HeroStageSingleCond& cond);
};

// Installs the component's attacher (the match controller adds it when it wakes).
void InstallHeroModeHooks();
