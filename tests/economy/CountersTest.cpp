// The balance counters and the reward slots: compact and gold texts, the rolls to new values, the
// counters' buttons, the cue's gold bonus on a slot and the doubling of a chest slot.
#include <gtest/gtest.h>

#include <string>

#include "EconomyFixture.h"
#include "data/config/GameItemConfig.h"
#include "economy/counters/CurrencyCtrls.h"
#include "economy/counters/DiamondsFrame.h"
#include "economy/counters/GameItemSlot.h"
#include "economy/counters/GoldFrame.h"
#include "economy/counters/ItemCountFrame.h"
#include "economy/windows/BuyGoldWindow.h"
#include "engine/sdk/AdNetwork.h"

namespace {

using namespace economytest;

using CountersTest = EconomyTest;

// Groups of three digits are cut off, not rounded: 12999 gives "12k". From a million on, the lower
// groups follow without zero padding, so 1000000 is "1m0k", and what lies under a thousand is
// dropped. Negative numbers are written out in full, even -5000.
TEST(CompactNumbers, ThousandsMillionsAndBillionsAreTruncated) {
    struct Case {
        int64_t size;
        const char* text;
    };
    for (const Case& c :
         {Case{0, "0"}, Case{999, "999"}, Case{1000, "1k"}, Case{12999, "12k"}, Case{999999, "999k"},
          Case{1000000, "1m0k"}, Case{1234567, "1m234k"}, Case{999999999, "999m999k"},
          Case{1000000000, "1b0m0k"}, Case{9876543210, "9b876m543k"}, Case{-5, "-5"}, Case{-5000, "-5000"}}) {
        EXPECT_EQ(TopBarCounter::calc(c.size), c.text) << c.size;
    }
}

TEST_F(CountersTest, TheTopBarCountersRollToEachNewBalanceOverASecond) {
    SetGold(1000);
    auto* gold = Make<GoldCtrl>(EconomyPaths::GoldCtrl);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->_text->text(), "1k");

    UserDataMgr::AddGold(500, true);
    // oldNum takes the new balance at once, while the text is still rolling towards it.
    EXPECT_EQ(gold->oldNum, 1500);
    Seconds(0.5);
    EXPECT_EQ(gold->_text->text(), "1k") << "only the thousands show";
    // The balance goes from 1500 to 1501500, which ends as "1m501k". Half a second in, the text
    // must lie between the two ends; the further 0.6 seconds carry it past the one-second roll.
    UserDataMgr::AddGold(1500000, true);
    Seconds(0.5);
    const std::string midway = gold->_text->text();
    EXPECT_NE(midway, "1k");
    EXPECT_NE(midway, "1m501k");
    Seconds(0.6);
    EXPECT_EQ(gold->_text->text(), "1m501k");

    // Balances beyond the precision of a float roll to their exact text.
    SetDiamonds(0);
    auto* diamonds = Make<DiamondCtrl>(EconomyPaths::DiamondCtrl);
    // Floats of this size lie 128 apart and cannot hold this odd number, so the exact comparison
    // of oldNum below would fail if the balance were kept in one.
    UserDataMgr::AddDiamonds(2000999999);
    Seconds(1.1);
    EXPECT_EQ(diamonds->_text->text(), "2b0m999k");
    EXPECT_EQ(diamonds->oldNum, 2000999999);

    auto* tickets = Make<TicketCtrl>(EconomyPaths::TicketCtrl);
    UserDataMgr::AddBossTicket(12);
    Seconds(1.1);
    EXPECT_EQ(tickets->_text->text(), "12");
}

TEST_F(CountersTest, TheTopBarButtonsOpenTheGoldWindowTheDiamondOfferOrSayTicketsAreShort) {
    auto* gold = Make<GoldCtrl>(EconomyPaths::GoldCtrl);
    auto* diamonds = Make<DiamondCtrl>(EconomyPaths::DiamondCtrl);
    auto* tickets = Make<TicketCtrl>(EconomyPaths::TicketCtrl);
    // The three counters share one container, so two are moved 300 units away to let each tap
    // reach its own button.
    ui::RectOf(diamonds->gameObject())->SetAnchoredPosition({0, 300});
    ui::RectOf(tickets->gameObject())->SetAnchoredPosition({0, -300});
    Frame();
    GameObject& windows = *shell.windowMgr->windowContainer->gameObject();
    Tap(gold->_btnGold->gameObject());
    auto* buyGold = windows.GetComponentInChildren<BuyGoldWindow>();
    ASSERT_NE(buyGold, nullptr);
    // Each window takes every tap while it is open.
    buyGold->OnBtn_Close();
    // Gives the closing window time to fade, since it would otherwise take the next tap.
    Seconds(0.3);
    Tap(diamonds->_btnDiamond->gameObject());
    EXPECT_EQ(AdOffers(), std::vector<AdsRewardType>{AdsRewardType::Diamonds});
    windows.GetComponentInChildren<AdsAddRewardWindow>()->OnBtn_Close();
    Seconds(0.3);
    Tap(tickets->_btnTicket->gameObject());
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), LocalText("Boss Not enough"));
}

TEST_F(CountersTest, TheGoldFrameStartsASecondRollFromTheFirstOnesEnd) {
    SetGold(1000);
    auto* frame = Make<GoldFrame>(EconomyPaths::GoldFrame);
    ASSERT_NE(frame, nullptr);
    Seconds(0.6);
    EXPECT_EQ(frame->text_value->text(), Tools::Convert_Gold(1000));
    // Gold() gives the value that the roll is heading for, not the number on show. Further down it
    // is already 10000 while the text still reads as 2000.
    EXPECT_EQ(frame->Gold(), 1000);

    UserDataMgr::AddGold(1000, true);
    // Stops partway through the roll from 1000 to 2000, so the next change arrives while that roll
    // is running.
    Seconds(0.2);
    UserDataMgr::AddGold(8000, true);
    // The first roll is completed at once; the second starts from its end.
    EXPECT_EQ(frame->text_value->text(), Tools::Convert_Gold(2000));
    EXPECT_EQ(frame->Gold(), 10000);
    // After 0.25 seconds the second roll is still between 2000 and 10000; with another 0.3 it has
    // finished. This frame rolls faster than the top bar's counters.
    Seconds(0.25);
    const std::string midway = frame->text_value->text();
    EXPECT_NE(midway, Tools::Convert_Gold(2000));
    EXPECT_NE(midway, Tools::Convert_Gold(10000));
    Seconds(0.3);
    EXPECT_EQ(frame->text_value->text(), Tools::Convert_Gold(10000));

    // Disabled, it completes its roll and stops listening.
    UserDataMgr::AddGold(5000, true);
    frame->gameObject()->SetActive(false);
    EXPECT_EQ(frame->text_value->text(), Tools::Convert_Gold(15000));
    // The balance is now 20000, but the disabled frame no longer hears of it and keeps the text
    // for 15000.
    UserDataMgr::AddGold(5000, true);
    Seconds(0.6);
    EXPECT_EQ(frame->text_value->text(), Tools::Convert_Gold(15000));

    frame->gameObject()->SetActive(true);
    frame->OnBtn_Add();
    Seconds(0.3);
    EXPECT_TRUE(ui().adsAddGoldWindow->gameObject()->activeSelf());
}

TEST_F(CountersTest, TheDiamondFrameFollowsTheBalanceAndItsAdGivesOneHundredToFourHundredNinetyNine) {
    StartAds();
    SetDiamonds(7);
    auto* frame = Make<DiamondsFrame>(EconomyPaths::DiamondsFrame);
    EXPECT_EQ(frame->text_value->text(), "7");
    // Repeated because the gain may differ from one ad to the next; each one has to fall within
    // 100 to 499.
    for (int i = 0; i < 3; ++i) {
        const int64_t before = Diamonds();
        frame->OnBtn_Add();
        WatchAd();
        const int64_t gain = Diamonds() - before;
        EXPECT_GE(gain, 100);
        EXPECT_LT(gain, 500);
        EXPECT_EQ(frame->text_value->text(), std::to_string(Diamonds()));
        Seconds(1.5);
    }
}

TEST_F(CountersTest, TheItemCounterRefreshesWhenTheBagAnnouncesAChange) {
    SetRegretBalls(4);
    auto* frame = Make<ItemCountFrame>(EconomyPaths::ItemCountFrame);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->itemID, GameItemIds::RegretBall);
    EXPECT_EQ(frame->text_count->text(), "4");
    // The wallet scripts announce their bag changes.
    SetRegretBalls(9);
    // No frame passes between the change and this check, so the counter has to update while the
    // announcement is being handled.
    EXPECT_EQ(frame->text_count->text(), "9");
    SetRegretBalls(2);
    EXPECT_EQ(frame->text_count->text(), "2");
    // Once disabled, the frame stops listening: the bag goes to 5 while the text stays at 2.
    frame->gameObject()->SetActive(false);
    SetRegretBalls(5);
    EXPECT_EQ(frame->text_count->text(), "2");
}

TEST_F(CountersTest, AGoldSlotShowsTheCuesBonusAndOthersShowTheirCount) {
    LuaTools::Instance().AddCueByCueID(5);
    UserDataMgr::SetCue(5);  // a 20 % gold bonus
    auto* slot = Make<GameItemSlot>(EconomyPaths::GameItemSlot);
    ASSERT_NE(slot, nullptr);
    struct Case {
        int itemID;
        int64_t count;
        const char* text;
    };
    for (const Case& c :
         {Case{GameItemIds::Gold, 1000, "1200"}, Case{GameItemIds::Gold, 100000, "120.0K"},
          Case{GameItemIds::Diamonds, 100000, "100.0K"}, Case{GameItemIds::RegretBall, 3, "3"}}) {
        SCOPED_TRACE(c.count);
        // The bonus is added before the text is shortened: 100000 gold becomes 120000 and then
        // "120.0K". The same count of diamonds has no bonus and shows "100.0K".
        slot->Init(c.itemID, c.count);
        EXPECT_EQ(slot->text_count->text(), c.text);
    }
    // This overload gets a count without an item id, so the cue's bonus is not applied, although
    // the same cue is still set.
    slot->Init(int64_t{1000});
    EXPECT_EQ(slot->text_count->text(), "1000") << "no bonus";

    slot->InitPoints(35);
    EXPECT_EQ(slot->text_count->text(), "35");
    // For points the slot swaps its icon for go_redBag. The text background is hidden by an alpha
    // of 0, not by switching its object off.
    EXPECT_FALSE(slot->Color_Object->activeSelf());
    EXPECT_TRUE(slot->go_redBag->activeSelf());
    EXPECT_FALSE(slot->img_icon->gameObject()->activeSelf());
    EXPECT_EQ(slot->textBG_Image->color().a, 0.0f);
    slot->SetHook(true);
    EXPECT_TRUE(slot->go_hook->activeSelf());
}

TEST_F(CountersTest, AChestSlotDoublesItsCountWithAPulseAndAGoldTextStaysAsItIs) {
    auto* plain = Make<GameItemSlot>(EconomyPaths::GameItemSlot);
    auto* gold = Make<GameItemSlot>(EconomyPaths::GameItemSlot);
    plain->Init(Sprite::Generated("GameItem/1000"), 7);
    EXPECT_EQ(plain->text_count->fontSize(), GameItemSlot::kCountFontSize);
    // This test sets no cue with a bonus, so 150000 is shown as "150.0K". The doubling event
    // leaves that shortened text alone, while the plain 7 becomes 14.
    gold->Init(GameItemIds::Gold, 150000);
    EventMgr::Tigger(GameEvent::GetRewordDouble);
    // Follows one pulse in three steps: the text has grown after 0.1 seconds, the doubled count is
    // in place by 0.25, and the scale is back to 1 by 0.5.
    Seconds(0.1);
    EXPECT_GT(plain->text_count->transform()->localScale().x, 1.0f);
    Seconds(0.15);
    EXPECT_EQ(plain->text_count->text(), "14");
    EXPECT_EQ(gold->text_count->text(), "150.0K");
    Seconds(0.25);
    EXPECT_FLOAT_EQ(plain->text_count->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(gold->text_count->transform()->localScale().x, 1.0f);

    // Once disabled a slot no longer doubles; Close destroys it.
    plain->gameObject()->SetActive(false);
    EventMgr::Tigger(GameEvent::GetRewordDouble);
    Seconds(0.5);
    EXPECT_EQ(plain->text_count->text(), "14");
    // The reference is taken before Close because the raw slot pointer must not be used once the
    // object is destroyed. The reference then tests false, after a frame has let the destruction
    // happen.
    Ref<GameObject> closed = gold->gameObject();
    gold->Close();
    Frame();
    EXPECT_FALSE(closed);
}

}  // namespace
