// The combo frame and the combo gold bar: when the frame shows a combo, what the bar rolls to, and
// what its grant pays with the cue's bonus.
#include <gtest/gtest.h>

#include "HudMatch.h"
#include "core/EventMgr.h"
#include "data/UserDataMgr.h"
#include "engine/res/Resources.h"
#include "hud/combo/ComboEffect.h"
#include "hud/combo/ComboRewardCtl.h"
#include "hud/combo/GP_Combo.h"
#include "hud/combo/ImgText.h"
#include "script/LuaTools.h"
#include "support/LogCapture.h"

namespace {

using hudtest::HudMatch;

// The tests write a turn record, raise the matching event and let time run, then read the combo
// frame or the gold bar. The order matters: the widgets react to the event, so the record has to
// hold the new combo before it is raised. The grant tests call the bar's methods directly and
// compare the gold paid, the running total and the coins. Stage 9102 has five target balls and the
// default stage three, which gives two different thresholds for the doubled gold.
class ComboTest : public HudMatch {
  protected:
    // The stages are put in place in the constructor, before a test body can call Play. Stage 9102
    // lists six balls, and entry 0 is not counted as a target.
    ComboTest() {
        // Five target balls: a pot is worth double from combo 5 on.
        PutStages(
            StageType::Normal,
            {OpenTable(), MakeStage(9102, StageType::Normal,
                                    {{0, -8, 0}, {1, 4, 2}, {2, 6, -3}, {3, 2, 4}, {4, 8, 4}, {5, 8, -4}})});
    }

    GP_Combo& Frame() { return *Panel().gp_combo; }
    ComboRewardCtl& Bar() { return *Panel().comboRewardCtl; }
    // Joins the text and the number of digit images, so digits left over from a longer number
    // would show: "2/1" is the text 2 drawn with one digit.
    std::string Digits() {
        return Frame().imgText->text + "/" + std::to_string(Frame().imgText->DigitCount());
    }
};

TEST_F(ComboTest, TheFirstPotPulsesTheFrameAndALaterComboArrivesWithItsFlyingNumber) {
    ASSERT_TRUE(Play(StageType::Normal, 9102));
    GP_Combo& frame = Frame();
    EXPECT_EQ(frame.text_combo->text(), "0");

    // The turn record must exist before the event; later in the test its Combo is changed in place
    // instead of adding a second record.
    PushBout(1);
    EventMgr::Tigger(GameEvent::Combo, 1);
    EXPECT_EQ(frame.text_combo->text(), "1");
    RunSeconds(0.19);
    EXPECT_GT(frame.comboBG->color().a, 0.8f) << "the background flashes";
    RunSeconds(0.3);
    EXPECT_LT(frame.comboBG->color().a, 0.05f);

    Game().GetBout()->Combo = 2;
    // Taken before the event, so the time measured below covers both the stay on screen and the
    // flight.
    const double potted = Clock();
    EventMgr::Tigger(GameEvent::Combo, 2);
    RunSeconds(0.1);
    EXPECT_LT(frame.comboBG->color().a, 0.01f) << "no pulse above 1";
    EXPECT_EQ(frame.text_combo->text(), "1");
    // Steps of 1/60 s find the moment of the change to within about a frame. The limit of 5 s ends
    // the loop if the text never changes, and the next check then fails.
    while (frame.text_combo->text() == "1" && Clock() - potted < 5)
        RunSeconds(1.0 / 60);
    EXPECT_EQ(frame.text_combo->text(), "2");
    EXPECT_NEAR(Clock() - potted, 3.0, 0.1) << "2 s on screen, then a 1 s flight";
    RunSeconds(0.02);
    EXPECT_EQ(Digits(), "2/1");

    // A miss shows 0 and keeps the digits; a potted cue ball clears both.
    Game().GetBout()->Combo = 0;
    EventMgr::Tigger(GameEvent::HitBallAnError);
    RunSeconds(0.02);
    EXPECT_EQ(frame.text_combo->text(), "0");
    EXPECT_EQ(Digits(), "2/1");
    EventMgr::Tigger(GameEvent::MainBallIntoBag);
    RunSeconds(0.02);
    EXPECT_EQ(Digits(), "0/1");
}

TEST_F(ComboTest, TheGoldBarRollsToTheValueOfTheNextPot) {
    ASSERT_TRUE(Play(StageType::Normal, 9102));
    ComboRewardCtl& bar = Bar();
    ASSERT_EQ(bar.maxCombo, 5);
    EXPECT_EQ(bar.text_gold->text(), "100") << "no turn record yet: the first pot";

    struct Case {
        int combo;
        const char* gold;
    };
    // The record holds the combo already made and the bar shows the pot after it: combo 3 gives 4
    // x 100 = 400, combo 4 reaches maxCombo and gives 5 x 100 x 2 = 1000, combo 0 gives 100. Each
    // target differs from the one before, since otherwise there would be no roll to see halfway.
    for (const Case& c : {Case{3, "400"}, Case{4, "1000"}, Case{0, "100"}}) {
        // Cleared so that the record pushed next is the only one the bar can read.
        Game().BoutList.clear();
        PushBout(c.combo);
        EventMgr::Tigger(GameEvent::Start, false);
        RunSeconds(0.25);
        const int halfway = std::stoi(bar.text_gold->text());
        RunSeconds(0.3);
        EXPECT_EQ(bar.text_gold->text(), c.gold) << "combo " << c.combo;
        EXPECT_NE(std::to_string(halfway), c.gold) << "it rolls";
    }

    // The threshold is the stage's number of target balls, also after a restart.
    Leave();
    // The default stage has three target balls, so the threshold must drop from 5 to 3 and not
    // keep the value of the stage before.
    ASSERT_TRUE(Play());
    EXPECT_EQ(bar.maxCombo, 3);
    Game().ResetStage(false);
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 1));
    EXPECT_EQ(bar.maxCombo, 3);

    // The fill follows the combo, a miss empties it.
    EventMgr::Tigger(GameEvent::Combo, 2);
    RunSeconds(0.55);
    EXPECT_NEAR(bar.img_fill->fillAmount(), 2.0f / 3, 1e-4f);
    EventMgr::Tigger(GameEvent::HitBallAnError);
    RunSeconds(0.55);
    EXPECT_NEAR(bar.img_fill->fillAmount(), 0, 1e-4f);
}

TEST_F(ComboTest, TheGrantPaysTheComboGoldWithTheCuesBonusAndFliesTenCoins) {
    ASSERT_TRUE(Play(StageType::Normal, 9102));
    LuaTools::Instance().SetEquipCue(3);
    ASSERT_EQ(UserDataMgr::PlayerData()->NowCueID(), 3) << "the cue with a 10 % gold bonus";
    ComboRewardCtl& bar = Bar();
    const double gold = UserDataMgr::GetGold();
    // 2 x 100 = 200 plus 10 % is 220. For combo 5 below, 5 x 100 x 2 = 1000 plus 10 % is 1100,
    // while the total takes the plain amounts: 200 + 1000 = 1200.
    EXPECT_EQ(bar.GetReward(2), 220);
    EXPECT_DOUBLE_EQ(UserDataMgr::GetGold(), gold + 220);
    EXPECT_EQ(bar.TotalGetGold, 200) << "counted before the bonus";
    EXPECT_EQ(bar.GetReward(5), 1100) << "double from maxCombo on";
    EXPECT_EQ(bar.TotalGetGold, 1200);

    // No time has run since the two grants, so the coins of both are still children of the bar and
    // are counted together.
    int coins = 0;
    for (engine::Transform* child : bar.transform()->children())
        coins += child->gameObject()->name() == "coin(Clone)";
    EXPECT_EQ(coins, 2 * ComboRewardCtl::kCoinCount);
    const double granted = Clock();
    RunSeconds(2.5);
    // The first sound is measured from the grants, which share one clock reading because nothing
    // ran between them.
    ASSERT_FALSE(Plays("sfx_coins").empty());
    EXPECT_NEAR(Plays("sfx_coins").front() - granted, ComboRewardCtl::kCoinSoundDelay, 0.05);
    coins = 0;
    for (engine::Transform* child : bar.transform()->children())
        coins += child->gameObject()->name() == "coin(Clone)";
    EXPECT_EQ(coins, 0) << "every coin is gone once it has arrived";

    EventMgr::Tigger(GameEvent::ClearStage);
    EXPECT_EQ(bar.TotalGetGold, 0);
}

TEST_F(ComboTest, TheCuesGoldBonusTextIsReadUpToItsPercentSign) {
    struct Case {
        const char* text;
        float bonus;
        bool logged;
    };
    // A missing percent sign and a missing number both give 0 with a log entry, while "0%" is a
    // valid 0 without one. The value alone could not tell these apart, so the log is checked too.
    const Case cases[] = {{"10%", 10, false}, {"0%", 0, false},  {"12.5%", 12.5f, false},
                          {"10", 0, true},    {"abc%", 0, true}, {"", 0, true}};
    for (const Case& c : cases) {
        // A new capture for each case keeps a message logged by an earlier text from counting for
        // this one.
        test::LogCapture log;
        EXPECT_FLOAT_EQ(ComboRewardCtl::CueGoldBonus(c.text), c.bonus) << c.text;
        EXPECT_EQ(log.Contains("gold bonus"), c.logged) << c.text;
    }
}

TEST_F(ComboTest, TheLevelEffectOfAComboNumberGrowsWithTheCombo) {
    ASSERT_TRUE(Play(StageType::Normal, 9102));
    auto source = engine::Resources::Load<engine::GameObject>(SpecialEffectsDisplayer::kComboNum);
    ASSERT_TRUE(source);
    // Combo 1 takes level 2, combo 3 level 3 and combo 7 level 4; the exact limits between them
    // are not checked here.
    for (auto [combo, level] : {std::pair{1, 2}, {3, 3}, {7, 4}}) {
        engine::GameObject* number = engine::Instantiate(source.get());
        auto* effect = number->GetComponent<ComboEffect>();
        effect->Init(combo);
        EXPECT_EQ(effect->numberText->text(), std::to_string(combo));
        // Exactly one level effect may hang under the image, and GetChild(0) below needs it to be
        // there.
        ASSERT_EQ(effect->comboImage->childCount(), 1);
        EXPECT_EQ(effect->comboImage->GetChild(0)->gameObject()->name(),
                  "Level" + std::to_string(level) + "(Clone)");
        engine::DestroyImmediate(number);
    }
}

}  // namespace
