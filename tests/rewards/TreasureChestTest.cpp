// The daily chest service on fixture tables: the refill from 06:00 by calendar date, the weighted
// draw, draws in file order with placeholders, where each hit goes, and the backend hits that
// survive a failed request until the next login.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/config/GameItemConfig.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "rewards/chests/TreasureChest.h"
#include "script/Knapsack.h"
#include "script/LuaTools.h"
#include "server/EmbeddedBackend.h"
#include "services/NetWorkMgr.h"
#include "support/AssetOverlay.h"
#include "support/GameFixture.h"
#include "support/ScriptedMatch.h"
#include "support/TempDataFolder.h"

namespace {

using engine::DateTime;

// Chest 1: once a day, group 7 (three draws of one entry) then group 8 (a cue placeholder).
// Chest 2: unlimited, a ticket. Chest 3: the three backend kinds.
constexpr const char* kChests = R"({"M": {"name": "x", "treasureChests": [
  {"id": 1, "name": "a", "icon": "0", "type": 0, "color": "1,2,3", "maxNum": 1, "probabilityGroup": "7,8"},
  {"id": 2, "name": "b", "icon": "0", "type": 0, "color": "1,2,3", "maxNum": -1, "probabilityGroup": "9"},
  {"id": 3, "name": "c", "icon": "0", "type": 0, "color": "1,2,3", "maxNum": -1, "probabilityGroup": "10"}]}})";
// An entry reads type:id:amount:weight, and commas separate the entries of a row. Row 7 draws
// "4:5001:1:1" three times, giving three hits of one 5001 each. In row 10 the entry for item 200
// has weight 0, so the draw always lands on 500 of item 100.
constexpr const char* kProbabilities = R"({"M": {"name": "x", "treasureChestProbability": [
  {"id": 7, "constance": "4:5001:1:1", "repeat": 3},
  {"id": 8, "constance": "3:CueWord:2:1", "repeat": 1},
  {"id": 9, "constance": "1:700:4:1", "repeat": 1},
  {"id": 10, "constance": "1:100:500:1,1:200:7:0", "repeat": 1}]}})";
constexpr const char* kSpares = R"({"M": {"name": "x", "spares": [
  {"id": 1, "fragmentID": 2005, "type": 1}, {"id": 2, "fragmentID": 2006, "type": 1}]}})";
// CueWord stands for a spare of type 1. The pool above has 2005 and 2006 in that type, and the
// first of them is the one bound.
constexpr const char* kPlaceholders = R"({"M": {"name": "x", "treasureChestProbability2Spares": [
  {"id": 1, "treasureChestProbability": "CueWord", "sparesType": 1}]}})";

void PutChestTables(const test::AssetOverlay& overlay) {
    overlay.Put("Json/TreasureChest/TreasureChestBox.json", kChests);
    overlay.Put("Json/TreasureChest/TreasureChestProbability.json", kProbabilities);
    overlay.Put("Json/TreasureChest/Spares.json", kSpares);
    overlay.Put("Json/TreasureChest/TreasureChestProbability2Spares.json", kPlaceholders);
}

class TreasureChestTest : public test::GameTest {
  protected:
    // The tables must be in place before the service is first created, as FreshAt does later.
    TreasureChestTest() { PutChestTables(overlay); }
    ~TreasureChestTest() override {
        // A destructor's body runs before the members go, so the singletons are dropped while the
        // data folder and the overlay still exist. The clock is global too and would otherwise
        // leak into the next test.
        SingletonBaseRegistry::ResetAll();
        engine::Clock::Reset();
    }

    // A fresh service on a fresh save, made at that time.
    TreasureChest& FreshAt(const DateTime& at) {
        // The order matters: the old service goes first, then its save, then the clock is set, and
        // only then is the new service made, so it starts at the given time with nothing to load.
        // After another ResetAll, fetch the instance again instead of keeping this reference.
        SingletonBaseRegistry::ResetAll();
        std::filesystem::remove(folder.File("Datas/UserTreasureChestData.json"));
        engine::Clock::Set(at);
        return TreasureChest::Instance();
    }
    static int Bag(int id) {
        return static_cast<int>(Knapsack::Instance().GetPropNum(GameItemType::Other, id));
    }

    test::TempDataFolder folder;
    test::AssetOverlay overlay;
};

TEST_F(TreasureChestTest, TheOpensComeBackFromSixOnTheNextCalendarDayOrAfterTwoWholeDays) {
    struct Case {
        DateTime lastOpen;
        DateTime check;
        bool refills;
    };
    // The first two rows differ only in the time of the open: 04:59 still counts towards the day
    // before and refills at 06:00, 05:30 does not. The fifth row checks at 03:00, before six, and
    // refills because exactly 48 hours have passed. The last two cross a month and a year end,
    // where comparing day numbers alone would fail.
    const Case cases[] = {
        {DateTime(2024, 3, 10, 4, 59, 0), DateTime(2024, 3, 10, 6, 0, 0), true},
        {DateTime(2024, 3, 10, 5, 30, 0), DateTime(2024, 3, 10, 6, 0, 0), false},
        {DateTime(2024, 3, 10, 5, 30, 0), DateTime(2024, 3, 11, 5, 59, 0), false},
        {DateTime(2024, 3, 10, 5, 30, 0), DateTime(2024, 3, 11, 6, 0, 0), true},
        {DateTime(2024, 3, 10, 3, 0, 0), DateTime(2024, 3, 12, 3, 0, 0), true},
        {DateTime(2024, 1, 31, 10, 0, 0), DateTime(2024, 2, 1, 7, 0, 0), true},
        {DateTime(2024, 12, 31, 23, 0, 0), DateTime(2025, 1, 1, 6, 30, 0), true},
    };
    for (const Case& c : cases) {
        TreasureChest& chests = FreshAt(c.lastOpen);
        std::vector<TreasureChestResult> hits;
        chests.OpenTreasureChest(1, hits);
        // The refill means something only if the single open was really used up, so the case stops
        // here otherwise.
        ASSERT_EQ(chests.userTreasureChestData.num.at(1), 0);
        engine::Clock::Set(c.check);
        chests.UpdateTreasureChestStatus();
        EXPECT_EQ(chests.userTreasureChestData.num.at(1), c.refills ? 1 : 0)
            << c.lastOpen.ToString() << " -> " << c.check.ToString();
        // The chest handed to callers must show the same count as the save, whether or not a
        // refill took place.
        EXPECT_EQ(chests.GetTreasureChest(1)->currentNum, chests.userTreasureChestData.num.at(1));
    }
}

TEST_F(TreasureChestTest, EachEntryIsDrawnInProportionToItsWeight) {
    struct Case {
        std::vector<int> weights;
        std::vector<double> shares;
    };
    const Case cases[] = {
        {{1, 1}, {0.5, 0.5}}, {{3, 1}, {0.75, 0.25}}, {{1, 2, 1}, {0.25, 0.5, 0.25}}, {{0, 1}, {0, 1}}};
    constexpr int kDraws = 20000;
    for (const Case& c : cases) {
        // A fixed seed makes the run repeatable. For a share of 0.5 over 20000 draws the standard
        // deviation is about 0.0035, so the tolerance of 0.015 is more than four of them.
        engine::Random::InitState(51);
        std::vector<int> counts(c.weights.size());
        for (int i = 0; i < kDraws; ++i)
            ++counts.at(TreasureChest::GetIndexByWeight(c.weights));
        for (size_t i = 0; i < counts.size(); ++i)
            EXPECT_NEAR(counts[i] / double(kDraws), c.shares[i], 0.015) << "entry " << i;
    }
    // With no entries or a total weight of 0 there is nothing to pick, and -1 says so; callers
    // must check it before using it as an index.
    EXPECT_EQ(TreasureChest::GetIndexByWeight({}), -1);
    EXPECT_EQ(TreasureChest::GetIndexByWeight({0, 0}), -1) << "a row without weight grants nothing";
}

TEST_F(TreasureChestTest, AnOpenDrawsGroupsInOrderGrantsEachHitAndCountsTheChestDown) {
    TreasureChest& chests = FreshAt(DateTime(2024, 3, 10, 10, 0, 0));
    // The cue is bound when the service is created, before any chest is opened.
    EXPECT_EQ(chests.userTreasureChestData.sparesTypeDics.at("CueWord"), "2005") << "the pool's first cue";
    const int tickets = Bag(GameItemIds::ChallengeTicket);
    std::vector<TreasureChestResult> hits;
    chests.OpenTreasureChest(1, hits);
    // Group 7 gives three hits and group 8 one, in the order of the chest's "7,8".
    ASSERT_EQ(hits.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::make_tuple(hits[i].type, hits[i].id, hits[i].num), std::make_tuple(4, 5001, 1));
    // The placeholder has been replaced by its bound id, while the amount 2 comes from the table
    // entry.
    EXPECT_EQ(std::make_tuple(hits[3].type, hits[3].id, hits[3].num), std::make_tuple(3, 2005, 2));
    EXPECT_EQ(Bag(5001), 3);
    EXPECT_EQ(Bag(2005), 2);
    EXPECT_EQ(chests.GameItemInfoList.size(), 4u);
    EXPECT_EQ(chests.userTreasureChestData.num.at(1), 0);

    // A refused open grants nothing and leaves nothing to double.
    chests.OpenTreasureChest(1, hits);
    // The vector still held four hits from the first open, so a refused open has to clear it.
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(chests.GameItemInfoList.empty());
    EXPECT_EQ(Bag(5001), 3);

    // An unlimited chest stays unlimited and keeps the time of the last limited open.
    engine::Clock::Set(DateTime(2024, 3, 10, 11, 0, 0));
    chests.OpenTreasureChest(2, hits);
    EXPECT_EQ(chests.userTreasureChestData.num.at(2), -1);
    EXPECT_EQ(chests.userTreasureChestData.lastTime, DateTime(2024, 3, 10, 10, 0, 0));
    EXPECT_EQ(Bag(GameItemIds::ChallengeTicket), tickets + 4) << "through the scripts' ticket grant";

    // The counts and the bound cue come back with the next run.
    SingletonBaseRegistry::ResetAll();
    // The save is kept this time, so the new service loads it. The clock stands at 11:00 on the
    // same date, which is why the count stays 0 and is not refilled.
    EXPECT_EQ(TreasureChest::Instance().GetTreasureChest(1)->currentNum, 0);
    EXPECT_EQ(TreasureChest::Instance().userTreasureChestData.sparesTypeDics.at("CueWord"), "2005");
}

// The backend hits on the embedded backend, in the composed game.
class TreasureChestBackendTest : public test::ScriptedMatch {
  protected:
    // The game started again on the fixture tables.
    TreasureChestBackendTest() {
        PutChestTables(overlay);
        // The base class has already started the game by the time this body runs, so without a
        // restart the services would keep the tables they began with.
        Restart();
    }
    static int BackendGold() { return NetWorkMgr::Instance().GetGold(); }
    // The service is looked up on each call because a restart replaces it; a reference kept from
    // before would be stale.
    static const std::vector<PendingBackendGrant>& Pending() {
        return TreasureChest::Instance().userTreasureChestData.pendingGrants;
    }
    test::AssetOverlay overlay;
};

TEST_F(TreasureChestBackendTest,
       GoldDiamondsAndPointsGoToTheAccountAndAFailedGrantIsPaidOnceAfterTheNextLogin) {
    ASSERT_TRUE(StartBackend());
    const int walletGold = Gold();
    NetWorkMgr& client = NetWorkMgr::Instance();
    const int gold = client.GetGold();
    const int diamonds = client.GetDiamond();
    const int points = client.GetPoint();
    std::vector<TreasureChestResult> hits;
    TreasureChest::Instance().OpenTreasureChest(3, hits);
    ASSERT_EQ(hits.size(), 1u) << "the weight-0 entry is never drawn";
    // The chest can yield only gold, so diamonds and points are handed over directly as type 1,
    // the kind that goes to the account.
    TreasureChest::Instance().AddToPackage(1, GameItemIds::Diamonds, 7);
    TreasureChest::Instance().AddToPackage(1, GameItemIds::Points, 30);
    // A hit stays pending until the backend confirms it, so the balances are compared after the
    // list has emptied.
    ASSERT_TRUE(RunUntil([] { return Pending().empty(); }));
    EXPECT_EQ(client.GetGold(), gold + 500);
    EXPECT_EQ(client.GetDiamond(), diamonds + 7);
    EXPECT_EQ(client.GetPoint(), points + 30);
    EXPECT_EQ(Gold(), walletGold) << "the scripts' wallet is not paid";

    EmbeddedBackend::Stop();
    TreasureChest::Instance().OpenTreasureChest(3, hits);
    // The request needs time to fail; checking at once would not tell a failed hit from one still
    // under way.
    RunSeconds(4);
    ASSERT_EQ(Pending().size(), 1u) << "an unconfirmed hit stays in the save";

    Restart();
    ASSERT_TRUE(StartBackend());
    ASSERT_TRUE(RunUntil([] { return Pending().empty(); }));
    // The first open gave 500 and the one made while the backend was down gives another 500, paid
    // after this login.
    EXPECT_EQ(BackendGold(), gold + 1000);
    RunSeconds(2);
    // A further login is what would expose a grant left in the save: the balance would then be
    // gold + 1500.
    Restart();
    ASSERT_TRUE(StartBackend());
    RunSeconds(2);
    EXPECT_EQ(BackendGold(), gold + 1000) << "paid once";
    EXPECT_TRUE(Pending().empty());
}

}  // namespace
