// The towns panel and its slot views: the claim offer of the first opening, claim-all's coins, which
// slot a claim redraws, the countdown and store texts, and the slot button.
#include <gtest/gtest.h>

#include "TownsPanelFixture.h"
#include "towns/panel/PWGetReward.h"
#include "towns/templates/TownTemplatePaths.h"

namespace townstest {
namespace {

class TownsPanel : public TownsPanelTest {};

TEST_F(TownsPanel, NoClaimOfferAtAFirstOpeningWithoutGoldNorLater) {
    Unlock("1");
    Build("1", 0, "10");
    Open();
    EXPECT_TRUE(Popups<PWGetReward>().empty());
    // Gold waits at the next opening: still no offer.
    Close();
    Advance(600);
    Open();
    EXPECT_TRUE(Popups<PWGetReward>().empty());
}

TEST_F(TownsPanel, GoldWaitingAtTheFirstOpeningIsOfferedOnceAndDoubledForAnAd) {
    Unlock("1");
    Build("1", 0, "10");  // 1.5 gold per second
    Advance(120);
    Open();
    auto offers = Popups<PWGetReward>();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0]->_txtTotalStore->text(), "180");
    const int64_t before = Gold();
    offers[0]->GetButton(1)->Press();
    WatchAd();
    EXPECT_EQ(Gold(), before + 360);
    Frames(30);
    EXPECT_TRUE(Popups<PWGetReward>().empty());
    Close();
    Advance(600);
    Open();
    EXPECT_TRUE(Popups<PWGetReward>().empty());
}

TEST_F(TownsPanel, ClaimAllBurstsFiveCoinsAndAnotherTownsSlotKeepsItsStore) {
    Unlock("1");
    Unlock("2");
    Build("1", 0, "10");
    Build("2", 0, "11");
    Open();
    for (auto* popup : Popups<PopupWindow>())
        popup->CloseWindow();
    Advance(120);
    TownManagerService().CalculateAllStore(Clock::Now());
    BlockSlotCtrl* other = SlotView("2", 0);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->_txtStore->text(), "60/3600");

    // Town 1's slot 0 alone: town 2's slot at the same position keeps its store.
    EXPECT_EQ(TownManagerService().ClaimStore("1", 0, 1), 180);
    EXPECT_EQ(other->_txtStore->text(), "60/3600");
    EXPECT_EQ(SlotView("1", 0)->_txtStore->text(), "0/10800");
    auto coins = [&] {
        int n = 0;
        for (Transform* child : Panel()->transform()->children())
            if (child->gameObject()->name().rfind("gold_fly", 0) == 0) ++n;
        return n;
    };
    const int afterOne = coins();
    EXPECT_EQ(afterOne, TownsCtrl::kCoins);
    Frames(90);
    EXPECT_EQ(coins(), 0);
    Panel()->_btnClaimAll->Press();
    EXPECT_EQ(coins(), TownsCtrl::kCoins);  // one slot held gold
    EXPECT_EQ(other->_txtStore->text(), "0/3600");
}

TEST_F(TownsPanel, TheCountdownTheFullStoreAndTheSlotButtonAtZero) {
    EXPECT_EQ(BlockSlotCtrl::CDText(3725), "01:02:05");
    EXPECT_EQ(BlockSlotCtrl::CDText(59.9f), "00:00:59");

    Unlock("1");
    Build("1", 0, "10");
    SetGold(400);
    TownManagerService service;
    service.UpgradeBlock("1", 0);  // level 2 after a 7200 s cooldown
    service.ExitCD("1", 0);        // 2.5 gold per second
    Open();
    BlockSlotCtrl* slot = SlotView("1", 0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->_txtStore->text(), "0/18000");
    EXPECT_FALSE(slot->_imgFull->gameObject()->activeSelf());

    // The slot button on an empty store claims nothing.
    HearTowns();
    const int64_t gold = Gold();
    slot->_openBuildListBtn->Press();
    EXPECT_EQ(Gold(), gold);
    EXPECT_TRUE(calls.empty());

    Advance(3 * 3600);
    service.CalculateStore("1", 0, Clock::Now());
    EXPECT_EQ(slot->_txtStore->text(), "18000/18000");
    EXPECT_TRUE(slot->_imgFull->gameObject()->activeSelf());
    slot->_openBuildListBtn->Press();
    EXPECT_EQ(Gold(), gold + 18000);
}

TEST_F(TownsPanel, AnEmptySlotOpensTheBuildListALockedOneOnlyItsAdUnlock) {
    Unlock("1");
    Open();
    BlockSlotCtrl* locked = SlotView("1", 3);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(locked->_locked->activeSelf());
    EXPECT_FALSE(locked->_empty->activeSelf());
    locked->_openBuildListBtn->Press();
    EXPECT_TRUE(Popups<PopupWindow>().empty());

    locked->_btnADUnlock->Press();
    WatchAd();
    EXPECT_TRUE(SlotDAL().IsSlotUnlocked("1", 3));
    EXPECT_FALSE(locked->_locked->activeSelf());
    EXPECT_TRUE(locked->_empty->activeSelf());

    SlotView("1", 1)->_openBuildListBtn->Press();
    EXPECT_EQ(Popups<PopupWindow>().size(), 1u);
}

}  // namespace
}  // namespace townstest
