/*
 * Steps time by fixed amounts and checks that tweened interface elements hold the value linear
 * easing gives at that moment. A shared panel and its rect transform serve the tests, which add
 * groups, images or sliders as they need them. Each test starts its tweens, runs frames and reads
 * the element back, so the expected numbers depend on the step lengths.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class UiTweens : public test::EngineTest {
  protected:
    GameObject* panel = GameObject::Create("panel");
    // Members initialise in declaration order, so panel has to stay above rect.
    ui::RectTransform* rect = panel->AddComponent<ui::RectTransform>();
};

TEST_F(UiTweens, RectPositionsAndSizes) {
    rect->SetAnchoredPosition(Vector2(10, 20));
    TweenAnchorPosY(rect, 100, 0.5f)->SetEase(Ease::Linear);
    TweenSizeDelta(rect, Vector2(300, 200), 0.5f)->SetEase(Ease::Linear);
    // Half of the 0.5 s: y is 20 + (100 - 20) / 2 = 60 while x stays 10. The size started at 100 x
    // 100, which gives 200 x 150.
    Frame(0.25);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(10, 60));
    EXPECT_EQ(rect->sizeDelta(), Vector2(200, 150));
    Frame(0.25);
    TweenAnchorPosX(rect, 100, 0.1f);
    Frame(0.1);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(100, 100));
    TweenAnchorPos(rect, Vector2::zero, 0.1f);
    Frame(0.1);
    EXPECT_EQ(rect->anchoredPosition(), Vector2::zero);
}

TEST_F(UiTweens, WindowFadeAndGraphics) {
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    group->SetAlpha(0);
    bool shown = false;
    TweenFade(group, 1.0f, 0.2f)->SetEase(Ease::Linear)->OnComplete([&] { shown = true; });

    GameObject* icon = GameObject::Create("icon");
    icon->transform()->SetParent(panel->transform());
    auto* image = icon->AddComponent<ui::Image>();
    image->SetColor(Color(1, 0, 0, 1));
    image->SetFillAmount(0);
    TweenFade(image, 0.0f, 0.2f)->SetEase(Ease::Linear);
    TweenFillAmount(image, 1.0f, 0.2f)->SetEase(Ease::Linear);
    Frame(0.1);
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-5f);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0.5f));
    EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-5f);
    Frame(0.1);
    EXPECT_TRUE(shown);
    TweenColor(image, Color::blue, 0.1f);
    Frame(0.1);
    EXPECT_EQ(image->color(), Color::blue);

    // Killing by target finds tweens of elements of any class (an image is also a raycast filter).
    TweenFade(image, 0.0f, 1.0f);
    // The earlier tweens of this image have run out, so the new fade alone is counted.
    EXPECT_EQ(Tweens::KillTarget(image), 1);
}

TEST_F(UiTweens, SliderValueNotifiesItsListeners) {
    GameObject* bar = GameObject::Create("bar");
    bar->AddComponent<ui::RectTransform>();
    auto* slider = bar->AddComponent<ui::Slider>();
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    TweenValue(slider, 1.0f, 0.2f)->SetEase(Ease::Linear);
    // Two frames of 0.1 s give 0.5 and then 1, one notification each.
    Frames(2, 0.1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0], 0.5f, 1e-5f);
}

}  // namespace
