// The match panel in the desktop window under Xvfb (Mesa's software renderer): it is drawn around
// the table with its texts, and its buttons answer the mouse through the window's input.
#include <gtest/gtest.h>

#include <memory>

#include "HudMatch.h"
#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "support/WindowCapture.h"
#include "ui/ResMgr.h"

namespace {

using hudtest::HudMatch;

class PanelWindowTest : public HudMatch {
  protected:
    static void SetUpTestSuite() { test::WindowCapture::StartSuite(); }
    static void TearDownTestSuite() { test::WindowCapture::StopSuite(); }

    void SetUp() override {
        if (std::string why = test::WindowCapture::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    }

    // The stage started and settled headless (drawing those seconds costs much), then the window.
    bool PlayInTheWindow() { return Play() && capture.Open(*runtime); }

    test::Picture Shot(const char* name) {
        Frames(2);
        return capture.Shot(name);
    }

    using Pixel = test::WindowCapture::Pixel;
    // The middle of a UI element on the screen, and the window pixel over it.
    static engine::Vector2 ScreenOf(engine::Component& element) {
        const engine::Vector3 screen =
            ResMgr::Instance()->UICamera->WorldToScreenPoint(element.transform()->position());
        return {screen.x, screen.y};
    }
    Pixel Centre(engine::Component& element) const { return capture.PixelOf(ScreenOf(element)); }
    // The bright glyph pixels of a text in a box of that half size around it.
    static int Glyphs(const test::Picture& shot, Pixel at, int halfWidth, int halfHeight, bool gold) {
        return shot.Count(at.x - halfWidth, at.y - halfHeight, at.x + halfWidth, at.y + halfHeight,
                          [gold](const std::uint8_t* p) {
                              return gold ? p[0] > 200 && p[1] > 140 && p[2] < 110
                                          : p[0] > 215 && p[1] > 215 && p[2] > 215;
                          });
    }

    void Click(engine::Component& element) {
        capture.MouseDown(ScreenOf(element));
        Frames(2);
        capture.MouseUp(ScreenOf(element));
        Frames(3);
    }

    test::WindowCapture capture;
};

TEST_F(PanelWindowTest, ThePanelIsDrawnAroundTheTableWithItsTexts) {
    ASSERT_TRUE(PlayInTheWindow());
    test::Picture shot = Shot("match-panel");
    GamePanel& panel = Panel();
    ASSERT_EQ(panel.text_stage->text(), "第30关");

    EXPECT_GT(Glyphs(shot, Centre(*panel.text_stage), 90, 25, true), 80) << "the stage label";
    EXPECT_GT(Glyphs(shot, Centre(*panel.hpFrame->_txtHP), 25, 25, false), 20) << "the lives";
    EXPECT_GT(Glyphs(shot, Centre(*panel.comboRewardCtl->text_gold), 40, 22, true), 40)
        << "the next pot's gold";
    for (engine::ui::Button* button : {panel.btn_regretBall.Get(), panel.btn_freeBall.Get()}) {
        engine::Transform* label = button->transform()->Find("Label");
        ASSERT_NE(label, nullptr);
        EXPECT_GT(Glyphs(shot, Centre(*label), 40, 15, false), 20) << button->gameObject()->name();
    }
    // The top bar is a navy panel; the cloth shows between the bars.
    const Pixel bar = Centre(*panel.TopFrame->transform());
    EXPECT_TRUE(test::Near(shot.At(bar.x - 100, bar.y + 40), 0x14, 0x21, 0x3D, 30)) << "the top bar";
    const int cloth = shot.Count(170, 400, 370, 600, [](const std::uint8_t* p) { return p[1] > p[0] + 40; });
    EXPECT_GT(cloth, 200 * 200 * 3 / 4) << "the table in the middle";
}

TEST_F(PanelWindowTest, ItsButtonsAnswerTheMouse) {
    ASSERT_TRUE(PlayInTheWindow());
    GamePanel& panel = Panel();
    Frames(2);
    Click(*panel.btn_regretBall);
    EXPECT_EQ(Toasts(), std::vector<std::string>{LocalText("can't use regret ball")})
        << "the first turn has nothing to take back";

    UserDataMgr::AddTelescope(-UserDataMgr::PlayerData()->Telescope());
    Click(*panel.telescopeUI);
    EXPECT_EQ(AdWindows(), std::vector<AdsRewardType>{AdsRewardType::Line});
}

}  // namespace
