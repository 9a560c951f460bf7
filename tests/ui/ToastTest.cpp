/*
 * Drives toasts through the UI manager's Tips and TipsUseTelescope calls and steps the clock
 * through their life. A toast with text pops up, waits, rises and destroys itself; a telescope
 * toast slides along x instead and also ends when the Power event is sent. Tests that wait for the
 * end hold the toast in a Ref, which turns false once the object is gone. Times add up within a
 * test, since each wait continues where the last one stopped.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShellFixture.h"
#include "core/EventMgr.h"
#include "core/LocalizationManager.h"
#include "ui/TipsSlot.h"

using namespace shelltest;

namespace {

class ToastTest : public ShellTest {};

TEST_F(ToastTest, NormalToastPopsWaitsRisesAndIsGoneAfterOnePointSevenSeconds) {
    Ref<TipsSlot> toast = ui().Tips("Not enough gold");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->transform()->parent(), ui().tipsContainer.Get());
    EXPECT_EQ(toast->tipsMode, TipsMode::Normal);
    EXPECT_EQ(toast->text_content->text(), "Not enough gold");
    // No frame has run yet, so this is the state the pop starts from: transparent and scaled to
    // nothing.
    EXPECT_FLOAT_EQ(toast->cg->alpha(), 0);
    EXPECT_EQ(toast->transform()->localScale(), Vector3::zero);

    Seconds(0.6);
    EXPECT_NEAR(toast->cg->alpha(), 1, 1e-4);
    EXPECT_NEAR(toast->transform()->localScale().x, 1, 1e-4);
    Seconds(0.5);  // 1.1 s: still waiting in place
    EXPECT_NEAR(RectOf(toast->gameObject())->anchoredPosition().y, 0, 1e-4);

    Seconds(0.55);  // 1.65 s: nearly at its end position, fading out
    ASSERT_TRUE(toast);
    EXPECT_GT(RectOf(toast->gameObject())->anchoredPosition().y, 95);
    EXPECT_NEAR(RectOf(toast->gameObject())->anchoredPosition().x, 0, 1e-4);
    EXPECT_LT(toast->cg->alpha(), 0.1f);
    // This brings the total to 1.75 s, just past the end of the toast's life.
    Seconds(0.1);
    EXPECT_FALSE(toast);
}

TEST_F(ToastTest, FontSizeFollowsTheTextLengthInUtf16Units) {
    struct Case {
        std::string text;
        int fontSize;
    };
    // The limit lies between 19 and 20 units, so the cases sit directly on either side of it.
    const Case cases[] = {
        {std::string(19, 'a'), TipsSlot::kLargeFontSize},
        {std::string(20, 'a'), TipsSlot::kSmallFontSize},
        // 19 CJK characters are 19 units.
        {[] {
             std::string s;
             // This character takes three bytes in UTF-8, so counting bytes would give 57 and
             // choose the small font.
             for (int i = 0; i < 19; ++i)
                 s += "金";
             return s;
         }(),
         TipsSlot::kLargeFontSize},
        // Characters outside the basic plane count twice: 10 of them are 20 units.
        {[] {
             std::string s;
             // Counting code points would give 10 and bytes 40; two UTF-16 units for each make
             // exactly 20.
             for (int i = 0; i < 10; ++i)
                 s += "\xF0\x9F\x8E\xB1";
             return s;
         }(),
         TipsSlot::kSmallFontSize},
    };
    // No time passes in this loop, so the toasts pile up and a raw pointer is enough to look at
    // each.
    for (const Case& c : cases) {
        TipsSlot* toast = ui().Tips(c.text);
        ASSERT_TRUE(toast);
        EXPECT_EQ(toast->text_content->fontSize(), c.fontSize) << c.text;
    }
}

TEST_F(ToastTest, EmptyTextGivesATelescopeToastThatWaitsTwoSecondsAndSlidesAlongX) {
    Ref<TipsSlot> toast = ui().Tips("");
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->tipsMode, TipsMode::UseTelescope);
    // The template's text stays.
    EXPECT_EQ(toast->text_content->text(), "");

    Seconds(1.9);
    EXPECT_NEAR(RectOf(toast->gameObject())->anchoredPosition().x, 0, 1e-4);
    Seconds(0.45);  // 2.35 s
    ASSERT_TRUE(toast);
    EXPECT_GT(RectOf(toast->gameObject())->anchoredPosition().x, 80);
    EXPECT_NEAR(RectOf(toast->gameObject())->anchoredPosition().y, 0, 1e-4);
    // The total is now 2.6 s, past the wait and the slide.
    Seconds(0.25);
    EXPECT_FALSE(toast);
}

TEST_F(ToastTest, TelescopeToastLastsUntilTheNextShotWhileANormalToastIgnoresIt) {
    Ref<TipsSlot> telescope = ui().TipsUseTelescope();
    Ref<TipsSlot> normal = ui().Tips("Shot!");
    ASSERT_TRUE(telescope);
    ASSERT_TRUE(normal);
    EXPECT_EQ(telescope->tipsMode, TipsMode::UseTelescope);
    EXPECT_EQ(telescope->transform()->parent(), ui().tipsContainer.Get());
    EXPECT_EQ(telescope->text_content->text(), LocalizationManager::Instance().GetText("TipsUseTelescope"));
    // Toasts are not queued: both are up at once.
    EXPECT_EQ(ui().tipsContainer->childCount(), 2);

    // Well inside the two-second wait, so the telescope toast can be gone below because of the
    // event alone.
    Seconds(0.3);
    EventMgr::Tigger(GameEvent::Power);
    Frame();
    EXPECT_FALSE(telescope);
    EXPECT_TRUE(normal);
    // With the 0.3 s before the shot this makes 1.8 s, more than the 1.7 s a normal toast lives.
    Seconds(1.5);
    EXPECT_FALSE(normal);
}

TEST_F(ToastTest, ToastUnderAGivenRoot) {
    GameObject* root = ui::CreateUIObject("Root", shell.canvas->transform());
    TipsSlot* toast = ui().Tips("Here", root->transform());
    ASSERT_TRUE(toast);
    EXPECT_EQ(toast->transform()->parent(), root->transform());
}

}  // namespace
