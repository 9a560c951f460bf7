#pragma once
// Ball constants, the spots where a potted cue ball or black ball is put back, and the ball colours.
#include "core/LocalDataBase.h"
#include "engine/core/math/Math.h"

class LocalData_Ball : public LocalDataSingleton<LocalData_Ball> {
  public:
    static constexpr float Radius = 0.5f;
    static constexpr float SpeedStopDiff = 0.01f;
    static constexpr float RotateStopDiff = 0.25f;
    // The balls in play.
    static constexpr int BallLayerMask = 1 << 9;

    // No table.
    void Init() override {}

    // The first spot at x = -7.45, z = 0..6 then -1..-6, where a ball-sized sphere touches no collider
    // of a ball in play; the origin when all are taken.
    engine::Vector3 GetMainBallResetPos() const { return FindFreeSpot(-7.45f); }
    // The same search at x = 6.
    engine::Vector3 GetBlackBallResetPos() const { return FindFreeSpot(6.0f); }

    // RGBA with alpha 128: the colour of a numbered ball (1 to 7 and 9 to 15), white otherwise.
    static engine::Color32 GetBallColor(int number);

  private:
    engine::Vector3 FindFreeSpot(float x) const;
};
