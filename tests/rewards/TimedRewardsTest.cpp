// The timed rewards on the node map: the daily chest window (slots, opening by type, the reveal, the
// doubling ad, new cues), the golden-cup box button, the online-bonus slots and the extra offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../map/MapFixture.h"
#include "core/GlobalTimerCtrl.h"
#include "core/framework/GameMessages.h"
#include "data/config/GameItemConfig.h"
#include "economy/counters/GameItemSlot.h"
#include "economy/templates/EconomyTemplates.h"
#include "map/popups/PWBoxReward.h"
#include "rewards/boxes/BoxCtrl.h"
#include "rewards/boxes/BoxFactory.h"
#include "rewards/chests/DayRewardWindow.h"
#include "rewards/chests/TreasureChest.h"
#include "rewards/online/OnlineBonusDAL.h"
#include "rewards/online/OnlineBonusExtraCtrl.h"
#include "rewards/online/OnlineBonusExtraService.h"
#include "rewards/online/OnlineBonusService.h"
#include "rewards/online/OnlineBonusSlotCtrl.h"
#include "rewards/online/PWOnlineBonus.h"
#include "rewards/online/PWOnlineBonusExtra.h"
#include "rewards/timed/TimedRewards.h"
#include "script/Knapsack.h"
#include "script/LuaTools.h"
#include "services/AdsMgr.h"
#include "shop/collection/MakeCueWindow.h"
#include "shop/templates/ShopTemplates.h"
#include "support/AssetOverlay.h"
#include "support/LookFixture.h"

namespace {

using engine::GameObject;

// 1 free (two hits of a bag item), 2 by ad (500 gold and 2 regret balls), 3 first free then by ad,
// 4 for 50 diamonds, 5 (the special slot) after five ads.
constexpr const char* kChests = R"({"M": {"name": "x", "treasureChests": [
  {"id": 1, "name": "Free", "icon": "0", "type": 0, "color": "200,120,40", "maxNum": 1, "probabilityGroup": "1"},
  {"id": 2, "name": "Ad", "icon": "0", "type": 1, "color": "90,160,230", "maxNum": 3, "probabilityGroup": "2,3"},
  {"id": 3, "name": "Mixed", "icon": "0", "type": 3, "color": "90,200,120", "maxNum": 3, "probabilityGroup": "1"},
  {"id": 4, "name": "Diamond", "icon": "0", "type": 2, "color": "240,180,40", "maxNum": -1, "cost": "d:50",
   "probabilityGroup": "1"},
  {"id": 5, "name": "Special", "icon": "0", "type": 5, "color": "200,70,220", "maxNum": 1, "cost": "5",
   "probabilityGroup": "1"}]}})";
// The second and third numbers of a row are the item and its amount, and repeat is how many times
// the row is hit. Chest 1 therefore gives item 1000 twice with 3 each, 6 in all, while chest 2
// draws on two rows and gives 500 of item 100 and 2 of item 1100.
constexpr const char* kProbabilities = R"({"M": {"name": "x", "treasureChestProbability": [
  {"id": 1, "constance": "4:1000:3:1", "repeat": 2},
  {"id": 2, "constance": "1:100:500:1", "repeat": 1},
  {"id": 3, "constance": "2:1100:2:1", "repeat": 1}]}})";
// The spares and placeholder tables are emptied, so the hits come from the probability rows above
// and the expected amounts stay fixed.
constexpr const char* kNoSpares = R"({"M": {"name": "x", "spares": []}})";
constexpr const char* kNoPlaceholders = R"({"M": {"name": "x", "treasureChestProbability2Spares": []}})";
// Bonus 3 runs for more than an hour, and its ad flag gives it the ad button instead of the claim
// button. The ids jump from 3 to 6 because finishing bonus "6" is what queues an extra offer.
constexpr const char* kBonuses = R"({"root": {"bonus": [
  {"bounusID": "1", "timeCounter": 300, "itemID": 100, "itemAmount": 50, "ad": 0},
  {"bounusID": "2", "timeCounter": 600, "itemID": 1100, "itemAmount": 1, "ad": 0},
  {"bounusID": "3", "timeCounter": 3725, "itemID": 30001, "itemAmount": 1, "ad": 1},
  {"bounusID": "6", "timeCounter": 900, "itemID": 1000, "itemAmount": 1, "ad": 1}]}})";
// Items and amounts pair up by position: 1000 of item 100 and 10 of item 200. Every offer lasts
// 600 s.
constexpr const char* kExtra = R"({"root": {"OnlineBonusExtra": [
  {"id": "1", "itemType": "100,200", "itemAmount": "1000,10", "time": "600"}]}})";

// Boots the map with the small tables above and adds the timed-reward entrances. Tests reach the
// windows through these entrances, move time on with Seconds or by calling the tick services
// directly, and compare bag, balance and popups afterwards.
class TimedRewardsTest : public maptest::MapTest {
  protected:
    // The overlay comes first, so the templates and the boot find these tables instead of the
    // shipped ones. The tick is installed before the boot, and the entrances need the shell that
    // Boot builds. Placing them also starts the day's online-bonus ladder, so the countdowns are
    // already running when a test begins.
    TimedRewardsTest() {
        overlay = std::make_unique<test::AssetOverlay>();
        overlay->Put("Json/TreasureChest/TreasureChestBox.json", kChests);
        overlay->Put("Json/TreasureChest/TreasureChestProbability.json", kProbabilities);
        overlay->Put("Json/TreasureChest/Spares.json", kNoSpares);
        overlay->Put("Json/TreasureChest/TreasureChestProbability2Spares.json", kNoPlaceholders);
        overlay->Put("Json/OnlineBonus/OnlineBonus.json", kBonuses);
        overlay->Put("Json/OnlineBonusExtra.json", kExtra);
        RegisterEconomyTemplates();
        RegisterShopTemplates();
        RegisterTimedRewardTemplates();
        InstallOnlineBonusTick();
        Boot(0);
        PlaceTimedRewardEntrances(shell);
        AdsMgr::Instance();
        Frames(3);
    }
    // The tick services are shared by the whole process. Emptying them keeps a later test from
    // calling into this one's countdowns.
    ~TimedRewardsTest() override { OnlineBonusTickServices::Current() = {}; }

    GameObject* Entrance(const char* name) const {
        return MapRightEntrances(shell)->Find(name)->gameObject();
    }
    // The entrance's click (a tap where the test window takes the input).
    void Click(const char* entrance) {
        // Runs the handler without looking for the button on screen, so a covered or hidden button
        // would answer as well. Tests that care about this use Tap or check Shown.
        Entrance(entrance)->GetComponent<engine::ui::Button>()->onClick.Invoke();
        Frames(2);
    }
    DayRewardWindow& OpenChests() {
        Click("DayBtn");
        Seconds(0.3);
        EXPECT_NE(DayRewardWindow::Instance(), nullptr);
        return *DayRewardWindow::Instance();
    }
    // Looks through the open window, so OpenChests or a tap on the entrance must come first. An
    // unknown id throws, which ends the test with the id in its message.
    BoxSlot& Slot(int id) const {
        for (const auto& slot : DayRewardWindow::Instance()->boxSolts)
            if (slot->id == id) return *slot;
        throw std::runtime_error("no slot " + std::to_string(id));
    }
    // No frame runs after this click, so the checks that follow see what the handler did at once.
    static void Click(BoxSlot& slot, const char* button) {
        slot.transform()->FindInDescendants(button)->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }
    // The three overloads treat null as hidden. They read the object's own flag and not its
    // parents', so a child of a closed window can still count as shown.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool Shown(const engine::Transform* t) { return t && t->gameObject()->activeSelf(); }
    static bool Shown(const GameObject* go) { return go && go->activeSelf(); }
    // Waits out a rewarded ad on the screen (the test network grants it) and the reload after it.
    void WatchAd() {
        // The limit of 600 frames keeps a stuck ad from hanging the test. When no ad is showing
        // the loop ends at once, which lets the tests use the same call to prove that a refused ad
        // grants nothing.
        for (int i = 0; i < 600 && AdsMgr::Instance()->IsRewardADShowing(); ++i)
            Frame();
        Seconds(1.5);
    }
    static int Bag(int id) {
        return static_cast<int>(Knapsack::Instance().GetPropNum(GameItemType::Other, id));
    }
    // Collects the displayed texts in child order and passes over children that are not item
    // slots. Being texts, they show what the player reads rather than what was granted.
    static std::vector<std::string> Counts(engine::Transform* parent) {
        std::vector<std::string> counts;
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* slot = parent->GetChild(i)->GetComponent<GameItemSlot>())
                counts.push_back(slot->text_count->text());
        return counts;
    }
    // The online-bonus window and the extra offer open in this container, while the reward popups
    // of a claim open in the second one. Counting them apart tells a reward from an offer.
    std::vector<PopupWindow*> Global() const {
        return Popups(MapUIMgr::Instance()->_globalPopupContainer.Get());
    }
    std::vector<PopupWindow*> Global2() const {
        return Popups(MapUIMgr::Instance()->_global2PopupContainer.Get());
    }
};

TEST_F(TimedRewardsTest, TheWindowShowsOneSlotPerChestTheLastInTheSpecialSlot) {
    Tap(Entrance("DayBtn"));
    Seconds(0.3);
    ASSERT_NE(DayRewardWindow::Instance(), nullptr) << "a tap on the entrance opens the window";
    DayRewardWindow& window = *DayRewardWindow::Instance();
    // Four of the five chests are children of the content. The fifth uses the window's fixed
    // special slot but still stands last in the slot list, so code that walks the list meets it
    // too.
    EXPECT_EQ(window.boxConten->childCount(), 4);
    ASSERT_EQ(window.boxSolts.size(), 5u);
    EXPECT_EQ(window.boxSolts.back().Get(), window.specialBoxSolt.Get());
    EXPECT_EQ(window.specialBoxSolt->id, 5);
    EXPECT_EQ(Slot(1).boxCount->text(), "今日剩余次数：1");
    EXPECT_EQ(Slot(4).boxCount->text(), "") << "unlimited";
    // The table's price is "d:50"; the slot shows the number without its prefix.
    EXPECT_EQ(Slot(4).cost->text(), "50");
    EXPECT_TRUE(Shown(Slot(2).adsReceiveTrans.Get()));
    EXPECT_FALSE(Shown(Slot(2).receiveTrans.Get()));
}

TEST_F(TimedRewardsTest, EachTypeOpensAsItIsPaid) {
    // Without loaded ads the video buttons below would have nothing to show, so the wait comes
    // before any click.
    Seconds(2);  // the ads load
    DayRewardWindow& window = OpenChests();
    // The mixed chest: the day's first open is free, the next ones need an ad.
    EXPECT_TRUE(Shown(Slot(3).receiveTrans.Get()));
    Click(Slot(3), "BtnGet");
    // The bag starts with 2 of this item, and the chest adds two hits of 3.
    EXPECT_EQ(Bag(1000), 2 + 6);
    EXPECT_TRUE(Shown(Slot(3).adsReceiveTrans.Get()));
    EXPECT_FALSE(Shown(Slot(3).receiveTrans.Get()));
    Click(Slot(3), "BtnVideo");
    EXPECT_EQ(Bag(1000), 8) << "not before the ad";
    WatchAd();
    EXPECT_EQ(Bag(1000), 14);
    // The free open and the ad open both use up the day's limit: 3 less 2 leaves 1.
    EXPECT_EQ(Slot(3).boxCount->text(), "今日剩余次数：1");

    // Diamonds: too few opens the diamond offer only; enough pays the price.
    UserDataMgr::AddDiamonds(30 - static_cast<int64_t>(UserDataMgr::GetDiamonds()));
    // The balance stands at exactly 30, below the price of 50, so the bag must not change.
    Click(Slot(4), "BtnCost");
    EXPECT_EQ(Bag(1000), 14);
    // 30 and 40 make 70, and the price of 50 leaves 20.
    UserDataMgr::AddDiamonds(40);
    Click(Slot(4), "BtnCost");
    EXPECT_EQ(UserDataMgr::GetDiamonds(), 20);
    EXPECT_EQ(Bag(1000), 20);

    // The special chest counts the ads watched: one so far, five needed.
    window.boxSolts.back()->SetNum(1);
    EXPECT_EQ(Slot(5).boxCount->text(), "剩余广告次数：1/5");
    // With 1 of 5 ads watched the open is refused: the player gets a tip and the bag stays at 20.
    Click(Slot(5), "BtnGet");
    EXPECT_EQ(Tips().back(), "今日观看广告次数不足");
    EXPECT_EQ(Bag(1000), 20);
}

TEST_F(TimedRewardsTest, TheHitsAreRevealedOneByOneAndTheCollectButtonsFollow) {
    DayRewardWindow& window = OpenChests();
    Click(Slot(1), "BtnGet");
    ASSERT_TRUE(Shown(window.boxShow.Get()));
    // The summary lists both hits separately instead of adding them up to 6. The number on the box
    // counts the hits still to be revealed.
    EXPECT_EQ(Counts(window.rewardShow.Get()), (std::vector<std::string>{"3", "3"}));
    EXPECT_EQ(window.boxNum->text(), "2");
    window.openButton->onClick.Invoke();
    EXPECT_EQ(window.bgFront->childCount(), 1) << "the first at once";
    EXPECT_EQ(window.boxNum->text(), "1");
    // This tap falls inside the wait for the second hit. It must neither reveal that hit early nor
    // start a second run of reveals.
    window.openButton->onClick.Invoke();
    // The checks stand on both sides of each moment, counted from the first tap: one icon at 1.4 s
    // and two at 1.6 s, no collect button at 2.7 s but both at 3 s, and the first icon gone by 4.7
    // s. Changing a delay in the window means moving these steps with it.
    Seconds(1.4);
    EXPECT_EQ(window.bgFront->childCount(), 1) << "a second tap does nothing";
    Seconds(0.2);
    EXPECT_EQ(window.bgFront->childCount(), 2);
    EXPECT_EQ(window.boxNum->text(), "0");
    Seconds(1.1);
    EXPECT_FALSE(Shown(window.getButton.Get()));
    Seconds(0.3);
    EXPECT_TRUE(Shown(window.getButton.Get()));
    EXPECT_TRUE(Shown(window.getDoubleRewardButton.Get()));
    Seconds(1.7);
    EXPECT_EQ(window.bgFront->childCount(), 1) << "the first icon goes 3 s after the last reveal";
    window.getButton->onClick.Invoke();
    EXPECT_FALSE(Shown(window.boxShow.Get()));
    EXPECT_FALSE(Shown(window.getButton.Get()));
}

TEST_F(TimedRewardsTest, TheDoublingAdGrantsTheSameHitsOnceMoreAndNotAfterARefusedOpen) {
    Seconds(2);
    DayRewardWindow& window = OpenChests();
    // The bag may already hold some of these, so the test compares with this starting amount.
    const int regret = Bag(GameItemIds::RegretBall);
    Click(Slot(2), "BtnVideo");
    WatchAd();
    EXPECT_EQ(Bag(GameItemIds::RegretBall), regret + 2);
    // Held by reference, so the same name sees the grant that the doubling ad adds later.
    auto& pending = TreasureChest::Instance().userTreasureChestData.pendingGrants;
    ASSERT_EQ(pending.size(), 1u) << "the gold waits for the backend account";
    // Brings up the collect buttons directly instead of playing the reveal.
    window.ShowBtn();
    window.getDoubleRewardButton->onClick.Invoke();
    WatchAd();
    EXPECT_EQ(Bag(GameItemIds::RegretBall), regret + 4);
    // Doubling adds a second grant of 500 and leaves the first as it was, while the window shows
    // the sum: 500 becomes 1000 and 2 becomes 4.
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[1].id, GameItemIds::Gold);
    EXPECT_EQ(pending[1].num, 500);
    EXPECT_EQ(Counts(window.rewardShow.Get()), (std::vector<std::string>{"1000", "4"}))
        << "the counts double";
    EXPECT_FALSE(Shown(window.getDoubleRewardButton.Get()));
    // The button is hidden by now, so the handler is called directly to prove that the rule does
    // not rest on the button alone.
    window.ADSDoubleReward();
    WatchAd();
    EXPECT_EQ(Bag(GameItemIds::RegretBall), regret + 4) << "once per result";

    // The free chest used up: a refused open shows nothing and leaves nothing to double.
    window.getButton->onClick.Invoke();
    Click(Slot(1), "BtnGet");
    // Read after the one permitted open of chest 1, so a rise further down could only come from
    // the refused open or from doubling it.
    const int telescopes = Bag(GameItemIds::Telescope);
    // The chest is used up, so it yields no hits. Showing that result must also replace the
    // earlier one, or the ad could double the old hits again.
    window.ShowResultWindow(TreasureChest::Instance().GetTreasureChest(1));
    EXPECT_EQ(window.boxNum->text(), "0");
    window.ShowBtn();
    EXPECT_FALSE(Shown(window.getDoubleRewardButton.Get()));
    window.ADSDoubleReward();
    WatchAd();
    EXPECT_EQ(Bag(GameItemIds::Telescope), telescopes);
    EXPECT_EQ(Bag(GameItemIds::RegretBall), regret + 4);
}

TEST_F(TimedRewardsTest, ACompletedCueOpensTheCueWindowUnlessItIsOwned) {
    DayRewardWindow& window = OpenChests();
    UserDataMgr::PlayerData()->HaveCueSet.push_back(6);
    // The event carries the item's id as text; item 20001 belongs to cue 6 and item 20002 to cue
    // 7. An owned cue is dropped on arrival instead of waiting for the collect button.
    EventMgr::Tigger(GameEvent::GetNewCue, std::string("20001"));
    EXPECT_TRUE(window.getFragmentCues.empty()) << "cue 6 is owned";
    EventMgr::Tigger(GameEvent::GetNewCue, std::string("20002"));
    ASSERT_EQ(window.getFragmentCues.size(), 1u);
    // Collecting is what opens the cue window. Until then the new cue waits in the list, so it
    // does not cover the reveal.
    window.getButton->onClick.Invoke();
    Frames(2);
    auto cueWindows =
        shell.windowMgr->windowContainer->gameObject()->GetComponentsInChildren<MakeCueWindow>();
    ASSERT_EQ(cueWindows.size(), 1u);
    EXPECT_EQ(cueWindows[0]->currentCueInfo->CueID, 7);
}

TEST_F(TimedRewardsTest, TheCupBoxOpensAtEachMilestoneOnceAndKeepsItsClaimsAcrossRuns) {
    auto* box = Entrance("BoxCtrl")->GetComponent<BoxCtrl>();
    ASSERT_NE(box, nullptr);
    box->UpdateBox();
    // The text is the cup count over the milestone of the next unclaimed box.
    EXPECT_EQ(box->_text->text(), "0/3");
    EXPECT_FALSE(box->_light->activeSelf());
    auto facade = Velmora::GameModule::GameManager::GetInstance();
    auto& cups = UserDataMgr::PlayerData()->CupSet;
    cups = {1, 2, 3, 4};
    // A count that jumps past 3 still opens box 1.
    facade->SendNotification(GameMessages::GETGOLDMAN, 4);
    box->UpdateBox();
    // The milestone stays at 3 until box 1 is claimed, although the count has passed it. A check
    // for equality with 3 would never open this box.
    EXPECT_EQ(box->_text->text(), "4/3");
    EXPECT_TRUE(box->_light->activeSelf());
    const int gold = static_cast<int>(UserDataMgr::GetGold());
    Tap(box->gameObject());
    EXPECT_EQ(static_cast<int>(UserDataMgr::GetGold()), gold + 2000);
    ASSERT_EQ(MapPopups().size(), 1u);
    // The claim moves the goal to the second box at once. With 4 of 6 cups the light goes out.
    EXPECT_EQ(box->_text->text(), "4/6");
    EXPECT_FALSE(box->_light->activeSelf());
    Tap(MapPopups()[0]->GetButton(0)->gameObject());

    // A new box button (the next run): the claimed box stays claimed, the next one opens at 6.
    auto model = BoxFactory::CreateBoxModel();
    facade->SendNotification(GameMessages::GETGOLDMAN, 5);
    // Five cups are enough for box 1 but not for box 2, so a box here would mean that the earlier
    // claim was forgotten.
    EXPECT_FALSE(model->GetValidBox());
    facade->SendNotification(GameMessages::GETGOLDMAN, 6);
    EXPECT_EQ(model->GetCurValidBoxUID(), "2");
    // A box that can be opened remains the next one until it is claimed.
    EXPECT_EQ(model->GetNextBoxUID(), "2");
}

TEST_F(TimedRewardsTest, OnlineBonusesCountDownTogetherAndTheNextSlotTakesOverTheCountdown) {
    // The map entrance started today's ladder.
    auto running = OnlineBonusDAL().GetOnlineBonusDurationEntity();
    ASSERT_TRUE(running);
    // One countdown runs for each row of the bonus table, including those whose slot still shows
    // the waiting text.
    ASSERT_EQ(running->size(), 4u);
    Tap(Entrance("OnlineBonus"));
    ASSERT_EQ(Global().size(), 1u);
    auto slots = Global()[0]->gameObject()->GetComponentsInChildren<OnlineBonusSlotCtrl>();
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_TRUE(Shown(slots[0]->countdownText.Get()));
    EXPECT_EQ(slots[0]->countdownText->text(), "05:00");
    EXPECT_FALSE(Shown(slots[1]->countdownText.Get()));
    EXPECT_TRUE(Shown(slots[1]->waitText.Get()));
    // 3725 s are 1 h 2 min 5 s. The text has minutes and seconds within the hour and leaves the
    // hour out.
    EXPECT_EQ(OnlineBonusSlotCtrl::CountdownText(3725), "02:05");

    auto& tick = OnlineBonusTickServices::Current();
    // The result tells whether a bonus finished in this step. 300 less 299 leaves 1 s, so nothing
    // has finished yet.
    EXPECT_FALSE(tick.minusAllOnlineBonus(299));
    EXPECT_TRUE(tick.minusAllOnlineBonus(1)) << "landing on 0 finishes";
    // The second bonus lost the same 300 s from its 600, although its slot was not showing a
    // countdown.
    EXPECT_EQ(OnlineBonusDAL().GetOnlineBonusDurationEntity("2")->duration, 300) << "counted together";
    EXPECT_TRUE(Shown(slots[0]->claimButton.Get()));
    EXPECT_TRUE(slots[0]->claimButton->interactable());
    EXPECT_TRUE(Shown(slots[1]->countdownText.Get())) << "the next bonus shows its countdown";
    EXPECT_FALSE(Shown(slots[2]->countdownText.Get()));

    const int gold = static_cast<int>(UserDataMgr::GetGold());
    slots[0]->claimButton->onClick.Invoke();
    EXPECT_EQ(static_cast<int>(UserDataMgr::GetGold()), gold + 50);
    EXPECT_EQ(slots[0]->group->alpha(), 0.5f);
    EXPECT_FALSE(OnlineBonusService().ClaimOnlineBonus("1")) << "claimed already";
    EXPECT_FALSE(OnlineBonusService().ClaimOnlineBonus("2")) << "still running";
    // One popup for three claims: the two refused ones must not announce a reward.
    ASSERT_EQ(Global2().size(), 1u);
}

TEST_F(TimedRewardsTest, AnAdBonusOfABoxShowsItsContentsAndBonusSixQueuesTheExtraOffer) {
    Seconds(2);
    OnlineBonusService service;
    // Finishes the countdowns without playing through 3725 s. It happens before the window opens,
    // so the slots are built with these bonuses ready.
    service.CompleteCD("3");
    service.CompleteCD("6");
    Tap(Entrance("OnlineBonus"));
    ASSERT_EQ(Global().size(), 1u);
    auto slots = Global()[0]->gameObject()->GetComponentsInChildren<OnlineBonusSlotCtrl>();
    ASSERT_EQ(slots.size(), 4u);
    ASSERT_TRUE(Shown(slots[2]->adButton.Get()));
    EXPECT_FALSE(Shown(slots[2]->claimButton.Get()));
    slots[2]->adButton->onClick.Invoke();
    WatchAd();
    EXPECT_EQ(Bag(30001), 1) << "the bag gets the box itself";
    ASSERT_EQ(Global2().size(), 1u);
    // The box goes into the bag unopened, and the popup lists three lines of what is inside. The
    // popup's lines are therefore not what the bag received.
    EXPECT_EQ(Counts(dynamic_cast<PWBoxReward*>(Global2()[0])->content.Get()).size(), 3u)
        << "the lines of the box's contents";
    Tap(Global2()[0]->GetButton(0)->gameObject());
    // Closing the popup of bonus 3 queues nothing, so the offer further down belongs to bonus 6.
    EXPECT_EQ(OnlineBonusExtraService().GetCount(), 0);

    Seconds(3);  // the placement loads again
    slots[3]->adButton->onClick.Invoke();
    WatchAd();
    EXPECT_EQ(OnlineBonusExtraService().GetCount(), 0) << "not before its popup is closed";
    ASSERT_EQ(Global2().size(), 1u);
    Tap(Global2()[0]->GetButton(0)->gameObject());
    EXPECT_EQ(OnlineBonusExtraService().GetCount(), 1);
    // The online-bonus window is still open, and the offer joins it in the same container.
    EXPECT_EQ(Global().size(), 2u) << "the offer opens at once";
}

TEST_F(TimedRewardsTest, ExtraOffersCountDownAtTheHeadAndAClaimGrantsTheRowAndHidesTheWidget) {
    auto* widget = Entrance("OnlineBonusExtra")->GetComponent<OnlineBonusExtraCtrl>();
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->gameObject()->activeSelf()) << "no offer";
    // Two offers are queued, so the test can tell the countdown at the head from the one waiting
    // behind it.
    OnlineBonusExtraService().AddBonus();
    OnlineBonusExtraService().AddBonus();
    auto& tick = OnlineBonusTickServices::Current();
    std::vector<std::string> heard;
    EventMgr::Add(GameEvent::OnlineBonusExtraExpired, engine::HandlerKey{this, "expired"},
                  [&](const std::any&) { heard.push_back("expired"); });
    EventMgr::Add(GameEvent::OnlineBonusExtraClaimed, engine::HandlerKey{this, "claimed"},
                  [&](const std::any&) { heard.push_back("claimed"); });
    // An uneven step shows that the time really passed is subtracted, not a fixed 2 s.
    tick.extraBonusUpdateCurrentTime(2.016f);
    EXPECT_FLOAT_EQ(OnlineBonusExtraService().GetCurrentRemainTime(), 600 - 2.016f);
    // After 299 of these steps 600.016 s have passed and the first offer expires. The other 50
    // steps take 100 s from the second, which leaves 500. The 0.016 s too many are not carried
    // over: 499.984 would miss the tolerance of 0.01.
    for (int i = 0; i < 349; ++i)
        tick.extraBonusUpdateCurrentTime(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"expired"}));
    EXPECT_EQ(tick.extraBonusCount(), 1);
    EXPECT_NEAR(OnlineBonusExtraService().GetCurrentRemainTime(), 500, 0.01) << "after 700 s of play";

    // Close the two offer popups; the widget shows the one left.
    while (!Global().empty())
        Tap(Global().back()->GetButton(0)->gameObject());
    EXPECT_TRUE(widget->gameObject()->activeSelf());
    const int gold = static_cast<int>(UserDataMgr::GetGold());
    const int diamonds = static_cast<int>(UserDataMgr::GetDiamonds());
    EXPECT_TRUE(OnlineBonusExtraService().ClaimCurrentBonus());
    // A claim also raises the expired event, and raises it before the claimed one. A listener to
    // the expired event therefore hears of every offer that leaves the queue here, paid or not.
    EXPECT_EQ(heard, (std::vector<std::string>{"expired", "expired", "claimed"}));
    EXPECT_EQ(static_cast<int>(UserDataMgr::GetGold()), gold + 1000);
    EXPECT_EQ(static_cast<int>(UserDataMgr::GetDiamonds()), diamonds + 10);
    // The claimed offer was the last, so the widget has nothing left to count.
    EXPECT_FALSE(widget->gameObject()->activeSelf());
}

TEST_F(TimedRewardsTest, TheLadderStartsOnceADay) {
    OnlineBonusService service;
    // The completed bonus serves as a marker: it survives as long as the ladder is not started
    // again.
    service.CompleteCD("1");
    ASSERT_FALSE(OnlineBonusService::IsResetDue());
    // The same day: a new entrance keeps the state.
    PlaceTimedRewardEntrances(shell);
    EXPECT_TRUE(OnlineBonusDAL().GetCompletedOnlineBonusEntity("1"));
    // Five minutes past midnight is enough: the reset follows the calendar date and not a span of
    // 24 hours.
    engine::Clock::Set(engine::DateTime(2024, 3, 10, 0, 5, 0));
    EXPECT_TRUE(OnlineBonusService::IsResetDue());
    PlaceTimedRewardEntrances(shell);
    EXPECT_FALSE(OnlineBonusDAL().GetCompletedOnlineBonusEntity("1"));
    // The countdown is back at its full 300 s, although this bonus had been completed the day
    // before.
    EXPECT_EQ(OnlineBonusDAL().GetOnlineBonusDurationEntity("1")->duration, 300);
}

// Under Xvfb: the chest window with a revealed hit, and the online bonuses with one countdown running
// and one bonus to claim.
class TimedRewardsLook : public test::LookFixture<TimedRewardsTest> {};

TEST_F(TimedRewardsLook, TheChestWindowAndTheOnlineBonuses) {
    DayRewardWindow& window = OpenChests();
    Seconds(0.5);
    Click(Slot(1), "BtnGet");
    window.openButton->onClick.Invoke();
    // The second hit follows 1.5 s after the first, so the picture at 0.5 s holds a single
    // revealed icon.
    Seconds(0.5);
    capture.Shot("daychest");
    window.closeButton->onClick.Invoke();
    Seconds(0.5);

    // 300 s finish the first bonus and leave the second with 300 of its 600, so the window has one
    // to claim and one counting down.
    OnlineBonusTickServices::Current().minusAllOnlineBonus(300);
    Click("OnlineBonus");
    Seconds(1.5);
    capture.Shot("onlinebonus");
}

}  // namespace
