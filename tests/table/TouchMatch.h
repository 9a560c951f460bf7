#pragma once
// A built stage to aim on with injected pointer input (the mouse, as the desktop window drives it):
// the cue ball at (-8, 0, 4), ball 1 at (4, 0, 4) straight along +x from it, ball 2 at (-8, 0, -4)
// along -z. The table camera looks straight down (the table's +x up the portrait screen); the real
// match panel carries the touch controls: the spin joystick at the lower right, the roller at the
// left edge, the hit-point window over the panel. The map screen is hidden, as a stage launched
// from the map hides it.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/math/Math.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/UIObject.h"
#include "map/MapTools.h"
#include "support/HeadlessMatch.h"
#include "table/balls/MainBallCtl.h"
#include "table/cue/CueCtl.h"
#include "table/point/AimingPointCtl.h"
#include "table/point/PointOperate.h"
#include "table/touch/RollerCtl.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"

namespace test {

class TouchMatch : public HeadlessMatch {
  protected:
    static constexpr int kStage = 9001;

    TouchMatch() {
        PutStages(StageType::Normal,
                  {MakeStage(kStage, StageType::Normal, {{0, -8, 4}, {1, 4, 4}, {2, -8, -4}})});
    }

    // Starts the stage, lets the opening aim and the panel's settling (2 s without touches) pass
    // and aims along `aim`.
    void Begin(const engine::Vector3& aim = {0, 0, 1}, StageType type = StageType::Normal) {
        MapTools::SetMapShown(false);
        ASSERT_TRUE(StartStage(type, kStage));
        RunSeconds(2.6);
        ASSERT_EQ(Game().GameState, GameState::Operate);
        Cue().SetPowDire(aim.normalized(), true);
    }

    CueCtl& Cue() const { return *Game().cueCtl; }
    engine::Vector3 CueBall() const { return Game().MainBallCtl->transform()->position(); }
    engine::Vector3 BallPosition(int index) const {
        return Game().AllBallCtlList[index]->transform()->position();
    }
    static engine::Camera& TableCamera() { return *ResMgr::Instance()->MainCamera; }
    // Where a point of the table is on the screen, and the point of the table under a screen point.
    static engine::Vector2 Screen(const engine::Vector3& world) {
        const engine::Vector3 p = TableCamera().WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static engine::Vector3 Table(const engine::Vector2& screen) {
        const engine::Vector3 p = TableCamera().ScreenToWorldPoint({screen.x, screen.y, 0});
        return {p.x, 0, p.z};
    }
    // The screen point `offset` pixels from the cue ball's.
    engine::Vector2 NearCueBall(const engine::Vector2& offset) const { return Screen(CueBall()) + offset; }
    // A direction of the table as seen on the screen: degrees counter-clockwise from screen right.
    static double ScreenAngle(const engine::Vector3& direction) {
        const engine::Transform* camera = TableCamera().transform();
        const double right = engine::Vector3::Dot(direction, camera->right());
        const double up = engine::Vector3::Dot(direction, camera->up());
        return std::atan2(up, right) * 180 / M_PI;
    }
    double ScreenAngle() const { return ScreenAngle(Cue().PowDire); }
    // How far the aim has turned on the screen since it had the angle `before`, counter-clockwise
    // positive, within half a turn.
    double TurnedSince(double before) const { return std::remainder(ScreenAngle() - before, 360.0); }
    static float FrameTime() { return static_cast<float>(kFrame); }
    static engine::Transform* Panel() { return UIMgr::Instance()->GamePanel->transform(); }
    // The panel's touch controls.
    static engine::GameObject& Stick() {
        return *Panel()->GetComponentInChildren<AimingPointCtl>(true)->gameObject();
    }
    static RollerCtl& Roller() { return *Panel()->GetComponentInChildren<RollerCtl>(true); }
    static PointOperate& PointWindow() { return *Panel()->GetComponentInChildren<PointOperate>(true); }
    // Where a point of the interface is on the screen, and a UI element's centre.
    static engine::Vector2 UIScreen(const engine::Vector3& world) {
        return engine::RectTransformUtility::WorldToScreenPoint(ResMgr::Instance()->UICamera.Get(), world);
    }
    static engine::Vector2 UIScreen(engine::GameObject& element) {
        const engine::ui::RectTransform* rect = engine::ui::RectOf(&element);
        const engine::Vector2 centre = rect->rect().center();
        return UIScreen(rect->TransformPoint({centre.x, centre.y, 0}));
    }
    static engine::Vector2 UIScreen(engine::Component& element) { return UIScreen(*element.gameObject()); }
};

}  // namespace test
