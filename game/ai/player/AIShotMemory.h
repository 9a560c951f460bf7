#pragma once
// The shots the AI has played from the table as it lies now. The strike and the physics are
// deterministic, so a shot played from this very table is known to have left it as it is (a soft
// shot that stops short of its ball, a free ball put back on the same spot after it) and would do
// so every time. Such a shot is played harder at each try, and once it has been played at full
// power it is given up: the level goes on with the next kind of its cascade.
#include <vector>

#include "engine/core/math/Math.h"

class AIShotMemory {
  public:
    // Force added at each further try of the same shot.
    static constexpr float kForceStep = 20;
    static constexpr float kMaxForce = 100;

    // Where every ball of the match lies and whether it is potted, in the match's order.
    struct BallState {
        engine::Vector3 pos;
        bool potted = false;
    };
    static std::vector<BallState> TableNow();

    void Clear();
    // The tries of this shot from the table as it lies now; tries made on another table are
    // forgotten.
    int TimesPlayed(const std::vector<BallState>& table, const engine::Vector3& dir, float force);
    // The shot has been played at full power from this table already.
    bool Exhausted(const std::vector<BallState>& table, const engine::Vector3& dir, float force);
    // Records a try of the shot and gives the force to strike it with.
    float Play(const std::vector<BallState>& table, const engine::Vector3& dir, float force);

  private:
    struct Tried {
        engine::Vector3 dir;
        float force = 0;
        int times = 0;
    };

    void OnTable(const std::vector<BallState>& now);
    Tried* Find(const engine::Vector3& dir, float force);

    std::vector<BallState> table;
    std::vector<Tried> tried;
};
