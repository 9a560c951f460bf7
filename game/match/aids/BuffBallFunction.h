#pragma once
// The buff balls of three-star stages. A run of pots marks a target ball for the next two turns: a
// gold ball after a combo of at least 2, or a diamond ball when one target ball is left, every other
// one was potted in one unbroken run and the stage's golden cup is not won yet. Potting a marked ball
// records its buff; each recorded gold buff is worth 100 gold, which the stage's report pays
// (GetRewardGold). Diamond buffs are recorded too, but nothing pays them. A shot that pots nothing
// or pots the cue ball removes every mark at the next turn start; an undo gives back the marks of
// the turn it returns to.
//
// The lists keep one entry per turn start (allBuffList, regretBallBuffList) and one per shot
// (intoBagBuffBallList), so that an undo drops the last of each.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "table/balls/BallBuff.h"
#include "table/balls/BallCtlBase.h"

class BallCtlBase;

class BuffBallFunction : public engine::Behaviour {
  public:
    static constexpr int kGoldPerBuff = 100;
    // Turns a new buff lasts.
    static constexpr int kTurns = 2;

    bool isRegister = false;
    std::vector<std::vector<BallBuff>> allBuffList;
    std::vector<std::vector<BallBuff>> regretBallBuffList;
    std::vector<std::vector<BallBuff>> intoBagBuffBallList;
    bool mainBallIntoBag = false;
    int targetIntoBagCount = 0;
    std::vector<BallBuff> temp_IntoBagBuffBallList;

    void Awake() override;
    void OnDestroy() override;

    void AddEvent();
    void RemoveEvent();
    // 100 for every gold buff potted over the stage.
    int GetRewardGold() const;

    // The list in its JSON form, for the debug log.
    static std::string ToJson(const std::vector<BallBuff>& buffs);

  private:
    void OnStageLoadComplete(const std::any&);
    void OnClearStage(const std::any&);
    void OnRegretBallEnd(const std::any&);
    void OnMainBallIntoBag(const std::any&) { mainBallIntoBag = true; }
    void OnTargetBallIntoBag(const std::any& payload);
    void OnStart(const std::any&);
    void OnAllBallStop(const std::any&);
    void AddBuff(BallBuffType type, BallCtlBase& ball, std::vector<BallBuff>& buffList);
};
