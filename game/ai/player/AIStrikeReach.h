#pragma once
// How far a strike carries on this table: the cue ball set moving by a slider percent with a cue's
// power rolls about kDistancePerSpeed for each unit of start speed above kRestSpeed (the cloth and
// the rest test stop it there). The AI's forces are percents that do not look at the cue: with a
// weak cue a shot may stop short of its ball or its pocket, so the AI strikes at least with the
// force that carries the shot's path.
class AIStrikeReach {
  public:
    static constexpr float kDistancePerSpeed = 3.3f;
    static constexpr float kRestSpeed = 3.5f;
    // The path a shot is given, as a share of its length: the object ball leaves a cut slower, and
    // a carry just to the pocket's mouth is no pot.
    static constexpr float kPathMargin = 1.25f;

    // The distance the cue ball rolls alone for a slider percent with a cue's power and a ball mass.
    static float Reach(float force, float cuePower, float mass = 1);
    // The least whole slider percent (at most 100) whose strike carries the distance.
    static float ForceToReach(float distance, float cuePower, float mass = 1);
    // The force to strike a shot with: the shot's own, or the one that carries its path with the
    // match's cue when that is more.
    static float ForShot(float force, float path);
};
