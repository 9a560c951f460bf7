// The guide service and its saved file, and the highlight mask.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIObject.h"
#include "support/GameFixture.h"
#include "support/TempDataFolder.h"
#include "tutorial/GuideTools.h"
#include "ui/RectGuidanceController.h"

namespace {

// The guide data is read and written as a file, so these tests run against a data folder of their
// own.
class GuideToolsTest : public test::GameTest {
  protected:
    // As a member it exists before the test body first touches the guide data and goes after the
    // body has ended, so no completed kind carries over to another test.
    test::TempDataFolder folder;
};

TEST_F(GuideToolsTest, AFreshSaveHoldsTheNineKindsAndACompletedKindIsNeverShownAgain) {
    GuideTools& guides = GuideTools::Instance();
    auto saved = GuideTools::GetUserGuideData();
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->userGuideDataItems.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(static_cast<int>(saved->userGuideDataItems[i].guideType), i);
        // isShow means that the kind is completed, not that its panel is up, so it is false for
        // all nine in a fresh save.
        EXPECT_FALSE(saved->userGuideDataItems[i].isShow);
    }
    // A kind without a template: shown (no panel, no UI needed).
    EXPECT_TRUE(guides.ShowGuide(GuideType::SelectCountry));
    EXPECT_TRUE(guides.isShowGuide);

    // A finish without a kind changes nothing; with one, the kind is saved completed.
    EventMgr::Tigger(GameEvent::FinishGuide);
    EventMgr::Tigger(GameEvent::FinishGuide, GuideType::Control);
    // The flag was left true by the SelectCountry guide above. It is cleared by hand so that the
    // check after the refused call proves that the call did not set it.
    guides.isShowGuide = false;
    EXPECT_FALSE(guides.ShowGuide(GuideType::Control));
    EXPECT_FALSE(guides.isShowGuide);
    saved = GuideTools::GetUserGuideData();
    ASSERT_TRUE(saved.has_value());
    int completed = 0;
    for (const auto& item : saved->userGuideDataItems)
        completed += item.isShow;
    // The sum counts the true flags. Exactly one means that the finish without a kind marked
    // nothing, and that showing SelectCountry did not complete it.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(saved->userGuideDataItems[static_cast<int>(GuideType::Control)].isShow);

    // A kind the file lacks is added, not completed; the switch off shows nothing.
    EXPECT_FALSE(guides.IsPassGuide(GuideType::StageFive));
    // The question itself changes the file: asking about a kind that has no entry adds one, so 9
    // entries become 10.
    EXPECT_EQ(GuideTools::GetUserGuideData()->userGuideDataItems.size(), 10u);
    guides.ControlShowGuide = false;
    // Init has not been completed, so only the switch can be the reason for the refusal.
    EXPECT_FALSE(guides.ShowGuide(GuideType::Init));
}

// The target is 200 by 100 with its centre at (150, 300). A hole closed onto it therefore has the
// half sizes 100 in x and 50 in y, which are the end values both tests expect.
class HighlightTest : public test::GameTest {
  protected:
    void SetUp() override {
        engine::GameObject* canvasObject = engine::ui::CreateUIObject("Canvas");
        // In overlay mode world corners are screen points as well, which is what lets ScreenCorner
        // use them without a camera.
        canvasObject->AddComponent<engine::ui::Canvas>()->SetRenderMode(
            engine::ui::RenderMode::ScreenSpaceOverlay);
        mask = RectGuidanceController::Create(canvasObject->transform());
        filter = mask->GetComponent<GuidanceEventPenetrate>();
        target = engine::ui::RectOf(
            engine::ui::CreateUIObject("Target", canvasObject->transform(), {200, 100}, {150, 300}));
        Frame();
    }
    // The time scale is global, so a test that pauses the game must not leave it at 0 for the next
    // one.
    void TearDown() override { engine::Time::SetTimeScale(1); }

    engine::Vector2 ScreenCorner(int index) const {
        const auto corners = target->GetWorldCorners();
        return {corners[index].x, corners[index].y};
    }

    RectGuidanceController* mask = nullptr;
    GuidanceEventPenetrate* filter = nullptr;
    engine::ui::RectTransform* target = nullptr;
};

// With the time scale at 0 the hole still closes, so its routine cannot depend on scaled time. It
// is still wider than the target after 30 frames and has its exact size after 70.
TEST_F(HighlightTest, PausedTheHoleClosesExactlyOntoTheTargetAndOnlyClicksInsideItPass) {
    const float openX = mask->SliderX(), openY = mask->SliderY();
    EXPECT_GT(openX, 0);
    // The filter answers true where the mask takes the click and false where the click goes
    // through. Without a target it is false, so the open mask blocks nothing at this point.
    EXPECT_FALSE(filter->IsRaycastLocationValid(ScreenCorner(0), nullptr));

    engine::Time::SetTimeScale(0);
    mask->SetTarget(target, true, 1.0f);
    EXPECT_GE(mask->SliderX(), openX / 2);
    EXPECT_GE(mask->SliderY(), openY / 2);
    EXPECT_NEAR(mask->Center().x, 150, 0.01);
    EXPECT_NEAR(mask->Center().y, 300, 0.01);
    Frames(30);
    EXPECT_GT(mask->SliderX(), 100);
    Frames(40);
    // The paused closing ends on the exact size, so no tolerance is needed here, unlike in the
    // smoothed one.
    EXPECT_FLOAT_EQ(mask->SliderX(), 100);
    EXPECT_FLOAT_EQ(mask->SliderY(), 50);
    // The routine leaves the current offsets: a second target starts from at least those.
    EXPECT_GE(mask->_currentOffsetX, openX / 2);

    const engine::Vector2 inside = (ScreenCorner(0) + ScreenCorner(2)) / 2;
    EXPECT_FALSE(filter->IsRaycastLocationValid(inside, nullptr));
    EXPECT_TRUE(filter->IsRaycastLocationValid(ScreenCorner(2) + engine::Vector2{1, 1}, nullptr));

    mask->ClearTaget();
    EXPECT_FALSE(filter->IsRaycastLocationValid(ScreenCorner(2) + engine::Vector2{1, 1}, nullptr));
    // Clearing the target opens the hole to its first width again and lets clicks through
    // everywhere, even one pixel outside the old target.
    EXPECT_FLOAT_EQ(mask->SliderX(), openX);
}

TEST_F(HighlightTest, UnpausedTheHoleSmoothsOntoTheTarget) {
    mask->SetTarget(target, false, 0.5f);
    // The dark bands border the hole on every frame of the close-in, on both axes.
    for (int frame = 0; frame < 240; frame += 20) {
        Frames(20);
        const engine::Vector4 c = mask->Center();
        const engine::Rect r = engine::ui::RectOf(mask->gameObject())->rect();
        // These are the hole's edges in the order of the bands: top, bottom, left, right. The
        // closed hole gives 350, 250, 50 and 250. While it is wider than the mask, clamping puts
        // an edge on the mask's border. The list is indexed by band, so order and number must
        // agree with mask->bands.
        const float edges[] = {std::clamp(c.y + mask->SliderY(), r.yMin(), r.yMax()),
                               std::clamp(c.y - mask->SliderY(), r.yMin(), r.yMax()),
                               std::clamp(c.x - mask->SliderX(), r.xMin(), r.xMax()),
                               std::clamp(c.x + mask->SliderX(), r.xMin(), r.xMax())};
        for (size_t i = 0; i < mask->bands.size(); ++i) {
            const auto corners = engine::ui::RectOf(mask->bands[i]->gameObject())->GetWorldCorners();
            // Centre and half sizes are in the mask's own space, so the band corners are brought
            // there before they are compared.
            const engine::Vector3 low = mask->transform()->InverseTransformPoint(corners[0]);
            const engine::Vector3 high = mask->transform()->InverseTransformPoint(corners[2]);
            // The side facing the hole is compared: the lower edge of band 0, the upper edge of
            // band 1, the right edge of band 2 and the left edge of band 3.
            const float edge = i == 0 ? low.y : i == 1 ? high.y : i == 2 ? high.x : low.x;
            EXPECT_NEAR(edge, edges[i], 0.01f) << "band " << i << " at frame " << frame + 20;
        }
    }
    // Smoothing nears its goal step by step, so the end is checked within half a unit.
    EXPECT_NEAR(mask->SliderX(), 100, 0.5);
    EXPECT_NEAR(mask->SliderY(), 50, 0.5);
}

}  // namespace
