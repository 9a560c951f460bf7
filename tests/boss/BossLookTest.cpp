// The boss windows and the hero report drawn in the desktop window under Xvfb: the boss window with
// its column, preview, stars and rewards; a building's boss list; the report of a three-star win.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "map/boss/BossNewWindow.h"
#include "map/boss/BossWindow.h"
#include "stages/hero/HeroReportWindow.h"
#include "support/HeroMatch.h"
#include "support/WindowCapture.h"

namespace {

class BossLookTest : public test::HeroMatch {
  protected:
    static void SetUpTestSuite() { test::WindowCapture::StartSuite(); }
    static void TearDownTestSuite() { test::WindowCapture::StopSuite(); }
    void SetUp() override {
        if (std::string why = test::WindowCapture::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    }

    // Bright pixels (texts, stars, buttons; not the navy panels) in the window's middle half.
    static int Bright(const test::Picture& shot) {
        return shot.Count(shot.width / 4, shot.height / 4, shot.width * 3 / 4, shot.height * 3 / 4,
                          [](const std::uint8_t* p) { return p[0] > 200 || p[1] > 200; });
    }

    test::WindowCapture capture;
};

TEST_F(BossLookTest, TheBossWindowTheBuildingListAndTheHeroReport) {
    ASSERT_NE(OpenBossWindow(kBoss), nullptr);
    ASSERT_TRUE(capture.Open(*runtime));
    RunSeconds(0.5);
    EXPECT_GT(Bright(capture.Shot("boss-window")), 2000);

    BossWindow* list = BossWindow::Create();
    ASSERT_NE(list, nullptr);
    list->Open(1);
    RunSeconds(0.5);
    EXPECT_GT(Bright(capture.Shot("boss-list-window")), 2000);
    list->OnBtn_Close();
    RunSeconds(0.5);

    ASSERT_TRUE(Challenge(*FindWindow<BossNewWindow>()));
    ASSERT_TRUE(ShotWithPots({{1, BagType::Top}, {2, BagType::Top}, {3, BagType::Bottom}}));
    RunSeconds(1);
    ASSERT_NE(FindWindow<HeroReportWindow>(), nullptr);
    EXPECT_GT(Bright(capture.Shot("hero-report")), 2000);
}

}  // namespace
