#pragma once
// The regret ball's movement: puts every ball back where the last turn record found it before its
// shot. The match controller handles RegretBall (it drops the turn record and the balls the record
// does not know) and hands the table to ResetBallPos. The animated undo covers the screen, switches
// the balls' colliders off and glides them back (the cue ball in 0.4 s, the others in 1 s); 1 s after
// the request the colliders are on again, the cue is shown and RegretBallEnd is raised. A stage
// cleared meanwhile ends the undo where it stands.
#include <any>

#include "core/WholeDefine.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "stages/config/Ball.h"

class BallCtlBase;

class RegretBallFunction : public engine::Behaviour {
  public:
    static constexpr float kCueBallTime = 0.4f;
    static constexpr float kBallTime = 1.0f;
    static constexpr float kWait = 1.0f;

    // Auto: at once, no mask, no colliders touched, no RegretBallEnd; else the animated undo, whose
    // first step runs inside the call.
    void Awake() override;
    void OnDestroy() override;

    void ResetBallPos(WholeDefine::RegretBallParameter par);

    // Puts the ball on the record's place, turn and pot state, held to its height, stopped and asleep.
    static void Restore(BallCtlBase& ball, const ::Ball& record);
    // 13 for the cue ball, 10 for a potted ball, 9 for a ball on the table.
    static int LayerFor(const ::Ball& record);

  private:
    void OnClearStage(const std::any&);
    void ResetAtOnce();
    engine::Routine Animated(WholeDefine::RegretBallParameter par);
};
