/*
 * Tests the two covers the shell can lay over its screens: a mask that swallows taps until its
 * delay ends or the caller destroys it, and a full-screen fade with one callback after each fade.
 * A button in the window container serves as the probe, its click counter telling whether a tap
 * got through. Time moves by stepped frames, so checks sit a little to either side of a deadline.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ShellFixture.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"

using namespace shelltest;

namespace {

class MaskAndFadeTest : public ShellTest {
  protected:
    ui::Button* ButtonUnderTheMasks(int& clicks) {
        GameObject* go = ui::CreateUIObject("Button", shell.windowMgr->windowContainer.Get());
        RectOf(go)->SetSizeDelta({300, 200});
        go->AddComponent<ui::Image>();
        auto* button = go->AddComponent<ui::Button>();
        button->onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
};

TEST_F(MaskAndFadeTest, TimedMaskBlocksTapsAndGoesAwayAfterItsDelay) {
    int clicks = 0;
    ui::Button* button = ButtonUnderTheMasks(clicks);
    Ref<GameObject> mask = ui().CreateMask(1.5f);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->transform()->parent(), ui().maskContainer.Get());

    Tap(button->gameObject());
    EXPECT_EQ(clicks, 0);
    // The tap above already took 3 frames, so this ends at 0.05 + 1.4 = 1.45 s, just short of the
    // 1.5 s delay; the next 0.1 s crosses it.
    Seconds(1.4);
    EXPECT_TRUE(mask);
    Seconds(0.1);
    EXPECT_FALSE(mask);
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(MaskAndFadeTest, MaskWithoutDelayStaysUntilTheCallerDestroysIt) {
    Ref<GameObject> mask = ui().CreateMask();
    Seconds(5);
    EXPECT_TRUE(mask);
    Destroy(mask.Get());
    Frame();
    EXPECT_FALSE(mask);
}

TEST_F(MaskAndFadeTest, FullScreenFadeRunsItsActionsBetweenTheFades) {
    ui::CanvasGroup* overlay = ui().cg_FadeInAndFadeOut.Get();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    std::vector<double> inAt, outAt;
    auto now = [] { return Time::time(); };
    ui().FadeInAndFadeOut(
        0.2f, [&] { inAt.push_back(now()); }, 0.5f, 0.2f, [&] { outAt.push_back(now()); });
    EXPECT_TRUE(overlay->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(overlay->alpha(), 0);
    const double start = now();

    Seconds(0.1);
    EXPECT_GT(overlay->alpha(), 0.5f);
    EXPECT_LT(overlay->alpha(), 1.0f);
    Seconds(0.15);
    ASSERT_EQ(inAt.size(), 1u);
    EXPECT_NEAR(inAt[0] - start, 0.2, 0.02);
    EXPECT_FLOAT_EQ(overlay->alpha(), 1);
    EXPECT_TRUE(outAt.empty());

    // This brings the total to 1 s, past the end at 0.2 fade in + 0.5 hold + 0.2 fade out = 0.9 s.
    Seconds(0.75);
    ASSERT_EQ(outAt.size(), 1u);
    EXPECT_NEAR(outAt[0] - start, 0.9, 0.03);
    EXPECT_FALSE(overlay->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(overlay->alpha(), 0);
}

}  // namespace
