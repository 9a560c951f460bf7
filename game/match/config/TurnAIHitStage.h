#pragma once
// The kind of turn the duel's referee asks the AI to play (the payload of IsTurnAIHit).
enum class TurnAIHitStage {
    // A normal shot.
    None = 0,
    // The kick-off after the player's break was voided.
    MainBallNotCrashBall = 1,
    // The break after the player's dry break.
    MainBallCrashBallLose = 2,
    // A shot with the cue ball in hand.
    AddFreeBall = 3,
};
