#pragma once
// The AI's knowledge of the table, one service for the run: the pocket aim points, the cushion
// planes and the cue ball's mirror images across them, the force table by distance, the candidate
// balls with one AIBallCounter each, the balls' start spots, the current level's aim error and the
// duel's seeded random source; and the shot-kind queries over the candidates (the cheapest wins,
// ties to the earlier candidate).
#include <memory>
#include <optional>
#include <vector>

#include "ai/player/AIBallCounter.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/math/Math.h"
#include "engine/physics/Physics.h"

class BallCtlBase;

class AllAIBallCounter {
  public:
    std::vector<AIBallCounter> counters;
    std::vector<engine::Vector3> holePoses;
    std::vector<engine::Ref<BallCtlBase>> allBallCtls;
    std::vector<float> forceLevels;
    std::optional<std::vector<engine::Vector3>> ballInitPos;
    float distanceThreshold = 1;
    int breakShotNum = 5;
    engine::Vector3 kuLeft, kuRight, kuTop, kuBottom;
    engine::Vector3 kuLeftNormal, kuRightNormal, kuTopNormal, kuBottomNormal;
    engine::Vector3 mainballTopMirror, mainballBottomMirror, mainballRightMirror, mainballLeftMirror;
    float directHoleRange = 0;
    float directPreciseDistance = 0;
    engine::RandomGenerator random;
    // The cost (a path length) of the shot the last query found; 0 when it found none or has none.
    float lastCost = 0;

    // Made on first use; the table of the current match should exist by then.
    static AllAIBallCounter& Instance();

    // The mirror image of m across the cushion through k with inward normal n, half a ball toward it.
    static engine::Vector3 Mirror(const engine::Vector3& m, const engine::Vector3& k,
                                  const engine::Vector3& n);
    static float GetForceByDistance(float distance);

    void InitHolePoses();
    void InitForceLevels();
    void InitKu();
    void CalMainBallMirror();
    void InitCounters();
    void SetInitBallPos(const std::vector<engine::Ref<BallCtlBase>>& balls);
    void SetAllBallCtls(std::vector<engine::Ref<BallCtlBase>> balls) { allBallCtls = std::move(balls); }
    void SetDirectHoleRange(float value) { directHoleRange = value; }
    void SetDirectPreciseDistance(float value) { directPreciseDistance = value; }
    // A new duel's random source.
    void Seed(uint64_t seed) { random.Seed(seed); }

    void BreakShot(bool& canBreakShot, engine::Vector3& forceDir, float& force);
    void GetMinDirectDir(bool& canDirect, engine::Vector3& minDirectDir, float& force);
    void GetMinFreeBall(bool& canFreeBall, engine::Vector3& freeBallPos, engine::Vector3& forceDir,
                        float& force);
    void GetMinFinalDirectDir(bool& canFinal, engine::Vector3& dir, float& force);
    void GetMinTurnTheBag(bool& canTurnTheBag, engine::Vector3& mainBallForceDir, float& force);
    void GetMinHookBall(bool& canHookBall, engine::Vector3& forceDir, float& force, engine::Vector3& point);
    void GetMinGetFinalHookBall(bool& canFinal, engine::Vector3& dir, float& force);
    void GetMinFinalDrive(bool& canFinal, engine::Vector3& forceDir, float& force);

    AllAIBallCounter();

  private:
    // The pockets' drop points the aim points were made from.
    std::vector<engine::Vector3> holeSources;
    // The balls whose start spots ballInitPos holds, in the same order.
    std::vector<const BallCtlBase*> initOwners;

    static engine::Vector3 MainBallPos();
    static bool InPlay(const BallCtlBase* ball);
    static std::vector<engine::Vector3> DropPoints();
    const engine::Vector3* InitSpotOf(const BallCtlBase* ball) const;
    // visit(counter, cue ball position, best cost so far) for every unpotted candidate in list order;
    // the visitor takes a result only when its cost is strictly below the best, so ties keep the earlier.
    // The table stands still during a search: the physics world is brought up to date once for it.
    template <typename Visit>
    void ForEachCandidate(Visit&& visit) {
        const engine::PhysicsQueryBatch batch;
        const engine::Vector3 from = MainBallPos();
        float best = AIBallCounter::kMaxCost;
        for (size_t i = 0; i < allBallCtls.size() && i < counters.size(); ++i)
            if (InPlay(allBallCtls[i].Get())) visit(counters[i], from, best);
        lastCost = best < AIBallCounter::kMaxCost ? best : 0;
    }
};
