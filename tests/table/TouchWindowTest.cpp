// The touch controls in a real window under Xvfb: the joystick, the roller and the hit-point window
// are drawn, and the mouse drives them as a finger would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TouchMatch.h"
#include "data/UserDataMgr.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/render/Screen.h"
#include "engine/render/gl/DesktopWindow.h"
#include "engine/res/Resources.h"
#include "engine/ui/UIObject.h"
#include "support/WindowCapture.h"
#include "table/point/PointOperate.h"
#include "table/touch/TouchTemplates.h"

namespace {

using engine::InputInjector;
using engine::Vector2;
using engine::Vector3;

class TouchWindowTest : public test::TouchMatch {
  protected:
    static void SetUpTestSuite() { test::WindowCapture::StartSuite(); }
    static void TearDownTestSuite() { test::WindowCapture::StopSuite(); }
    void SetUp() override {
        if (std::string why = test::WindowCapture::Unavailable(); !why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(capture.Open(*runtime));
    }
    engine::GameObject* Place(const char* path, Vector2 anchored) {
        auto source = engine::Resources::Load<engine::GameObject>(path);
        engine::GameObject* made = source ? engine::Instantiate(source.get(), Panel()) : nullptr;
        if (made && anchored != Vector2::zero) engine::ui::RectOf(made)->SetAnchoredPosition(anchored);
        return made;
    }
    test::Picture Shot(const char* name) {
        Frames(2);
        return capture.Shot(name);
    }
    // A UI element's centre on the screen, and in the picture's pixels (rows from the top).
    static Vector2 ScreenOf(engine::GameObject* go) {
        return engine::RectTransformUtility::WorldToScreenPoint(ResMgr::Instance()->UICamera.Get(),
                                                                go->transform()->position());
    }
    std::pair<int, int> Pixel(const Vector2& screen) const {
        const engine::DesktopWindow& window = *capture.window();
        const float k = static_cast<float>(window.drawableWidth()) / engine::Screen::width();
        return {static_cast<int>(screen.x * k), window.drawableHeight() - static_cast<int>(screen.y * k)};
    }

    test::WindowCapture capture;
};

TEST_F(TouchWindowTest, TheControlsAreDrawnAndTheMouseSetsSpinAndAims) {
    Begin({0, 0, 1});
    UserDataMgr::AddOpenUI(UIType::Point);
    engine::GameObject* pointWindow = Place(TouchTemplatePaths::PointOperate, {});
    engine::GameObject* stick = Place(TouchTemplatePaths::AimingPoint, {-330, -720});
    engine::GameObject* roller = Place(TouchTemplatePaths::Roller, {-120, -880});
    ASSERT_TRUE(pointWindow && stick && roller);
    test::Picture shot = Shot("touch_controls");
    auto gold = [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 140 && p[2] < 90; };
    auto [sx, sy] = Pixel(ScreenOf(stick));
    EXPECT_GT(shot.Count(sx - 70, sy - 70, sx + 70, sy + 70, gold), 50);

    // The joystick pushed up opens the window with the marker above the ball's centre.
    const Vector2 at = ScreenOf(stick);
    InputInjector::Press(at);
    Frame();
    InputInjector::Move(at + Vector2(0, 150));
    Frames(20);
    ASSERT_TRUE(pointWindow->activeSelf());
    EXPECT_NEAR(Cue().HitPoint.y, 0.325f, 1e-4f);
    shot = Shot("touch_hit_point");
    auto ivory = [](const std::uint8_t* p) { return test::Near(p, 244, 241, 230, 30); };
    auto red = [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 90 && p[2] < 90; };
    const int cx = shot.width / 2, cy = shot.height / 2;
    EXPECT_GT(shot.Count(cx - 60, cy - 60, cx + 60, cy + 60, ivory), 1000);
    const int up = static_cast<int>(169 * static_cast<float>(shot.width) / 1080);
    EXPECT_GT(shot.Count(cx - 20, cy - up - 20, cx + 20, cy - up + 20, red), 100);
    InputInjector::Release();
    Frames(20);
    EXPECT_FALSE(pointWindow->activeSelf());

    // A drag on the cloth turns the cue.
    const double before = ScreenAngle();
    const Vector2 from = NearCueBall({-100, 0});
    InputInjector::Drag(from, from - Vector2(0, 150), 10);
    Frames(13);
    EXPECT_GT(TurnedSince(before), 5);
    Shot("touch_aimed");
}

}  // namespace
