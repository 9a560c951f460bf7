// The report windows in the desktop window under Xvfb (Mesa's software renderer), after a won
// fixture table of one object ball: the three-star report of level 7 with its stars, rewards, points
// and the row towards the reward box, and the normal report of stage 7; level 7's pre-stage window;
// the constellation window with a constellation popup, and the lucky-ring start popup (this suite
// owns the executable's virtual display).
#include <gtest/gtest.h>

#include <string>

#include "hud/report/ReportWindow.h"
#include "map/popups/MapUIMgr.h"
#include "map/special/SpecialStage.h"
#include "map/special/SpecialStageWindow.h"
#include "map/templates/MapTemplatePaths.h"
#include "stages/report/NormalStarReportWindow.h"
#include "stages/ring/LuckyCtrl.h"
#include "support/ScriptedMatch.h"
#include "support/WindowCapture.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"

namespace {

constexpr int kLevel = 7;

class ReportLookTest : public test::ScriptedMatch {
  protected:
    static void SetUpTestSuite() { test::WindowCapture::StartSuite(); }
    static void TearDownTestSuite() { test::WindowCapture::StopSuite(); }

    void SetUp() override {
        if (std::string why = test::WindowCapture::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    }

    // The stage won headless (drawing the shots costs much), then the window over the report.
    void WinAndOpenTheWindow(StageType type, engine::GameObject* report) {
        PutStages(type, {MakeStage(kLevel, type, {{0, -8, 0}, {1, 4, 2}})});
        ASSERT_TRUE(StartStage(type, kLevel, std::to_string(kLevel)));
        ASSERT_TRUE(ClearTheTable());
        ASSERT_TRUE(RunUntil([report] { return report->activeSelf(); }, 3));
        ASSERT_TRUE(capture.Open(*runtime));
    }

    // Bright pixels (texts, icons, buttons; not the navy panel) in the window's middle half.
    static int Bright(const test::Picture& shot) {
        return shot.Count(shot.width / 4, shot.height / 4, shot.width * 3 / 4, shot.height * 3 / 4,
                          [](const std::uint8_t* p) { return p[0] > 200 || p[1] > 200; });
    }

    test::WindowCapture capture;
};

TEST_F(ReportLookTest, TheThreeStarReportShowsItsStarsRewardsAndBoxRow) {
    ASSERT_TRUE(StartBackend());
    auto* report = dynamic_cast<NormalStarReportWindow*>(UIMgr::Instance()->normalStarReportWindow.Get());
    ASSERT_NE(report, nullptr);
    ASSERT_NO_FATAL_FAILURE(WinAndOpenTheWindow(StageType::NormalThreeStar, report->gameObject()));
    // The experience, the points reply and the box row have come by then.
    ASSERT_TRUE(RunUntil([report] { return report->points > 0; }));
    RunSeconds(4);
    test::Picture shot = capture.Shot("three-star-report");
    EXPECT_GT(Bright(shot), 2000);
    EXPECT_EQ(report->BoxSlot_List.size(), 4u);
}

TEST_F(ReportLookTest, TheNormalReportShowsItsRewardsAndButtons) {
    auto* report = dynamic_cast<ReportWindow*>(UIMgr::Instance()->ReportWindow.Get());
    ASSERT_NE(report, nullptr);
    ASSERT_NO_FATAL_FAILURE(WinAndOpenTheWindow(StageType::Normal, report->gameObject()));
    // The match's all-combo banner has gone by then.
    RunSeconds(4);
    test::Picture shot = capture.Shot("normal-report");
    EXPECT_GT(Bright(shot), 2000);
}

TEST_F(ReportLookTest, ThePreStageWindowShowsItsRewardsTasksAndRow) {
    ASSERT_TRUE(capture.Open(*runtime));
    auto* window = MapUIMgr::Instance()->PopupWindow(MapTemplatePaths::NormalThreeStarStageWindow,
                                                     std::to_string(kLevel), {nullptr, nullptr});
    ASSERT_NE(window, nullptr);
    RunSeconds(1);
    test::Picture shot = capture.Shot("pre-stage-window");
    EXPECT_GT(Bright(shot), 2000);
}

TEST_F(ReportLookTest, TheConstellationWindowAndPopupShowTheirWheelAndTable) {
    ASSERT_TRUE(capture.Open(*runtime));
    ASSERT_NE(SpecialStageWindow::OpenNew(), nullptr);
    RunSeconds(1);
    EXPECT_GT(Bright(capture.Shot("constellation-window")), 2000);
    ASSERT_NE(
        SpecialStage::OpenNew(LocalData_Constellation::Instance().GetConstellationListConfig(1), nullptr),
        nullptr);
    RunSeconds(1);
    EXPECT_GT(Bright(capture.Shot("constellation-popup")), 1000);
}

TEST_F(ReportLookTest, TheLuckyRingPopupShowsItsThreePrizes) {
    ASSERT_TRUE(capture.Open(*runtime));
    auto* popup = MapUIMgr::Instance()->PopupWindow(LuckyCtrl::kPopup, LuckyCtrl::CreateParamters(),
                                                    {nullptr, nullptr, nullptr});
    ASSERT_NE(popup, nullptr);
    RunSeconds(1);
    EXPECT_GT(Bright(capture.Shot("lucky-ring-popup")), 2000);
}

}  // namespace
