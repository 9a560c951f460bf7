// The top-up windows and the out-of-lives window with its regret and item frames, against a stand-in
// match controller.
#include <gtest/gtest.h>

#include <string>

#include "EconomyFixture.h"
#include "core/LocalizationManager.h"
#include "data/config/LocalData_User.h"
#include "economy/windows/BuyGoldWindow.h"
#include "economy/windows/BuyRegretBallWindow.h"
#include "economy/windows/HNEW_ItemEnougnFrame.h"
#include "economy/windows/HNEW_RegretBallFrame.h"
#include "economy/windows/HPNotEnoughWindow.h"
#include "engine/sdk/Analytics.h"
#include "engine/text/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/PanelBase.h"

namespace {

using namespace economytest;

// Windows are opened, pressed by a tap or through their handlers, and given 0.3 s to finish
// opening or closing. What they do shows in three places: calls, the ordered record of match calls
// and of the events a test asked to hear; the ad offers; and the player's data. Tests that need a
// match call StandInMatch first.
class WindowsTest : public EconomyTest {
  protected:
    WindowsTest() {
        // The special stages' failure window, as they will make it.
        Templates::Register("GameWindow/SpecialStageFail", [] {
            GameObject* root = ui::CreateUIObject("SpecialStageFail");
            // Built in code, so the link from the window to its canvas group has to be set by
            // hand.
            root->AddComponent<GameWindowBase>()->cg = root->AddComponent<ui::CanvasGroup>();
            return root;
        });
    }

    BuyGoldWindow* OpenGoldWindow() {
        BuyGoldWindow* window = BuyGoldWindow::OpenNew();
        Seconds(0.3);
        return window;
    }
    int FailWindows() const {
        int n = 0;
        // Copies made from the template carry "(Clone)" in their name. Each comparison adds 1 or 0
        // to the count.
        for (Transform* child : shell.windowMgr->windowContainer->children())
            n += child->gameObject()->name() == "SpecialStageFail(Clone)";
        return n;
    }
    static int ChallengeRefreshesLeft() {
        return UserDataMgr::GetAvailableAdsRefreshCount(ConAdsRefreshType::refresh_challenge);
    }

    // This window belongs to the UI manager and is hidden and shown again, so its state carries
    // over between shows. BuyGoldWindow is made anew by each OpenNew and destroyed on closing.
    HPNotEnoughWindow& OutOfLives() {
        auto* window = dynamic_cast<HPNotEnoughWindow*>(ui().HPNotEnoughWindow.Get());
        EXPECT_NE(window, nullptr);
        return *window;
    }
    HPNotEnoughWindow& ShowOutOfLives() {
        HPNotEnoughWindow& window = OutOfLives();
        window.Show();
        Seconds(0.3);
        return window;
    }
    bool OutOfLivesShown() { return OutOfLives().gameObject()->activeSelf(); }
};

TEST_F(WindowsTest, ThirtyDiamondsBuyThirtyThousandGoldEvenWhereTheStageHoldsGoldBack) {
    UserDataMgr::SetNormalStageProgress(10);
    Play(StageType::RewardStage);  // a reward stage replayed below the progress grants no gold from play
    // One short of the price, to pin the boundary; the second try has exactly 30.
    SetDiamonds(29);
    SetGold(0);
    // A Ref turns false when its window is destroyed, so testing it further down tells whether the
    // window has closed.
    Ref<BuyGoldWindow> window = OpenGoldWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->text_diamonds->text(), "30");
    EXPECT_EQ(window->text_gold->text(), "30000");
    EXPECT_EQ(window->buy_text->text(), LocalText("spend"));
    EXPECT_EQ(window->willBuy_text->text(), LocalText("I want to buy"));

    Tap(window->btn_buy->gameObject());
    // A buyer who is short is offered an ad for diamonds. Nothing is spent, and the window stays
    // open for another try.
    EXPECT_EQ(AdOffers(), std::vector<AdsRewardType>{AdsRewardType::Diamonds});
    EXPECT_TRUE(window);
    EXPECT_EQ(Diamonds(), 29);

    SetDiamonds(30);
    window->OnBtn_Buy();
    Seconds(0.3);
    EXPECT_EQ(Diamonds(), 0);
    // The full amount arrives in a stage that grants no gold from play: bought gold isn't held
    // back by that rule.
    EXPECT_EQ(Gold(), 30000);
    EXPECT_FALSE(window);
}

TEST_F(WindowsTest, ContinueTimeSellsARefreshForTenDiamondsWhileTheDayHasOneLeft) {
    Hear({GameEvent::PO_AdsAddTime, GameEvent::BuyConTime});
    SetDiamonds(25);
    Ref<BuyGoldWindow> window = OpenGoldWindow();
    EventMgr::Tigger(GameEvent::BuyConTime);
    // The event that switched the window was heard as well. Clearing leaves just what the purchase
    // sends.
    calls.clear();
    EXPECT_TRUE(window->flag);
    EXPECT_EQ(window->text_diamonds->text(), "10");
    EXPECT_EQ(window->text_gold->text(), engine::text::Format(LocalText("time"), "1"));
    EXPECT_EQ(window->buy_text->text(), LocalText("buy"));
    EXPECT_FALSE(window->GoldIcon_image->activeSelf());

    const int left = ChallengeRefreshesLeft();
    ASSERT_GT(left, 0);
    window->OnBtn_Buy();
    // The time is announced first and BuyConTime second. Both go out within OnBtn_Buy, as no frame
    // has run yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"PO_AdsAddTime", "BuyConTime"}));
    EXPECT_FALSE(window->flag);
    Seconds(0.3);
    EXPECT_FALSE(window);
    // 25 - 10 = 15 diamonds, and one refresh of the day is used up.
    EXPECT_EQ(Diamonds(), 15);
    EXPECT_EQ(ChallengeRefreshesLeft(), left - 1);

    // Nine diamonds: the diamond offer, and the window stays.
    SetDiamonds(9);
    window = OpenGoldWindow();
    EventMgr::Tigger(GameEvent::BuyConTime);
    window->OnBtn_Buy();
    Seconds(0.3);
    EXPECT_TRUE(window);
    EXPECT_EQ(AdOffers(), std::vector<AdsRewardType>{AdsRewardType::Diamonds});
}

TEST_F(WindowsTest, WithNoRefreshLeftContinueTimeOnlySaysSoAndReopensTheFailureWindow) {
    // Uses up the day's refreshes. The loop ends because each AdsAddTime takes one away.
    while (ChallengeRefreshesLeft() > 0)
        UserDataMgr::AdsAddTime(LocalData_User::AdsAddConTime);
    // Exactly the price, so a refusal can't come from a lack of diamonds.
    SetDiamonds(10);
    UserDataMgr::SetIsSpecialStageFailTrue();
    Ref<BuyGoldWindow> window = OpenGoldWindow();
    EventMgr::Tigger(GameEvent::BuyConTime);
    window->OnBtn_Buy();
    Seconds(0.3);
    EXPECT_EQ(Tips().back(), LocalText("surplus time not enough"));
    EXPECT_EQ(Diamonds(), 10);
    EXPECT_FALSE(window);
    // The failure window comes back once and the flag is cleared with it, so a later close won't
    // bring it back again.
    EXPECT_EQ(FailWindows(), 1);
    EXPECT_FALSE(UserDataMgr::PlayerData()->isSpecialStageFail);

    // Closing reopens it only while the flag is set.
    window = OpenGoldWindow();
    // This close finds the flag down and adds no failure window; the second finds it up and adds
    // one. With the one from before, that makes 2.
    window->OnBtn_Close();
    UserDataMgr::SetIsSpecialStageFailTrue();
    Ref<BuyGoldWindow> second = OpenGoldWindow();
    second->OnBtn_Close();
    Seconds(0.3);
    EXPECT_FALSE(window);
    EXPECT_FALSE(second);
    EXPECT_EQ(FailWindows(), 2);
    EXPECT_FALSE(UserDataMgr::PlayerData()->isSpecialStageFail);
}

TEST_F(WindowsTest, RegretBallsCostTwoDiamondsEachAtMostFiveAndNeverPastTheLimit) {
    auto* shop = dynamic_cast<BuyRegretBallWindow*>(ui().buyRegretBallWindow.Get());
    ASSERT_NE(shop, nullptr);
    // The cases below are built on this limit, so a changed limit fails here first, where the
    // cause is plain.
    ASSERT_EQ(LocalData_User::Limit_RegretBall(), 99);
    struct Case {
        int owned;
        const char* count;
        const char* price;
        int after;
    };
    // The offer is the smaller of 5 and the room up to 99, at 2 diamonds each. With 97 owned there
    // is room for 2, costing 4. With 99 the offer is 0 for 0, and buying still closes the window.
    for (const Case& c : {Case{2, "+5", "10", 7}, Case{97, "+2", "4", 99}, Case{99, "+0", "0", 99}}) {
        SCOPED_TRACE(c.owned);
        // Set before Show, so that the offer is worked out from this count.
        SetRegretBalls(c.owned);
        SetDiamonds(20);
        shop->Show();
        Seconds(0.3);
        EXPECT_EQ(shop->text_count->text(), c.count);
        EXPECT_EQ(shop->text_price->text(), c.price);
        shop->OnBtn_Buy();
        Seconds(0.3);
        EXPECT_EQ(RegretBalls(), c.after);
        // The price is taken from the text, so what is charged has to match what the player was
        // shown.
        EXPECT_EQ(Diamonds(), 20 - std::stoi(c.price));
        EXPECT_FALSE(shop->gameObject()->activeSelf());
    }

    SetRegretBalls(0);
    // Five balls would cost 10, so 9 is one short: no smaller amount is sold instead.
    SetDiamonds(9);
    shop->Show();
    Seconds(0.3);
    shop->OnBtn_Buy();
    EXPECT_EQ(AdOffers(), std::vector<AdsRewardType>{AdsRewardType::Diamonds});
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_EQ(RegretBalls(), 0);

    StartAds();
    shop->OnBtn_Ads();
    WatchAd();
    // The ad gives the same five balls without touching the diamonds, and closes the shop.
    EXPECT_EQ(RegretBalls(), 5);
    EXPECT_FALSE(shop->gameObject()->activeSelf());
}

TEST_F(WindowsTest, TheReplayCostsOneEnergyAndWithoutEnergyOffersAnAd) {
    StandInMatch();
    Play(StageType::Normal);
    SetEnergy(3);
    HPNotEnoughWindow& window = ShowOutOfLives();
    EXPECT_EQ(window.text_ads_hp->text(), "+ 5");
    EXPECT_EQ(window.playAgain_text->text(), LocalText("Replay"));
    EXPECT_EQ(window.quit_text->text(), LocalText("Quit"));
    // Tapped instead of called, so the link from the button to its handler is tested too.
    Tap(window.btn_close->gameObject());
    Seconds(0.3);
    EXPECT_EQ(UserDataMgr::GetPhy(), 2);
    EXPECT_EQ(calls, std::vector<std::string>{"ResetStage"});
    EXPECT_FALSE(OutOfLivesShown());

    calls.clear();
    SetEnergy(0);
    ShowOutOfLives().OnBtn_Close();
    Seconds(0.3);
    // Without energy the match isn't restarted. The ad is offered and the window stays, so the
    // player can still choose.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(AdOffers(), std::vector<AdsRewardType>{AdsRewardType::Phy});
    EXPECT_TRUE(OutOfLivesShown());
}

TEST_F(WindowsTest, LeavingHandsOverTheResultAndReturnsToTheMap) {
    StandInMatch();
    Play(StageType::Normal);
    Hear({GameEvent::ShowMainScene});
    // Leaving hides the game panel, so the test supplies one with the canvas group that hiding
    // works on.
    GameObject* panel = ui::CreateUIObject("GamePanel", shell.canvas->transform());
    auto* gamePanel = panel->AddComponent<PanelBase>();
    gamePanel->cg = panel->AddComponent<ui::CanvasGroup>();
    ui().GamePanel = gamePanel;
    const int energy = UserDataMgr::GetPhy();

    ShowOutOfLives().OnBtn_Return();
    // The match is left before the map is shown. This is read before any frame runs, so neither
    // step waits for the window to fade.
    EXPECT_EQ(calls, (std::vector<std::string>{"LeaveStage", "ShowMainScene"}));
    Seconds(0.3);
    EXPECT_FALSE(OutOfLivesShown());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(UserDataMgr::GetPhy(), energy);
}

TEST_F(WindowsTest, FiveLivesForAnAdAreCountedAsARevive) {
    StandInMatch();
    // The stage number 12 is what the analytics record must carry as its level, written as text.
    Play(StageType::Normal, 12);
    StartAds();
    UserDataMgr::SetHP(0);
    // Drops what earlier steps recorded, so the count below covers this ad alone.
    Analytics::ClearRecords();
    ShowOutOfLives().OnBtn_Ads();
    WatchAd();
    EXPECT_EQ(UserDataMgr::PlayerData()->HP, 5);
    EXPECT_FALSE(OutOfLivesShown());
    int revives = 0;
    // The && stops at the id for other records, so "values" is read just for revive records, which
    // carry a level.
    for (const Json& record : Analytics::Records())
        revives += record.value("id", "") == "n_adsrevive" && record["values"]["levelid"] == "12";
    EXPECT_EQ(revives, 1);
}

TEST_F(WindowsTest, TheRegretCountdownRunsFiveToOneAndThenRestartsANormalStage) {
    StandInMatch();
    Play(StageType::Normal);
    const int energy = UserDataMgr::GetPhy();
    HPNotEnoughWindow& window = OutOfLives();
    // Shown directly instead of through ShowOutOfLives, which would let 0.3 s pass before the
    // first text is read.
    window.Show();
    HNEW_RegretBallFrame& frame = *window.regretBallFrame;
    std::vector<std::string> shown;
    // Runs for at most 6 s at 60 frames a second and ends as soon as the match is called. A text
    // is noted when it differs from the one before, so each number appears once.
    for (int i = 0; i < 6 * 60 && calls.empty(); ++i) {
        Frame();
        const std::string text = frame.text_downCount->text();
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    // There is no "0": the restart comes when the second of the "1" is over.
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(calls, std::vector<std::string>{"ResetStage"});
    EXPECT_EQ(frame.text_back->anchoredPosition(), Vector2(10, -75));
    Seconds(1);
    EXPECT_EQ(calls.size(), 1u) << "once";
    EXPECT_FALSE(OutOfLivesShown());
    // A restart by the countdown is free, while the replay button costs one energy.
    EXPECT_EQ(UserDataMgr::GetPhy(), energy);

    // Shown again, it counts from 5 again.
    calls.clear();
    ShowOutOfLives();
    EXPECT_EQ(frame.text_downCount->text(), "5");
    // A replay chosen in the last moment is the only restart.
    Seconds(4.6);
    // 0.3 + 4.6 = 4.9 s of the five have passed. The second that follows runs beyond the deadline,
    // so a countdown not stopped by the replay would add another ResetStage.
    window.OnBtn_Close();
    Seconds(1);
    EXPECT_EQ(calls, std::vector<std::string>{"ResetStage"});
}

TEST_F(WindowsTest, ASpecialStageHasNoCountdownAndClosingQuitsIt) {
    StandInMatch();
    Play(StageType::Special);
    Hear({GameEvent::QuitSpecialStage});
    HPNotEnoughWindow& window = ShowOutOfLives();
    // Longer than the five seconds after which a normal stage would have restarted.
    Seconds(6);
    EXPECT_EQ(window.regretBallFrame->text_downCount->text(), "");
    EXPECT_EQ(window.regretBallFrame->text_back->anchoredPosition(), Vector2(10, -140));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(OutOfLivesShown());
    // In a special stage, closing sends the quit event instead of asking the match for a restart.
    window.regretBallFrame->OnBtn_Close();
    Seconds(0.3);
    EXPECT_EQ(calls, std::vector<std::string>{"QuitSpecialStage"});
    EXPECT_FALSE(OutOfLivesShown());
}

TEST_F(WindowsTest, TheRegretBallIsFreeOnTheFirstStageAndCostsOneLater) {
    StandInMatch();
    Play(StageType::Normal);
    Hear({GameEvent::RegretBall});
    // Four turns played, so the regret ball must ask for round 3, one less.
    bouts = 4;
    SetRegretBalls(3);
    // With no progress yet the ball is free: the text says so, and the count stays at 3 after use.
    UserDataMgr::SetNormalStageProgress(0);
    HPNotEnoughWindow& window = ShowOutOfLives();
    EXPECT_EQ(window.regretBallFrame->text_RegretBallItemCount->text(), "Free");
    Tap(window.regretBallFrame->btn_regretBall->gameObject());
    Seconds(0.3);
    EXPECT_EQ(calls, std::vector<std::string>{"RegretBall 3"});
    EXPECT_EQ(RegretBalls(), 3);
    EXPECT_FALSE(OutOfLivesShown());

    calls.clear();
    UserDataMgr::SetNormalStageProgress(5);
    ShowOutOfLives();
    EXPECT_EQ(window.regretBallFrame->text_RegretBallItemCount->text(), "= 3");
    window.regretBallFrame->OnBtn_RegretBall();
    // Waits past the five seconds to show that using the ball also stopped the countdown.
    Seconds(6);
    EXPECT_EQ(calls, std::vector<std::string>{"RegretBall 3"}) << "and no restart by the countdown";
    EXPECT_EQ(RegretBalls(), 2);
    EXPECT_FALSE(OutOfLivesShown());

    // None left: the item frame takes the regret frame's place, until the window is shown again.
    SetRegretBalls(0);
    ShowOutOfLives();
    window.regretBallFrame->OnBtn_RegretBall();
    EXPECT_FALSE(Shown(window.regretBallFrame.Get()));
    EXPECT_TRUE(Shown(window.itemEnougnFrame.Get()));
    // Hidden first, because it is the next Show that puts the regret frame back in place of the
    // item frame.
    window.Hide(false);
    ShowOutOfLives();
    EXPECT_TRUE(Shown(window.regretBallFrame.Get()));
    EXPECT_FALSE(Shown(window.itemEnougnFrame.Get()));
}

TEST_F(WindowsTest, TheItemFrameFillsUpToTheLimitForGoldAndRefusesWhenShort) {
    StandInMatch();
    Play(StageType::Normal);
    Hear({GameEvent::RegretBall});
    UserDataMgr::SetNormalStageProgress(5);
    SetRegretBalls(0);
    // Filling up from 0 to 99 costs 99 x 2000 = 198000, so this is one gold short.
    SetGold(197999);
    HPNotEnoughWindow& window = ShowOutOfLives();
    window.regretBallFrame->OnBtn_RegretBall();
    HNEW_ItemEnougnFrame& frame = *window.itemEnougnFrame;
    EXPECT_EQ(frame.text_count->text(), "+99");
    EXPECT_EQ(frame.text_price->text(), "198000");
    EXPECT_FALSE(frame.btn_buy->interactable());

    // Called directly, since the button is disabled. The handler has to refuse by itself as well,
    // without taking gold or calling the match.
    frame.OnBtn_Buy();
    Seconds(0.3);
    EXPECT_EQ(Tips().back(), LocalText("gold Not enough"));
    EXPECT_TRUE(OutOfLivesShown());
    EXPECT_EQ(Gold(), 197999);
    EXPECT_TRUE(calls.empty());

    SetGold(200000);
    // The frame judges the gold when it is enabled, so it is switched off and on to see the new
    // amount.
    frame.gameObject()->SetActive(false);
    frame.gameObject()->SetActive(true);
    EXPECT_TRUE(frame.btn_buy->interactable());
    Tap(frame.btn_buy->gameObject());
    Seconds(0.3);
    // 200000 - 198000 = 2000 remain.
    EXPECT_EQ(Gold(), 2000);
    EXPECT_EQ(calls, std::vector<std::string>{"RegretBall 2"});
    // All 99 balls are added and one is used at once for the rewind, which leaves 98.
    EXPECT_EQ(RegretBalls(), 98);
    EXPECT_FALSE(OutOfLivesShown());
}

TEST_F(WindowsTest, TheItemFramesAdAddsFiveAndUsesOneAndItsCloseRestarts) {
    StandInMatch();
    Play(StageType::Normal);
    Hear({GameEvent::RegretBall});
    StartAds();
    UserDataMgr::SetNormalStageProgress(5);
    SetRegretBalls(0);
    const int energy = UserDataMgr::GetPhy();
    HPNotEnoughWindow& window = ShowOutOfLives();
    window.regretBallFrame->OnBtn_RegretBall();
    window.itemEnougnFrame->OnBtn_Ads();
    WatchAd();
    EXPECT_EQ(calls, std::vector<std::string>{"RegretBall 2"});
    // The ad adds five to none and the rewind uses one, which leaves 4.
    EXPECT_EQ(RegretBalls(), 4);
    EXPECT_FALSE(OutOfLivesShown());

    calls.clear();
    SetRegretBalls(0);
    ShowOutOfLives();
    window.regretBallFrame->OnBtn_RegretBall();
    // Closing the item frame restarts the stage as the countdown does, without the energy a replay
    // costs.
    window.itemEnougnFrame->OnBtn_Close();
    Seconds(0.3);
    EXPECT_EQ(calls, std::vector<std::string>{"ResetStage"});
    EXPECT_EQ(UserDataMgr::GetPhy(), energy);
    EXPECT_FALSE(OutOfLivesShown());
}

// StandInMatch isn't called here, so the window finds no controller to act on.
TEST_F(WindowsTest, WithoutAMatchControllerTheWindowsActionsAreLoggedAndSkipped) {
    Play(StageType::Normal);
    Hear({GameEvent::RegretBall, GameEvent::ShowMainScene});
    SetEnergy(5);
    HPNotEnoughWindow& window = ShowOutOfLives();
    window.regretBallFrame->OnBtn_RegretBall();
    // Not even the RegretBall event goes out, because there is no match to rewind.
    EXPECT_TRUE(calls.empty());
    ShowOutOfLives().OnBtn_Return();
    // Leaving skips the call to the match but still shows the map, so the player isn't stuck in
    // the window.
    EXPECT_EQ(calls, std::vector<std::string>{"ShowMainScene"});
}

}  // namespace
