/*
 * Hands the match hooks one attach function for each in-match aid, plus the test for diamond
 * balls, so that the hooks can reach the aids without naming their classes.
 */
#include "match/aids/MatchAids.h"

#include "engine/core/GameObject.h"
#include "match/MatchHooks.h"
#include "match/aids/BuffBallFunction.h"
#include "match/aids/LastGoalCameraFunction.h"
#include "match/aids/LockingBallFunction.h"
#include "match/aids/RegretBallFunction.h"
#include "match/aids/SpecialGoalFunction.h"
#include "table/balls/BallCtlBase.h"
#include "table/balls/BuffBallCtl.h"

namespace {

template <typename T>
void AttachOnce(engine::GameObject& go) {
    // The check keeps a repeated attach from adding a second copy, which would handle each event
    // twice.
    if (!go.GetComponent<T>()) go.AddComponent<T>();
}

}  // namespace

void InstallMatchAids() {
    MatchHooks& hooks = MatchHooks::Instance();
    hooks.SetAid(MatchAid::RegretBallFunction, AttachOnce<RegretBallFunction>);
    hooks.SetAid(MatchAid::LockingBallFunction, AttachOnce<LockingBallFunction>);
    hooks.SetAid(MatchAid::BuffBallFunction, AttachOnce<BuffBallFunction>);
    hooks.SetAid(MatchAid::SpecialGoalFunction, AttachOnce<SpecialGoalFunction>);
    hooks.SetAid(MatchAid::LastGoalCameraFunction, AttachOnce<LastGoalCameraFunction>);
    hooks.BuffBalls.IsDiamondBall = [](BallCtlBase& ball) {
        auto* buffs = ball.GetComponent<BuffBallCtl>();
        // A ball without a BuffBallCtl is an ordinary one and answers false.
        return buffs && buffs->IsDiamondBall();
    };
}
