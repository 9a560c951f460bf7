// The town rules through TownManagerService: production and claims as the clock moves, building,
// upgrading with and without cooldowns and their shortening, the unlocks, and what each costs.
#include <gtest/gtest.h>

#include "TownFixture.h"
#include "support/LogCapture.h"
#include "towns/model/BlockDAL.h"
#include "towns/model/SlotDAL.h"
#include "towns/model/TownDAL.h"
#include "towns/services/SlotService.h"
#include "towns/services/TownFactory.h"
#include "towns/services/TownManagerService.h"

namespace {

using namespace engine;

using townstest::TownTest;

// Drives the town rules through one TownManagerService and checks the return value, the money, the
// stored slot records and the raised events together. Slots are seeded straight into SlotDAL with
// Built or paid for through BuildBlock; then Advance moves the clock, or a later time is passed
// in, and the records are read back through fresh DAL objects. HearTowns fills the inherited calls
// list with texts such as "EnterCD 1/0 L1" (town, position, level), so it has to run before the
// action whose events are expected.
class TownRules : public TownTest {
  protected:
    TownRules() {
        TownFactory::Init();
        SetGold(10000);
        SetDiamonds(0);
    }
    // A built slot with its store set, as of now.
    void Built(const std::string& town, int pos, const std::string& block, int store = 0) {
        // Writes the records directly, so no gold is charged and no event is raised. The slot
        // record comes first because the active slot refers to it by the id returned here.
        SlotDAL slots;
        std::string id = slots.AddSlotInfoData(block, 1);
        slots.AddActiveSlotData(town, pos, id);
        slots.UpdateSlotInfoDataStore(id, store);
    }
    static SlotInfoData Info(const std::string& town, int pos) {
        // Dereferences the lookup unchecked, so the position must already hold a built slot. The
        // result is a copy: call again after a change.
        return *SlotDAL().GetBuiltSlotInfo(town, pos);
    }

    TownManagerService towns;
};

TEST_F(TownRules, AStoreGrowsByWholeGoldAfterAMinuteAndHoldsTwoHoursOfProduction) {
    struct Case {
        const char* block;
        int store;
        double seconds;
        int expected;  // the new store, 0 when nothing changed
    };
    // Block 10 makes 1.5 gold/s, block 11 0.5 gold/s (full at 3600).
    for (const Case& c :
         {Case{"10", 0, 59, 0}, Case{"10", 0, 60, 90}, Case{"10", 7, 60.5, 97}, Case{"11", 0, 7199, 3599},
          Case{"11", 0, 86400, 3600}, Case{"11", 3600, 120, 3600}}) {
        SCOPED_TRACE(std::string(c.block) + " after " + std::to_string(c.seconds));
        // A new data folder per case, so the slot 1/0 of the case before is gone when Built adds
        // it again.
        test::TempDataFolder folder;
        Built("1", 0, c.block, c.store);
        const DateTime start = Clock::Now();
        HearTowns();
        EXPECT_EQ(towns.CalculateStore("1", 0, start.AddSeconds(c.seconds)), c.expected);
        EXPECT_EQ(Info("1", 0).store, c.expected ? c.expected : c.store);
        // A call that changes nothing must leave lastTime alone, or calls less than a minute apart
        // would keep restarting the wait and the store would never grow. A full store does move
        // its time on.
        EXPECT_EQ(Info("1", 0).lastTime, c.expected ? start.AddSeconds(c.seconds) : start);
        EXPECT_EQ(calls,
                  c.expected ? std::vector<std::string>{"StoreGrow 1/0 L1"} : std::vector<std::string>{});
        calls.clear();
        // Listeners left in place would record the next case's events a second time.
        EventMgr::Clear();
    }
}

TEST_F(TownRules, AClaimGrantsTheStoreTimesTheRateAndAnEmptyStoreRaisesNothing) {
    Built("1", 0, "10", 3601);
    Built("1", 1, "11", 0);
    Built("2", 0, "11", 40);
    EXPECT_EQ(towns.GetAllStoreValue(), 3641);
    HearTowns([](GameEvent, const std::any&) {
        // The handlers see the emptied store and the gold already granted.
        EXPECT_EQ(SlotDAL().GetStore("1", 0), 0);
        EXPECT_EQ(UserDataMgr::PlayerData()->Gold(), 10000 + 7202);
    });
    EXPECT_EQ(towns.ClaimStore("1", 0, 2), 7202);
    EXPECT_EQ(towns.ClaimStore("1", 1, 2), 0);
    EXPECT_EQ(calls, std::vector<std::string>{"StoreClaimed 1/0 L1"});
    // The handler expects exactly the gold after the first claim, so it has to go before
    // ClaimAllStore raises an event with 40 more.
    EventMgr::Clear();
    EXPECT_EQ(Gold(), 10000 + 7202);
    EXPECT_EQ(towns.ClaimAllStore(1), 40);
    EXPECT_EQ(Gold(), 10000 + 7202 + 40);
    EXPECT_EQ(towns.GetAllStoreValue(), 0);
    Advance(120);
    // 120 s at 1.5 gold/s for slot 1/0, and at 0.5 gold/s for slots 1/1 and 2/0.
    EXPECT_EQ(towns.CalculateAllStore(Clock::Now()), 180 + 60 + 60);
}

TEST_F(TownRules, ABuildChargesOnlyWhenTheSlotIsFreeAndTheHandlersReadTheWrittenFiles) {
    HearTowns([](GameEvent event, const std::any& payload) {
        const auto& slot = std::any_cast<const SlotVO&>(payload);
        EXPECT_TRUE(SlotDAL().GetActiveSlotData(slot.townID, slot.slotPos));
        ASSERT_TRUE(slot.blockVO);
        EXPECT_EQ(slot.blockVO->blockID, "10");
        EXPECT_EQ(slot.blockVO->cost, 400);
    });
    // The build takes 100 gold; the cost of 400 the handler sees is already the price of going
    // from level 1 to 2.
    EXPECT_TRUE(towns.BuildBlock("1", 0, "10"));
    EXPECT_EQ(Gold(), 9900);
    // Built, locked, and no positions of the town.
    for (int pos : {0, 3, 4, -1}) {
        EXPECT_FALSE(towns.BuildBlock("1", pos, "10")) << pos;
        EXPECT_EQ(Gold(), 9900) << pos;
    }
    EXPECT_EQ(calls, std::vector<std::string>{"BlockBuilded 1/0 L1"});
    EXPECT_EQ(GoldWindows(), 0u);
    // One gold short of the price. Unlike the refused positions above, this refusal opens the gold
    // window.
    SetGold(99);
    EXPECT_FALSE(towns.BuildBlock("1", 1, "10"));
    EXPECT_EQ(GoldWindows(), 1u);
    EXPECT_FALSE(SlotDAL().GetActiveSlotData("1", 1));
    EXPECT_EQ(Gold(), 99);
}

TEST_F(TownRules, AnUpgradeWaitsOutItsCooldownWhichAdsShortenAndTheTopLevelDoesNothing) {
    Built("1", 0, "10");
    HearTowns();
    // Level 2 comes after a 7200 s cooldown, paid at its start.
    EXPECT_FALSE(towns.UpgradeBlock("1", 0));
    EXPECT_EQ(Gold(), 9600);
    EXPECT_FLOAT_EQ(SlotDAL().GetActiveSlotCDData("1", 0)->duration, 7200);
    EXPECT_FALSE(towns.UpgradeBlock("1", 0));  // while it runs: nothing charged
    EXPECT_EQ(Gold(), 9600);
    // 7200 - 3600 leaves 3600 s, so the cooldown still runs at 3599 s and ends at 3600 s.
    towns.MinusCD("1", 0, 3600);
    Advance(3599);
    EXPECT_FALSE(towns.UpdateCD("1", 0, Clock::Now()));
    Advance(1);
    EXPECT_TRUE(towns.UpdateCD("1", 0, Clock::Now()));
    EXPECT_EQ(Info("1", 0).blockLevel, 2);
    EXPECT_FALSE(SlotDAL().GetActiveSlotCDData("1", 0));
    // Level 3 has no cooldown row: gained at once.
    EXPECT_TRUE(towns.UpgradeBlock("1", 0));
    EXPECT_EQ(Gold(), 8800);
    EXPECT_EQ(Info("1", 0).blockLevel, 3);
    // The top level: nothing charged, shown or raised.
    EXPECT_FALSE(towns.UpgradeBlock("1", 0));
    EXPECT_EQ(Gold(), 8800);
    EXPECT_TRUE(Tips().empty());
    // The UpdateCD event comes from MinusCD. The UpdateCD method raises nothing while time is
    // left, and ExitCD with the new level once it has run out.
    EXPECT_EQ(calls, (std::vector<std::string>{"EnterCD 1/0 L1", "UpdateCD 1/0 L1", "ExitCD 1/0 L2",
                                               "BlockUpgrad 1/0 L3"}));
    // Two ads at once end the cooldown.
    calls.clear();
    Built("1", 1, "10");
    towns.UpgradeBlock("1", 1);
    towns.MinusCD("1", 1, 3600);
    towns.MinusCD("1", 1, 3600);
    EXPECT_EQ(Info("1", 1).blockLevel, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"EnterCD 1/1 L1", "UpdateCD 1/1 L1", "ExitCD 1/1 L2"}));
    // Short of gold the top-up window opens.
    SetGold(10);
    Built("1", 2, "10");
    EXPECT_FALSE(towns.UpgradeBlock("1", 2));
    EXPECT_EQ(GoldWindows(), 1u);
    EXPECT_FALSE(SlotDAL().GetActiveSlotCDData("1", 2));
}

TEST_F(TownRules, ALevelGainedKeepsTheStoresTimeSoTheWaitIsCountedAtTheNewRate) {
    Built("1", 0, "10", 5);
    const DateTime start = Clock::Now();
    Advance(50);
    EXPECT_TRUE(SlotService().UpgradeBlock("1", 0));
    EXPECT_EQ(Info("1", 0).lastTime, start);
    EXPECT_EQ(Info("1", 0).store, 5);
    Advance(20);
    // 5 + 70 s * 2.5 = 180. Counting the first 50 s at the old 1.5 gold/s would give 5 + 75 + 50 =
    // 130.
    EXPECT_EQ(towns.CalculateStore("1", 0, Clock::Now()), 5 + 70 * 5 / 2);  // 2.5 gold/s at level 2
}

TEST_F(TownRules, ACooldownWithoutItsTableRowEndsByItsDuration) {
    Built("1", 0, "10");
    SlotDAL slots;
    // Sets up by hand a cooldown towards level 3, which UpgradeBlock would not start because it
    // gains that level at once.
    slots.UpdateSlotInfoDataBlockLevel(Info("1", 0).slotInfoID, 2);
    slots.AddActiveSlotCDData("1", 0, Clock::Now(), 100);  // level 3 has no cooldown row
    test::LogCapture log;
    Advance(99);
    EXPECT_FALSE(towns.UpdateCD("1", 0, Clock::Now()));
    EXPECT_TRUE(log.Contains("没有找到配置的CD时间 town:1/ slot: 0"));
    Advance(1);
    EXPECT_TRUE(towns.UpdateCD("1", 0, Clock::Now()));
    EXPECT_EQ(Info("1", 0).blockLevel, 3);
}

TEST_F(TownRules, UnlocksAnnounceEvenWhenNothingChangesAndABlockCostsItsDiamonds) {
    HearTowns();
    towns.UnlockTown("2");
    towns.UnlockTown("2");
    towns.UnlockSlot("1", 3);
    towns.UnlockSlot("1", 3);
    EXPECT_EQ(TownDAL().GetTownData()->size(), 1u);
    EXPECT_EQ(SlotDAL().GetUnlockedSlotData()->size(), 1u);
    EXPECT_TRUE(SlotDAL().IsSlotValid("1", 3));
    EXPECT_TRUE(towns.HasEmptySlot());

    // 40 diamonds: short, the ad offer opens; then bought once.
    SetDiamonds(39);
    towns.UnlockBlock("13");
    EXPECT_EQ(AdOffers(), std::vector<AdsRewardType>{AdsRewardType::Diamonds});
    EXPECT_FALSE(BlockDAL().IsUnlock("13"));
    SetDiamonds(45);
    towns.UnlockBlock("13");
    // The repeated purchase neither charges nor announces: 45 - 40 leaves 5, with one
    // BlockUnlocked in the calls.
    towns.UnlockBlock("13");
    EXPECT_EQ(Diamonds(), 5);
    EXPECT_EQ(BlockDAL().Get()->size(), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"TownUnlocked 2", "TownUnlocked 2", "SlotUnlocked 1/3",
                                               "SlotUnlocked 1/3", "BlockUnlocked 13"}));
    EXPECT_EQ(TownFactory::CreateBlockVO("13", 0).cost, 50);  // level 0: the build cost
    EXPECT_EQ(TownFactory::CreateTownVO("2").unlockTip, "win building 8");
    EXPECT_TRUE(TownFactory::CreateTownVO("2").isUnlocked);
    // Both slots of town 2 built: no town has a free slot.
    Built("2", 0, "10");
    Built("2", 1, "10");
    // Town 1 still has free positions but was never unlocked in this test, so they do not count.
    EXPECT_FALSE(towns.HasEmptySlot());
}

}  // namespace
