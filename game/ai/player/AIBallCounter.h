#pragma once
// The AI's geometry for one candidate ball: the direct points (where the cue ball's centre must be
// at contact to send the ball to each pocket it has a free path to), its reachability from the cue
// ball, and its evaluation for every shot kind. The per-pocket lists are worked out once per search
// round (isOneRound) and shared by the kinds of that round.
#include <limits>
#include <vector>

#include "engine/core/math/Math.h"

class AllAIBallCounter;

class AIBallCounter {
  public:
    static constexpr float kMaxCost = std::numeric_limits<float>::max();

    engine::Vector3 ballPos;
    // The service's pocket aim points (the same list object for every counter).
    const std::vector<engine::Vector3>* holsPoses = nullptr;
    std::vector<engine::Vector3> hole2TragetballDirs;
    std::vector<float> hole2TargetballDistances;
    std::vector<engine::Vector3> directPoints;
    bool isOneRound = false;
    bool isClickable = false;
    float directHoleRange = 0;
    float directPreciseDistance = 0;
    // The service: its cushions, the cue ball's mirrors and the duel's random source.
    AllAIBallCounter* service = nullptr;

    // The cut tests, by the cosine between the cue ball's and the object ball's travel: a direct pot
    // takes a cut up to 60 degrees either way, a kick only one strictly thinner than 60.
    static bool DirectCutAccepted(float cosine) { return !(cosine < 0.5f && cosine > -0.5f); }
    static bool KickCutAccepted(float cosine) { return cosine > 0.5f; }

    AIBallCounter(const engine::Vector3& ballPos, const std::vector<engine::Vector3>* holsPoses,
                  AllAIBallCounter* service);

    void SetBallPos(const engine::Vector3& pos) { ballPos = pos; }
    void SetDirectHoleRange(float value) { directHoleRange = value; }
    void SetDirectPreciseDistance(float value) { directPreciseDistance = value; }

    void CalDirectPoints(bool isFreeBall, bool ignoreCenter);
    bool IsCliskAble(const engine::Vector3& mainBallPos) const;

    void CalDirectDir(const engine::Vector3& mainBallPos, bool& canDirect, engine::Vector3& minDirectDir,
                      float& minDistance);
    void CalFreeBall(bool& canFreeBall, engine::Vector3& mainBallPos, engine::Vector3& forceDirection,
                     float& distance);
    void GetFinalDirectPos(const engine::Vector3& mainBallPos, bool& canFinalDirect, engine::Vector3& dir,
                           float& dis, float& force) const;
    void CalTurnTheBag(const engine::Vector3& mainBallPos, bool& canTurnTheBag,
                       engine::Vector3& mainBallForceDir, float& destance) const;
    void GetHookBall(const engine::Vector3& mainBallPos, bool& canHookBall, engine::Vector3& mainBallForceDir,
                     float& minDistance, engine::Vector3& minPoint);
    void GetFinalHookBall(const engine::Vector3& mainBallPos, bool& canFinalDirect, engine::Vector3& dir,
                          float& dis) const;
};
