// The wallet service over the game's own scripts: balances, bag, cues and ad counters, kept in the
// preferences store across restarts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScriptFixture.h"
#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "data/UserDataTools.h"
#include "data/config/LocalData_Item.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "script/Knapsack.h"
#include "script/LuaGameHooks.h"
#include "script/LuaMgr.h"
#include "script/LuaTools.h"
#include "support/LogCapture.h"

namespace {

using WholeDefine::KeyValue;

// Tests the player's wallet from end to end: calls through Knapsack and LuaTools run the game's
// own Lua scripts, which keep the balances, the bag, the cues and the daily ad counters and save
// them as JSON text under this preferences key. The tests change amounts, read them back through
// both C++ interfaces and often call Restart(), which drops the singletons and reads the
// preferences from disk again, so a value that still reads back must have been saved. Time comes
// from a fixed clock that the tests move by hand.
constexpr const char* kWalletKey = "LuaWallet_1.0";

// No test here calls WriteScript, so the temporary resource root is never set up and the game's
// scripts are the ones that load.
class WalletTest : public test::ScriptTest {
  protected:
    // Set before the scripts start, because the ad counters depend on the date. The base class
    // resets the clock when the test ends.
    WalletTest() { engine::Clock::Set(engine::DateTime(2024, 3, 9, 10, 0, 0)); }

    // As a new run of the game: the preferences are read from disk again and the scripts start anew.
    void Restart() {
        SingletonBaseRegistry::ResetAll();
        engine::PlayerPrefs::Reload();
    }

    // Both accessors ask for the instance at each call, so they work again after Restart() without
    // a test having to renew a reference.
    Knapsack& bag() { return Knapsack::Instance(); }
    LuaTools& tools() { return LuaTools::Instance(); }
};

// Being absent from the scripts would otherwise show up only when a bridged function is called.
// The capture starts before tools() so that it also hears what startup reports.
TEST_F(WalletTest, TheGamesScriptsDefineEveryBridgedFunction) {
    test::LogCapture log;
    tools();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    engine::LuaRef globals = tools().Global();
    for (std::string_view name : LuaTools::BridgedFunctionNames())
        EXPECT_TRUE(globals.Get<engine::LuaRef>(std::string(name)).IsFunction()) << name;
    // Adding the component runs mainscene, so the functions named below are looked up after it and
    // not together with the bridged ones.
    auto* mgr = engine::GameObject::Create("LuaMgr")->AddComponent<LuaMgr>();
    ASSERT_NE(mgr, nullptr);
    for (const char* name :
         {"UpdateMallBuildWindowTop", "HideManagementScene", "PlayMovieShowNext", "TestShowBuildingWindow"})
        EXPECT_TRUE(globals.Get<engine::LuaRef>(name).IsFunction()) << name;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(WalletTest, ANewPlayerStartsWithTheDocumentedWallet) {
    EXPECT_EQ(bag().GetGold(), 0);
    EXPECT_EQ(bag().GetDiamond(), 0);
    EXPECT_EQ(bag().GetPropNum(GameItemType::Phy, 0), 20);
    EXPECT_EQ(bag().GetPropNum(GameItemType::RegretBall, 0), 2);
    EXPECT_EQ(bag().GetPropNum(GameItemType::Telescope, 0), 2);
    EXPECT_EQ(bag().GetHappyValue(), 0);
    EXPECT_EQ(tools().GetNowCue(), 1);
    // Covers the reads above it; the ad counters are read afterwards and are not part of this
    // statement.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(kWalletKey)) << "reading writes nothing";
    EXPECT_EQ(tools().GetSurplusAdsNum(), 5);
    EXPECT_EQ(tools().GetChallengeTicketNum(), 5);
    EXPECT_EQ(tools().GetWatchADSNum(), 0);
    EXPECT_EQ(tools().GetCurrentPhy(), "20");
    EXPECT_EQ(tools().GetNextPhyTime(), "");
}

// The expected values follow from a new wallet: gold 1500 - 200 = 1300, energy 20 - 3 = 17, item
// 2100 4 - 1 = 3.
TEST_F(WalletTest, GrantsAndCostsReadBackAndSurviveARestart) {
    bag().AddGold(1500);
    bag().AddGold(-200);
    bag().AddDiamond(30);
    bag().AddPropToBag(GameItemType::Phy, 0, -3);
    bag().AddPropToBag(GameItemType::Other, 2100, 4);
    bag().RemovePropsInBag(2100, 1);
    bag().AddCue(5);
    tools().SetEquipCue(5);

    // The same checks run before and after the restart. The lambda fetches the services anew each
    // time, so the second run reads a wallet loaded from disk and not the one in memory.
    auto check = [&] {
        EXPECT_DOUBLE_EQ(tools().GetGold(), 1300.0);
        EXPECT_EQ(bag().GetGold(), 1300);
        EXPECT_EQ(bag().GetDiamond(), 30);
        EXPECT_EQ(tools().GetPhy(), 17);
        EXPECT_EQ(tools().GetCurrentPhy(), "17");
        EXPECT_EQ(tools().GetItemNumFromBag(2100), 3);
        EXPECT_EQ(bag().GetCueFragmentNum(2100), 3);
        EXPECT_EQ(tools().GetNowCue(), 5);
    };
    check();
    Restart();
    check();
    EXPECT_TRUE(tools().Global().Get<engine::LuaRef>("GetGold").IsFunction());
}

// Ids 100, 200 and 300 are gold, diamonds and energy under bag ids, and adding to them changes the
// balances themselves. With the starting amounts, energy becomes 20 + 2 = 22 and item 1100, the
// regret ball, 2 + 1 = 3.
TEST_F(WalletTest, BagIdsOfTheBalancesReadAndChangeTheBalances) {
    bag().AddPropsToBag({KeyValue(100, 50), KeyValue(200, 7), KeyValue(300, 2), KeyValue(1100, 1)});
    EXPECT_EQ(bag().GetGold(), 50);
    EXPECT_EQ(bag().GetDiamond(), 7);
    EXPECT_EQ(tools().GetPhy(), 22);
    for (auto [id, expected] : std::vector<std::pair<int, int>>{{100, 50}, {200, 7}, {300, 22}, {1100, 3}})
        EXPECT_EQ(bag().GetPropNum(GameItemType::Other, id), expected) << id;
    bag().AddPropsToBag({});
    EXPECT_EQ(bag().GetGold(), 50);
}

// For a kind with a balance or item of its own, the id passed along is ignored: three telescopes
// with id 7 give 2 + 3 = 5 telescopes, and nothing is stored under 7.
TEST_F(WalletTest, KindsGoToTheirOwnBalancesAndItems) {
    bag().AddPropToBag(GameItemType::Telescope, 7, 3);
    bag().AddPropToBag(GameItemType::Gold, 7, 3);
    bag().AddPropToBag(GameItemType::HappyValue, 500, 5);
    bag().AddHappyValue(2);
    bag().SetBeautyFragment(3001, 3);
    bag().SetBeautyFragment(3001, 3);
    bag().AddPropToBag(GameItemType::Cue, 4000, 1);
    EXPECT_EQ(bag().GetPropNum(GameItemType::Telescope, 0), 5);
    EXPECT_EQ(tools().GetItemNumFromBag(7), 0);
    EXPECT_EQ(bag().GetGold(), 3);
    EXPECT_EQ(bag().GetHappyValue(), 7);
    // SetBeautyFragment adds to the count despite its name, so two calls with 3 give 6.
    EXPECT_EQ(bag().GetBeautyFragment(3001), 6);
    EXPECT_EQ(bag().GetPropNum(GameItemType::Cue, 4000), 1);
    // Goes to bag item 700, which starts at 0. It is separate from the daily counter that
    // AddChallengeTicketNum changes and that starts at 5.
    tools().AddChallengeTicket(2);
    EXPECT_EQ(bag().GetPropNum(GameItemType::Other, 700), 2);
}

TEST_F(WalletTest, CountsStayBetweenZeroAndTheLargest32BitValue) {
    bag().RemovePropsInBag(1100, 5);
    EXPECT_EQ(bag().GetPropNum(GameItemType::RegretBall, 0), 0);
    bag().AddGold(-10);
    EXPECT_EQ(bag().GetGold(), 0);
    // 2^40 is far above the 32-bit limit, so the balance stops at 2147483647, and adding 5 more
    // must not wrap it round.
    bag().AddGold(int64_t{1} << 40);
    bag().AddGold(5);
    EXPECT_EQ(bag().GetGold(), 2147483647);
    tools().AddGold(2.9);
    tools().AddDiamond(2.9);
    tools().AddDiamond(-1.9);
    // 2.9 counts as 2 and -1.9 as -1, which leaves 1. Rounding down would have made the second -2
    // and left 0.
    EXPECT_EQ(bag().GetDiamond(), 1) << "fractions are dropped toward zero";

    test::LogCapture log;
    // Neither value has an integer to convert to, so the amount is refused with one warning each
    // and the balance stays.
    tools().AddDiamond(std::numeric_limits<double>::quiet_NaN());
    tools().AddDiamond(std::numeric_limits<double>::infinity());
    EXPECT_EQ(bag().GetDiamond(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

// An announcement carries the amount that really changed. Of five regret balls to be removed only
// two are held, so 2 is reported, and the second removal finds none and reports nothing. AddGold
// is silent, whereas gold added as bag item 100 is announced.
TEST_F(WalletTest, BagChangesAreAnnouncedWithWhatActuallyChanged) {
    std::vector<std::string> heard;
    for (GameEvent type : {GameEvent::KnapsackAddItem, GameEvent::KnapsackRemoveItem}) {
        EventMgr::Add(type, engine::HandlerKey{&heard, std::to_string(static_cast<int>(type))},
                      [&heard, type](const std::any& argument) {
                          auto pair = std::any_cast<KeyValue>(argument);
                          heard.push_back(std::to_string(static_cast<int>(type)) + ":" +
                                          std::to_string(pair.Key) + "=" + std::to_string(pair.Value));
                      });
    }
    bag().AddPropToBag(GameItemType::Other, 2100, 4);
    bag().RemovePropsInBag(1100, 5);
    bag().RemovePropsInBag(1100, 5);
    bag().AddGold(9);
    bag().AddPropsToBag({KeyValue(100, 1)});
    EXPECT_EQ(heard, (std::vector<std::string>{"81:2100=4", "82:1100=2", "81:100=1"}));
}

// Before midnight the counters stand at 5 - 1 = 4 ads left and at 0 tickets, since 5 - 1 - 9 stops
// at zero.
TEST_F(WalletTest, AdCountersAreRenewedAtTheirFirstUseOnANewDay) {
    tools().WatchADS();
    tools().WatchADS();
    tools().AddSurplusAdsNum(-1);
    tools().AddChallengeTicketNum(-1);
    tools().AddChallengeTicketNum(-9);
    EXPECT_EQ(tools().GetWatchADSNum(), 2);
    EXPECT_EQ(tools().GetSurplusAdsNum(), 4);
    EXPECT_EQ(tools().GetChallengeTicketNum(), 0);

    engine::Clock::Set(engine::DateTime(2024, 3, 9, 23, 59, 59));
    Restart();
    EXPECT_EQ(tools().GetSurplusAdsNum(), 4) << "the same day, after a restart";

    // Two seconds later, but on the next date. There is no restart here, so the running scripts
    // must notice the new day by themselves when a counter is read.
    engine::Clock::Set(engine::DateTime(2024, 3, 10, 0, 0, 1));
    EXPECT_EQ(tools().GetWatchADSNum(), 0);
    EXPECT_EQ(tools().GetSurplusAdsNum(), 5);
    EXPECT_EQ(tools().GetChallengeTicketNum(), 5);
}

TEST_F(WalletTest, ClearingTheSavedStateStartsTheWalletAnew) {
    bag().AddGold(70);
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(kWalletKey));
    // Clearing must reach the wallet in memory as well as the saved text: gold reads 0 at once,
    // and the later grant and restart give 1, not 71.
    UserDataTools::Instance().ClearUserConfig();
    EXPECT_EQ(bag().GetGold(), 0);
    EXPECT_EQ(tools().GetPhy(), 20);
    bag().AddGold(1);
    Restart();
    EXPECT_EQ(bag().GetGold(), 1);
}

TEST_F(WalletTest, AnUnreadableSavedWalletIsKeptAsideAndTheWalletStartsAnew) {
    // Stored before the first use of bag(), because the wallet is read when the scripts start. The
    // text breaks off after a comma, so it is not valid JSON.
    engine::PlayerPrefs::SetString(kWalletKey, "{\"gold\": 5,");
    engine::PlayerPrefs::Save();
    test::LogCapture log;
    EXPECT_EQ(bag().GetGold(), 0);
    EXPECT_TRUE(log.Contains("the saved wallet cannot be read"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("LuaWallet_1.0.unreadable"), "{\"gold\": 5,");
    bag().AddGold(3);
    Restart();
    EXPECT_EQ(bag().GetGold(), 3);

    // Members of the wrong kind take the new player's values; counts are kept in range.
    engine::PlayerPrefs::SetString(
        kWalletKey, R"({"gold":"lots","diamond":-4,"energy":3,"bag":{"1000":9.7,"x":1},"cues":"1"})");
    // Restart() reads the preferences from disk, so the edited text has to be saved first.
    engine::PlayerPrefs::Save();
    Restart();
    EXPECT_EQ(bag().GetGold(), 0);
    EXPECT_EQ(bag().GetDiamond(), 0);
    EXPECT_EQ(tools().GetPhy(), 3);
    EXPECT_EQ(bag().GetPropNum(GameItemType::Telescope, 0), 9);
    // The saved bag is a valid object that lacks item 1100, so the count is 0; the new player's 2
    // applies only when there is no usable bag. The 9.7 telescopes above are cut to 9.
    EXPECT_EQ(bag().GetPropNum(GameItemType::RegretBall, 0), 0);
    EXPECT_EQ(tools().GetNowCue(), 1);
}

TEST_F(WalletTest, CueFragmentIdsComeFromTheItemTable) {
    LocalData_Item::Instance().Init();
    auto ids = tools().GetAllCueFragmentIDs();
    ASSERT_TRUE(ids.has_value());
    std::vector<std::string> expected;
    for (const auto& row : LocalData_Item::Instance().GameItemList)
        if (row->GameItemType == GameItemType::Fragment) expected.push_back(std::to_string(row->ItemID));
    // Guards the comparison below: with no fragment rows in the table, two empty lists would agree
    // and prove nothing.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(*ids, expected);
}

TEST_F(WalletTest, TheNextEnergyTimeComesFromThePlayerStore) {
    bag().AddPropToBag(GameItemType::Phy, 0, -5);
    EXPECT_EQ(tools().GetNextPhyTime(), "") << "no store yet";
    LuaPlayerStoreHooks store;
    // 1799 seconds are 29 minutes and 59 seconds. The hook is set while the scripts are already
    // running, and they use it at the next call.
    store.SecondsToNextPhy = [] { return int64_t{1799}; };
    LuaGameHooks::SetPlayerStore(store);
    EXPECT_EQ(tools().GetNextPhyTime(), "29:59");
}

TEST_F(WalletTest, JsonTextOfTheScriptsRoundTripsAndRefusesMalformedText) {
    // Calls the environment directly because Eval returns just the first result and this chunk
    // gives six. In the loop, the assignment keeps only the first value of pcall, the success
    // flag, so bad ends up as a plain list of booleans.
    auto results = tools().luaEnv->DoString(R"(
        local json = require('json')
        local text = json.encode({ a = { 1, 2, 3 }, b = 'q"\\\n\1', c = true, d = 1.5, e = {} })
        local back = json.decode(text)
        local bad = {}
        for _, t in ipairs({ '{', '[1,]', '01', '"\\ud800"', 'nul', '{"a" 1}', '1 2', '' }) do
            bad[#bad + 1] = pcall(json.decode, t)
        end
        return text, back.b, back.a[3], json.decode('"\\u00e9\\ud83c\\udfb1"'), #json.decode(' [ ] '), bad
    )");
    // The keys are expected in alphabetical order, which Lua's own table traversal does not
    // promise, so the encoder has to sort them. An empty table is written as an object, not as an
    // array.
    EXPECT_EQ(results[0].As<std::string>(), R"({"a":[1,2,3],"b":"q\"\\\n\u0001","c":true,"d":1.5,"e":{}})");
    EXPECT_EQ(results[1].As<std::string>(), "q\"\\\n\x01");
    EXPECT_EQ(results[2].As<int>(), 3);
    EXPECT_EQ(results[3].As<std::string>(), "\xC3\xA9\xF0\x9F\x8E\xB1");
    EXPECT_EQ(results[4].As<int>(), 0);
    // One false for each of the eight malformed texts: decoding has to raise an error for them,
    // not return a partial value.
    EXPECT_EQ(results[5].As<std::vector<bool>>(), std::vector<bool>(8, false));
}

}  // namespace

namespace {

// A new wallet has cue 1 equipped, so changing to 3 first reports 1 as taken off and then 3 as put
// on. Equipping the same cue again changes nothing and is not announced.
TEST_F(WalletTest, ANewEquippedCueIsAnnouncedWithTheCueTakenOff) {
    std::vector<std::string> heard;
    for (GameEvent e : {GameEvent::PO_UnloadCue, GameEvent::PO_SetCue})
        EventMgr::Add(
            e, engine::HandlerKey{this, std::string(GameEventName(e))}, [&heard, e](const std::any& o) {
                heard.push_back(std::string(GameEventName(e)) + " " + std::to_string(std::any_cast<int>(o)));
            });
    tools().SetEquipCue(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"PO_UnloadCue 1", "PO_SetCue 3"}));
    heard.clear();
    tools().SetEquipCue(3);
    EXPECT_TRUE(heard.empty());
    // The handlers hold a reference to the local list heard, so they are taken off the bus before
    // it goes out of scope.
    EventMgr::Clear();
}

}  // namespace
