#pragma once
// A built stage to aim on with injected pointer input (the mouse, as the desktop window drives it):
// the cue ball at (-8, 0), ball 1 at (4, 0) straight ahead of it, ball 2 at (-8, 5) above it on the
// screen. The table camera looks straight down, screen right being +x and screen up +z; the bare
// match panel of the harness keeps its power slider in the middle of the screen, so the presses
// here stay left of it.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/math/Math.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "support/HeadlessMatch.h"
#include "table/balls/MainBallCtl.h"
#include "table/cue/CueCtl.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"

namespace test {

class TouchMatch : public HeadlessMatch {
  protected:
    static constexpr int kStage = 9001;

    TouchMatch() {
        PutStages(StageType::Normal,
                  {MakeStage(kStage, StageType::Normal, {{0, -8, 0}, {1, 4, 0}, {2, -8, 5}})});
    }

    // Starts the stage, lets the opening aim pass and aims along `aim`.
    void Begin(const engine::Vector3& aim = {0, 0, -1}) {
        ASSERT_TRUE(StartStage(StageType::Normal, kStage));
        RunSeconds(0.5);
        ASSERT_EQ(Game().GameState, GameState::Operate);
        Cue().SetPowDire(aim.normalized(), true);
    }

    CueCtl& Cue() const { return *Game().cueCtl; }
    engine::Vector3 CueBall() const { return Game().MainBallCtl->transform()->position(); }
    engine::Vector3 BallPosition(int index) const {
        return Game().AllBallCtlList[index]->transform()->position();
    }
    // Where a point of the table is on the screen.
    static engine::Vector2 Screen(const engine::Vector3& world) {
        const engine::Vector3 p = ResMgr::Instance()->MainCamera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The aim's angle on the screen, counter-clockwise from screen right, in degrees.
    double ScreenAngle() const { return ScreenAngle(Cue().PowDire); }
    static double ScreenAngle(const engine::Vector3& direction) {
        return std::atan2(static_cast<double>(direction.z), static_cast<double>(direction.x)) * 180 / M_PI;
    }
    static float FrameTime() { return static_cast<float>(kFrame); }
    static engine::Transform* Panel() { return UIMgr::Instance()->GamePanel->transform(); }
};

}  // namespace test
