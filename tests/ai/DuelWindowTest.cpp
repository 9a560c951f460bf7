// The duel drawn in the desktop window under Xvfb: the group-ball rows on the table's top rail in the
// pool colours, the group tip, and the result window.
#include <gtest/gtest.h>

#include <string>

#include "DuelFixture.h"
#include "support/WindowCapture.h"
#include "ui/ResMgr.h"
#include "ui/UIMgr.h"

namespace {

using aitest::DuelTest;

class DuelWindowTest : public DuelTest {
  protected:
    static void SetUpTestSuite() { test::WindowCapture::StartSuite(); }
    static void TearDownTestSuite() { test::WindowCapture::StopSuite(); }

    void SetUp() override {
        if (std::string why = test::WindowCapture::Unavailable(); !why.empty()) GTEST_SKIP() << why;
    }

    test::Picture Shot(const char* name) {
        Frames(2);
        return capture.Shot(name);
    }
    // The window pixel (from the top) at the middle of a UI element.
    std::pair<int, int> Centre(engine::Component& element) const {
        const engine::Vector3 screen =
            ResMgr::Instance()->UICamera->WorldToScreenPoint(element.transform()->position());
        engine::DesktopWindow* window = capture.window();
        const float k = static_cast<float>(window->drawableWidth()) / 1080.0f;
        return {static_cast<int>(screen.x * k), window->drawableHeight() - static_cast<int>(screen.y * k)};
    }

    test::WindowCapture capture;
};

TEST_F(DuelWindowTest, TheRowsTheTipAndTheResultAreDrawn) {
    StartDuel(1);
    DuelTest::Shot(1, {1});
    DuelTest::Shot(10, {10});
    ASSERT_EQ(Referee().playerSelect, AIPKStage::PlayerSelectFlower);
    // As a map node does, the node map gives way to the match.
    UIMgr::Instance()->MapContainer->gameObject()->SetActive(false);
    ASSERT_TRUE(capture.Open(*runtime));
    test::Picture duel = Shot("duel-rows");
    ASSERT_FALSE(duel.empty());
    // The player's first slot is the yellow 9; the AI's first, the 1 potted on the break, is dimmed.
    auto yellow = [](const std::uint8_t* p) { return p[0] > 180 && p[1] > 150 && p[2] < 90; };
    auto dim = [](const std::uint8_t* p) { return p[0] > 60 && p[0] < 150 && p[2] < 60; };
    const auto [px, py] = Centre(*Referee().playerUIBalls[0]->transform());
    EXPECT_GT(duel.Count(px - 3, py - 3, px + 3, py + 3, yellow), 20);
    const auto [ax, ay] = Centre(*Referee().aiUIBalls[0]->transform());
    EXPECT_EQ(duel.Count(ax - 3, ay - 3, ax + 3, ay + 3, yellow), 0);
    EXPECT_GT(duel.Count(ax - 3, ay - 3, ax + 3, ay + 3, dim), 20);

    // Stage 1's tasks: "1,5" not met (two balls), "2,3" not met, "3" met: one gold star of three.
    Referee().GameOver(true);
    Frames(20);
    test::Picture report = Shot("duel-report");
    AIReporter* window = Report();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->stars.size(), 3u);
    auto gold = [](const std::uint8_t* p) { return p[0] > 220 && p[1] > 150 && p[1] < 200 && p[2] < 80; };
    int lit = 0;
    for (const auto& star : window->stars) {
        const auto [x, y] = Centre(*star);
        lit += report.Count(x - 4, y - 4, x + 4, y + 4, gold) > 20 ? 1 : 0;
    }
    EXPECT_EQ(lit, 1);
}

}  // namespace
