// The small widgets of the match panel: the telescope charges, the life counter and the stock
// counters of the regret and free balls, as the saved state's announcements drive them.
#include <gtest/gtest.h>

#include "HudMatch.h"
#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "hud/aids/AidButtons.h"
#include "hud/aids/HPFrame.h"
#include "hud/aids/StockCounterCtl.h"
#include "hud/aids/TelescopeUI.h"

namespace {

using hudtest::HudMatch;

// Each test starts a stage with Play, changes the saved player data through UserDataMgr or raises
// a GameEvent, and then reads the widgets of the match panel. Some values are read straight after
// the change and others after RunSeconds, so where each RunSeconds stands is part of what is
// checked: it tells an immediate update from a delayed one. The helpers read the telescope's image
// list and set its stock to an exact number.
class AidWidgetsTest : public HudMatch {
  protected:
    TelescopeUI& Charges() { return *Panel().telescopeUI; }
    // The charges shown, and whether all of them are in that colour.
    int ActiveCharges() {
        // Counts each image's own active flag, so a hidden parent would not lower the number.
        int n = 0;
        for (const auto& image : Charges().imgList)
            n += image->gameObject()->activeSelf();
        return n;
    }
    // Inactive charges are skipped, so with none active this returns true; the tests check
    // ActiveCharges first for that reason. Alpha is not compared, only red, green and blue within
    // 1e-4.
    bool ChargesIn(const engine::Color& c) {
        for (const auto& image : Charges().imgList) {
            if (!image->gameObject()->activeSelf()) continue;
            const engine::Color& got = image->color();
            if (std::abs(got.r - c.r) > 1e-4f || std::abs(got.g - c.g) > 1e-4f ||
                std::abs(got.b - c.b) > 1e-4f)
                return false;
        }
        return true;
    }
    // AddTelescope takes a difference, so the wanted count is turned into one: with 1 in stock, a
    // count of 3 adds 2, and a count of 0 from 3 adds -3.
    static void SetTelescopes(int count) {
        UserDataMgr::AddTelescope(count - UserDataMgr::PlayerData()->Telescope());
    }
};

TEST_F(AidWidgetsTest, TelescopeChargesAppearOneByOneInTheColourOfTheCount) {
    ASSERT_TRUE(Play());
    const auto& colors = TelescopeUI::colorList;
    SetTelescopes(1);
    RunSeconds(0.1);
    EXPECT_EQ(ActiveCharges(), 1);
    EXPECT_TRUE(ChargesIn(colors[0])) << "red for the last telescope";
    ASSERT_TRUE(Charges().tw_RedLight);
    EXPECT_TRUE(Charges().tw_RedLight->IsActive()) << "the red light pulses";

    // The stock is 3 from here on, but the colour goes by the charges shown: colors[1] while two
    // are visible, colors[2] once the third is there. The checks at 0.15 s and 0.25 s enclose the
    // 0.2 s step.
    SetTelescopes(3);
    EXPECT_EQ(ActiveCharges(), 2) << "the second charge comes at once";
    EXPECT_TRUE(ChargesIn(colors[1]));
    RunSeconds(0.15);
    EXPECT_EQ(ActiveCharges(), 2);
    RunSeconds(0.1);
    EXPECT_EQ(ActiveCharges(), 3) << "the third 0.2 s later";
    EXPECT_TRUE(ChargesIn(colors[2]));
    EXPECT_FALSE(Charges().tw_RedLight) << "no red light above one telescope";
    EXPECT_FLOAT_EQ(Charges().redLight->color().a, 0);

    SetTelescopes(0);
    RunSeconds(0.1);
    EXPECT_EQ(ActiveCharges(), 0) << "surplus charges go at once";
    ASSERT_TRUE(Charges().tw);
    EXPECT_TRUE(Charges().tw->IsActive()) << "the lens blinks";
    EXPECT_EQ(Charges().tw->target(), Charges().fristImg.Get());
    EXPECT_TRUE(Charges().tw_RedLight);
}

TEST_F(AidWidgetsTest, ALostLifeShowsHalfASecondLaterWithItsAnimation) {
    ASSERT_TRUE(Play());
    HPFrame& lives = *Panel().hpFrame;
    ASSERT_EQ(lives._txtHP->text(), "5");
    // Read at 0.45 s and again at 0.55 s, so both the text and the animation must change between
    // those two moments.
    UserDataMgr::AddHP(-1);
    RunSeconds(0.45);
    EXPECT_EQ(lives._txtHP->text(), "5");
    EXPECT_FALSE(lives._anim->GetCurrentAnimatorStateInfo().IsName("MissOne"));
    RunSeconds(0.1);
    EXPECT_EQ(lives._txtHP->text(), "4");
    EXPECT_TRUE(lives._anim->GetCurrentAnimatorStateInfo().IsName("MissOne"));

    UserDataMgr::SetHP(5);
    EXPECT_EQ(lives._txtHP->text(), "5") << "a set count shows at once";
    // No time passes between the loss and the switch off and on, so the 4 cannot come from the
    // delayed update; it must come from enabling.
    UserDataMgr::AddHP(-1);
    lives.gameObject()->SetActive(false);
    lives.gameObject()->SetActive(true);
    EXPECT_EQ(lives._txtHP->text(), "4") << "enabling shows the count";
}

TEST_F(AidWidgetsTest, StockCountersShowCountAndLimitAndAnimateGainsAndUses) {
    ASSERT_TRUE(Play());
    StockCounterCtl& regret = *Panel().regretBallBtnCtl;
    StockCounterCtl& free = *Panel().freeBallBtnCtl;
    EXPECT_EQ(regret.text_count->text(), "2/99");
    EXPECT_EQ(free.text_count->text(), "0/1");

    // 2 + 1 = 3 is below the limit of 99, which gives the animator 1. The free ball counter
    // further down reaches its limit of 1 and gets 2.
    UserDataMgr::AddRegretBall(1);
    EXPECT_EQ(regret.text_count->text(), "3/99");
    EXPECT_TRUE(regret.getAnimator->gameObject()->activeSelf());
    EXPECT_EQ(regret.getAnimator->GetInteger("RegBall"), 1) << "not full";
    EXPECT_FALSE(regret.useAnimator->gameObject()->activeSelf()) << "a gain is no use";
    RunSeconds(1.05);
    EXPECT_FALSE(regret.getAnimator->gameObject()->activeSelf());

    UserDataMgr::AddRegretBall(-1);
    EXPECT_TRUE(regret.useAnimator->gameObject()->activeSelf());
    RunSeconds(1.05);
    EXPECT_FALSE(regret.useAnimator->gameObject()->activeSelf());

    UserDataMgr::AddFreeBall(5);
    EXPECT_EQ(free.text_count->text(), "1/1") << "capped at the limit";
    EXPECT_EQ(free.getAnimator->GetInteger("RegBall"), 2) << "full";
    UserDataMgr::UseFreeBall(false);
    EXPECT_EQ(free.text_count->text(), "0/1");
    EXPECT_TRUE(free.useAnimator->gameObject()->activeSelf());

    // The progress is written straight into the player data, and UpdateUI is then called by hand
    // to redraw the text. With -1 the counter shows a word in place of count and limit.
    UserDataMgr::PlayerData()->NormalStageProgress = -1;
    regret.UpdateUI();
    EXPECT_EQ(regret.text_count->text(), "Free");
}

TEST_F(AidWidgetsTest, TheGlowsOfTheAidButtonsFollowTheTurnStart) {
    ASSERT_TRUE(Play(StageType::Normal, 9103));
    auto* regretGlow = Panel().btn_regretBall->GetComponentInChildren<GP_RegretBallEffectCtl>(true);
    auto* lineGlow = Panel().GetComponentInChildren<GP_LineEffectCtl>(true);
    ASSERT_TRUE(regretGlow && lineGlow);
    // Set to visible first, so that the 0 read after the Start event shows that the event itself
    // hid the line glow.
    lineGlow->cg->SetAlpha(1);
    EXPECT_FALSE(Game().CheckHitBall());
    EventMgr::Tigger(GameEvent::Start, false);
    EXPECT_FLOAT_EQ(regretGlow->cg->alpha(), 1) << "snookered: the regret button glows";
    EXPECT_FLOAT_EQ(lineGlow->cg->alpha(), 0);

    // The glow found in the first stage is read again in the second, so this relies on the panel
    // outliving the change of stage.
    Leave();
    ASSERT_TRUE(Play());
    EXPECT_TRUE(Game().CheckHitBall());
    EventMgr::Tigger(GameEvent::Start, false);
    EXPECT_FLOAT_EQ(regretGlow->cg->alpha(), 0);
}

}  // namespace
