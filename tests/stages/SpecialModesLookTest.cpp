// The special modes' windows in the desktop window under Xvfb (Mesa's software renderer): the
// constellation window with a constellation popup over it, and the lucky-ring start popup.
#include <gtest/gtest.h>

#include <string>

#include "map/popups/MapUIMgr.h"
#include "map/special/SpecialStage.h"
#include "map/special/SpecialStageWindow.h"
#include "stages/ring/LuckyCtrl.h"
#include "support/ScriptedMatch.h"
#include "support/WindowCapture.h"

namespace {

class SpecialModesLookTest : public test::ScriptedMatch {
  protected:
    static void SetUpTestSuite() { test::WindowCapture::StartSuite(); }
    static void TearDownTestSuite() { test::WindowCapture::StopSuite(); }

    void SetUp() override {
        if (std::string why = test::WindowCapture::Unavailable(); !why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(capture.Open(*runtime));
    }

    // Bright pixels (texts, icons, buttons; not the navy panel) in the window's middle half.
    static int Bright(const test::Picture& shot) {
        return shot.Count(shot.width / 4, shot.height / 4, shot.width * 3 / 4, shot.height * 3 / 4,
                          [](const std::uint8_t* p) { return p[0] > 200 || p[1] > 200; });
    }

    test::WindowCapture capture;
};

TEST_F(SpecialModesLookTest, TheConstellationWindowAndPopupShowTheirWheelAndTable) {
    SpecialStageWindow* window = SpecialStageWindow::OpenNew();
    ASSERT_NE(window, nullptr);
    RunSeconds(1);
    EXPECT_GT(Bright(capture.Shot("constellation-window")), 2000);
    auto row = LocalData_Constellation::Instance().GetConstellationListConfig(1);
    ASSERT_NE(SpecialStage::OpenNew(row, nullptr), nullptr);
    RunSeconds(1);
    EXPECT_GT(Bright(capture.Shot("constellation-popup")), 1000);
}

TEST_F(SpecialModesLookTest, TheLuckyRingPopupShowsItsThreePrizes) {
    auto* popup = MapUIMgr::Instance()->PopupWindow(LuckyCtrl::kPopup, LuckyCtrl::CreateParamters(),
                                                    {nullptr, nullptr, nullptr});
    ASSERT_NE(popup, nullptr);
    RunSeconds(1);
    EXPECT_GT(Bright(capture.Shot("lucky-ring-popup")), 2000);
}

}  // namespace
