// The saved records: their JSON forms, the new player, loading and saving, the settings, the
// first-time set-up and the hooks the store installs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "StoreFixture.h"
#include "data/config/LocalData_User.h"
#include "data/config/PlayerGrowthLevels.h"
#include "data/io/SavedFiles.h"
#include "engine/json/JsonSerialize.h"
#include "script/Knapsack.h"
#include "script/LuaGameHooks.h"
#include "support/LogCapture.h"

namespace {

// Compared as exact text, so member order and number format count as well as the values.
// CreateTime comes from the test clock.
constexpr const char* kNewUserData =
    R"({"CreateTime":"2024-03-09T10:00:00+08:00","VolumeBGM":1.0,"VolumeSE":1.0,"OperateType":0})";

// The new player of 2024-03-09 10:00 (+08:00) with the wallet scripts' starting wallet: 2 regret
// balls, 2 telescopes, 20 energy, no gold or diamonds, cue 1 equipped.
constexpr const char* kNewPlayerData =
    R"({"BOSSIcon":null,"BOSSCue":null,"alreadyChallengeConstellation":false,"constellationConfigDict":{},)"
    R"("constellationConfigDictNew":{},"conAdsRefreshDic":null,"NowChallengeCount":3,"NowWinStageID":0,)"
    R"("ObstacleDict":{},"AIStarDict":{},"AIStarList":[],"AIStageUID":0,)"
    R"("LastReceiveWeekLoginTime":"0001-01-01T00:00:00","ReceiveWeekLoginDay":[],"DiceRewardPoolDict":{},)"
    R"("LastDiceLuckDrawTime":"0001-01-01T00:00:00","LastResetDiceRewardPoolTime":"0001-01-01T00:00:00",)"
    R"("DiceRecordList":[],"ChallengeDiceRecordList":[],"NowDiceCount":0,"NextBreakCount":3,)"
    R"("BossStarDict":{},"RewardBossRewardDict":{},"ReceiveBossChestList":[],"UnlockBossPromptList":[],)"
    R"("UnlockBossStageID":0,"InToBossStageID":0,"isIntoBossSTge":false,"BossStarList":[],)"
    R"("isUnlockBossStage":false,"ConstellList":[false,false,false,false,false,false,false,false,false,)"
    R"(false,false,false],"RewardConstellList":[false,false,false,false,false,false,false,false,false,)"
    R"(false,false,false],"LastLoginConstellationTime":"0001-01-01T00:00:00",)"
    R"("LastChallengeConstellationTime":"0001-01-01T00:00:00","IsOpenSpecialStage":false,)"
    R"("AllStageOK":false,"isSpecialStageFail":false,"isPassBall5":false,"isPassReward":false,)"
    R"("isPassGambling":false,"isPassBossStage":false,"isPassXingZuoStage":false,)"
    R"("NowConstellationSatageID":0,"IsOpenGambling":false,"isInToStage2":false,"Lv_Telescope":0,)"
    R"("Lv_MainBallTelescope":0,"Lv_Hp":0,"Lv_RegretBall":0,"Lv_FreeBall":0,"GuideStepSet":[],)"
    R"("OpenUISet":[],"RegretBall":2,"Telescope":2,"MainBallTelescope":0,"FreeBall":0,"NormalStarDict":{},)"
    R"("NormalStarList":[],"NormalStarStageAllCombo":{},"Name":"Player","PlayerID":638455752000000000,)"
    R"("Init":false,"HP":5,"Phy":20,"Diamonds":0,"Gold":0,"BossTicket":0,"NowSceneId":0,"UnlockSceneId":0,)"
    R"("GotoNextScene":false,"FirstBossGetThreeStar":false,"LastReplyPhyTime":"0001-01-01T00:00:00",)"
    R"("FirIntoGame":true,"ResetGame":false,"IsTurnPlayerHit":false,"IsSelectPureBall":true,)"
    R"("IsCanUsePowerProp":false,"IsUsePowerProp":false,"PlayerAllBallIntoBag":false,)"
    R"("AIAllBallIntoBag":false,"PlayerSelectPureBall":false,"AIStageLoadOK":false,)"
    R"("FirstIntoStage1":false,"isStageEditor":false,"isWinBossStage":false,"NowOpenXZStageID":0,)"
    R"("IsOpenStageInfoWindow":false,"IsUnlockNewStage":false,"NowStageID":0,"PlayerDataInitOK":false,)"
    R"("NodeAllComboList":[],"CueUnlockPromptSet":[],"TableUnlockPrompptSet":[],"ShowNewCuePrompt":false,)"
    R"("ShowNewTablePrompt":false,"ProductionRankingIndex":11,"NormalStageProgress":0,)"
    R"("IsUnLockBoss":false,"CupSet":[],"NowCountryID":0,"CityUnLockIDSet":[],"IntoSpecialStageSet":[],)"
    R"("GetFreeBallStage":[],"StagePassRewardDict":{},"NowCueID":1,"HaveCueSet":[],"NowTableID":0,)"
    R"("HaveTableSet":[],"BuyTableSet":[],"NowTainiID":0,"HaveTainiSet":[],"NowFieldID":0,)"
    R"("HaveFieldSet":[],"NowTrailingID":0,"HaveTrailingSet":[],"BuildingChallengeCountDict":{},)"
    R"("isPortalOpen":false,"isCloseGambling":false})";

// Adds helpers to the shared store fixture for planting stored text and counting announcements.
// The tests compare the inherited events list as a whole where the order or the absence of other
// events matters.
class PlayerRecordTest : public test::StoreTest {
  protected:
    // Puts raw text under a key and saves it at once, so a test can start from a record that the
    // current code did not write.
    static void Store(const std::string& key, const std::string& text) {
        engine::PlayerPrefs::SetString(key, text);
        engine::PlayerPrefs::Save();
    }
    // Counts exact matches of the whole event text, arguments included.
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
};

// With nothing stored, one load has to create both records, write them out and announce the player
// once.
TEST_F(PlayerRecordTest, AnEmptyDataFolderGivesTheNewPlayerAndDefaultSettingsOnDisk) {
    UserDataMgr::Load();

    // Two records are created, but only one event is sent.
    EXPECT_EQ(events, std::vector<std::string>{"PlayerInfoInitFinish"});
    EXPECT_EQ(Saved(UserDataMgr::UserDataKey()), kNewUserData);
    EXPECT_EQ(SavedPlayer(), kNewPlayerData);
    // The saved text holds false; the record in memory is marked loaded.
    EXPECT_TRUE(Player().PlayerDataInitOK);

    // Drops the preferences held in memory and reads the file again, so the next two checks prove
    // that the load saved both records to disk.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(Saved(UserDataMgr::UserDataKey()), kNewUserData);
    EXPECT_EQ(SavedPlayer(), kNewPlayerData);
}

// Gold, diamonds, the equipped cue and the ball counts belong to the wallet. The player record
// only copies them into its text when it is saved, so each save has to fetch them anew.
TEST_F(PlayerRecordTest, EverySaveWritesTheWalletAsItIsThen) {
    LoadFresh();
    Knapsack::Instance().AddGold(1234);
    Knapsack::Instance().AddDiamond(56);
    LuaTools::Instance().SetEquipCue(3);
    SetBag(1100, 7);
    UserDataMgr::Save_PlayerData();

    // Parsed instead of compared as text, because only the members taken from the wallet matter
    // here.
    auto saved = engine::Json::parse(SavedPlayer());
    EXPECT_EQ(saved["Gold"], 1234);
    EXPECT_EQ(saved["Diamonds"], 56);
    EXPECT_EQ(saved["NowCueID"], 3);
    EXPECT_EQ(saved["RegretBall"], 7);
    EXPECT_EQ(Player().Gold(), 1234);
    EXPECT_EQ(Player().NowCueID(), 3);

    // Read back, the snapshot is ignored: the views follow the wallet.
    auto read = engine::FromJson<PlayerData>(SavedPlayer());
    ASSERT_TRUE(read);
    // The saved text says 1234, yet the record read from it answers 1234 - 1000 = 234, because
    // Gold() asks the wallet and not the text.
    Knapsack::Instance().AddGold(-1000);
    EXPECT_EQ(read->Gold(), 234);
}

// Loading keeps what was stored, fills the gaps with constructor values and recomputes the one
// member that is derived from progress.
TEST_F(PlayerRecordTest, AStoredRecordLoadsAsReadWithItsCountryRecomputed) {
    Store(UserDataMgr::UserDataKey(),
          R"({"CreateTime":"2023-01-02T03:04:05+08:00","VolumeBGM":0.5,"OperateType":1})");
    // NowCountryID 99 and Gold 999999 are deliberately wrong and must not survive the load. The
    // member "Unknown" must be skipped without making the record unreadable.
    Store(UserDataMgr::PlayerDataKey(),
          R"({"NormalStageProgress":14,"NowCountryID":99,"HP":2,"Gold":999999,"PlayerDataInitOK":true,)"
          R"("StagePassRewardDict":{"Normal":[3,5]},"Unknown":1})");
    UserDataMgr::Load();

    EXPECT_EQ(events, std::vector<std::string>{"PlayerInfoInitFinish"});
    const UserData& settings = *UserDataMgr::UserData();
    EXPECT_FLOAT_EQ(settings.VolumeBGM, 0.5f);
    // VolumeSE is absent from the stored text, so it keeps its default of 1.
    EXPECT_FLOAT_EQ(settings.VolumeSE, 1.0f);
    EXPECT_EQ(settings.OperateType, OperateType::Left);
    EXPECT_EQ(settings.CreateTime, engine::DateTime(2023, 1, 2, 3, 4, 5));

    // The country is that of the stage after the stored progress: 14 + 1 = 15.
    auto country = LocalData_Map::Instance().GetStageFromCountry(15);
    ASSERT_TRUE(country);
    EXPECT_EQ(Player().NowCountryID, country->ID);
    EXPECT_EQ(Player().HP, 2);
    // The stored 999999 is ignored, because the wallet of this test holds no gold.
    EXPECT_EQ(Player().Gold(), 0);
    // A missing Name stays null. The name "Player" is given to a new player only, not to a stored
    // record that lacks one.
    EXPECT_FALSE(Player().Name);
    EXPECT_EQ(Player().StagePassRewardDict.at(StageType::Normal), (std::vector<int>{3, 5}));

    // The load also writes the record back, so the recomputed country is in storage without a
    // separate save.
    auto saved = engine::Json::parse(SavedPlayer());
    EXPECT_EQ(saved["NowCountryID"], country->ID);
    // The stored text already held true and keeps it, while a new player is written with false.
    EXPECT_EQ(saved["PlayerDataInitOK"], true);
    EXPECT_EQ(saved["StagePassRewardDict"].dump(), R"({"Normal":[3,5]})");

    // A further load replaces the records by what storage holds, and announces it again.
    Player().HP = 4;
    // HP 4 was set in memory only, so reading storage again brings back 2.
    UserDataMgr::Load();
    EXPECT_EQ(Player().HP, 2);
    EXPECT_EQ(Count("PlayerInfoInitFinish"), 2);
}

// Parsing fills in constructor values, which are not the values of a new player: HP is 0 here but
// 5 for a new player. A stored record that lacks a member therefore gets the constructor value.
TEST_F(PlayerRecordTest, AnEmptyObjectHoldsTheConstructorValues) {
    auto read = engine::FromJson<PlayerData>("{}");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->NowChallengeCount, 3);
    EXPECT_TRUE(read->FirIntoGame);
    EXPECT_TRUE(read->IsSelectPureBall);
    EXPECT_EQ(read->ConstellList, std::vector<bool>(12, false));
    EXPECT_EQ(read->RewardConstellList, std::vector<bool>(12, false));
    // This dictionary starts as null rather than empty, and is written as null in the new player's
    // text.
    EXPECT_FALSE(read->conAdsRefreshDic);
    EXPECT_EQ(read->HP, 0);
    EXPECT_EQ(read->LastReplyPhyTime, engine::DateTime());
}

// Fills members of different shapes: optional text, nested lists, dictionaries with number and
// enum keys, sets, times and a large integer. Writing, reading and writing again must give the
// same text.
TEST_F(PlayerRecordTest, ARecordReadsBackAsWritten) {
    PlayerData data;
    data.BOSSIcon = "boss_3";
    data.AIStarDict[903] = 2;
    data.DiceRecordList = {{1, 2, 3}, {6, 6, 6}};
    data.DiceRewardPoolDict[DiceRewardPoolType::Leopard] = WholeDefine::KeyValue(200, 5);
    data.StagePassRewardDict[StageType::RewardStage] = {4};
    data.GuideStepSet = {GuideStep::SendGift, GuideStep::GuessGuide};
    data.OpenUISet = {UIType::Cultivate};
    data.LastReplyPhyTime = engine::Clock::Now();
    // The dictionary is optional, so emplace has to create it before an entry can be added.
    data.conAdsRefreshDic.emplace()[ConAdsRefreshType::refresh_hp] = ConAdsRefreshData(3, 1);
    data.NodeAllComboList = {true, false};
    // Five billion does not fit in 32 bits, so the ticket count has to keep its full width on the
    // way through the text.
    data.BossTicket = 5'000'000'000;

    std::string text = engine::ToJson(data);
    EXPECT_NE(text.find(R"("conAdsRefreshDic":{"refresh_hp":{"maxRefreshCount":3,"currentRefreshCount":1,)"
                        R"("lastRefreshTime":"2024-03-09T10:00:00+08:00"}})"),
              std::string::npos);
    // Enum values used as dictionary keys are written by name, while the enum values in a set
    // below are written as numbers. Changing either form would make existing saves unreadable.
    EXPECT_NE(text.find(R"("DiceRewardPoolDict":{"Leopard":{"Key":200,"Value":5}})"), std::string::npos);
    EXPECT_NE(text.find(R"("GuideStepSet":[5500,10000])"), std::string::npos);
    auto read = engine::FromJson<PlayerData>(text);
    ASSERT_TRUE(read);
    // Comparing the two texts covers every written member without needing an equality operator on
    // the record.
    EXPECT_EQ(engine::ToJson(*read), text);
}

// The first call fills the starting items and sets Init; a later call must then leave both the
// record and the storage alone.
TEST_F(PlayerRecordTest, InitPlayerDataSetsUpAFreshRecordOnce) {
    LoadFresh();
    // Only the third argument differs, so the checks on NowFieldID and HaveFieldSet show that it
    // is the field.
    UserDataMgr::InitPlayerData(1, 1, 3, 1);
    EXPECT_TRUE(events.empty());
    // Loads again from storage, which proves that InitPlayerData saved its changes itself.
    UserDataMgr::Load();
    EXPECT_TRUE(Player().Init);
    EXPECT_EQ(Player().NowTableID, 1);
    EXPECT_EQ(Player().NowFieldID, 3);
    EXPECT_EQ(Player().NowTainiID, 1);
    EXPECT_EQ(Player().HaveCueSet, std::vector<int>{1});
    EXPECT_EQ(Player().HaveTableSet, std::vector<int>{1});
    EXPECT_EQ(Player().BuyTableSet, std::vector<int>{1});
    EXPECT_EQ(Player().HaveFieldSet, std::vector<int>{3});
    EXPECT_EQ(Player().HaveTainiSet, std::vector<int>{1});

    std::string before = SavedPlayer();
    // With the key gone, any save made by the second call would bring it back, so its absence
    // below shows that nothing was written.
    engine::PlayerPrefs::DeleteKey(UserDataMgr::PlayerDataKey());
    UserDataMgr::InitPlayerData(2, 2, 2, 2);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(UserDataMgr::PlayerDataKey()));
    EXPECT_EQ(Player().NowTableID, 1);
    EXPECT_EQ(Player().HaveCueSet, std::vector<int>{1});
    // An explicit save restores exactly the earlier text, so the second call did not change the
    // record in memory either.
    UserDataMgr::Save_PlayerData();
    EXPECT_EQ(SavedPlayer(), before);
}

TEST_F(PlayerRecordTest, AnUnreadableRecordIsKeptAsideBeforeTheDefaultReplacesIt) {
    const std::string brokenPlayer = R"({"HP":3,"NormalStageProgress":)";
    // This is valid JSON, but an array where an object is expected, so it counts as unreadable
    // just like the cut-off player text.
    const std::string brokenUser = R"([1,2])";
    Store(UserDataMgr::PlayerDataKey(), brokenPlayer);
    Store(UserDataMgr::UserDataKey(), brokenUser);
    test::LogCapture log;
    UserDataMgr::Load();

    // One error for each of the two records.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains("PlayerData_1.0"));
    // After the reload the checks read from disk, so both the copies set aside and the new
    // defaults must have been saved.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(Saved(UserDataMgr::PlayerDataKey() + SavedFiles::UnreadableSuffix()), brokenPlayer);
    EXPECT_EQ(Saved(UserDataMgr::UserDataKey() + SavedFiles::UnreadableSuffix()), brokenUser);
    EXPECT_EQ(SavedPlayer(), kNewPlayerData);
    EXPECT_EQ(Saved(UserDataMgr::UserDataKey()), kNewUserData);
    EXPECT_EQ(events, std::vector<std::string>{"PlayerInfoInitFinish"});
}

TEST_F(PlayerRecordTest, SettingsSettersSaveAndTheHandSwitchIsAnnounced) {
    LoadFresh();
    UserDataMgr::SetVolumeBGM(0.25f);
    UserDataMgr::SetVolumeSE(0.5f);
    // The two volume setters save without announcing anything; only the switch of hands sends an
    // event.
    EXPECT_TRUE(events.empty());
    UserDataMgr::SetUIOperateType(OperateType::Left);
    EXPECT_EQ(events, std::vector<std::string>{"UIOperateSwitch OperateType 1"});
    EXPECT_EQ(
        Saved(UserDataMgr::UserDataKey()),
        R"({"CreateTime":"2024-03-09T10:00:00+08:00","VolumeBGM":0.25,"VolumeSE":0.5,"OperateType":1})");

    test::LogCapture log;
    // JSON has no way to write NaN, so the setter has to reject it. It logs one error and the
    // previous 0.5 stays.
    UserDataMgr::SetVolumeSE(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_FLOAT_EQ(UserDataMgr::UserData()->VolumeSE, 0.5f);
}

// Without a loaded record each of the five calls logs one error and returns its neutral answer,
// false or 0 where there is one. Nothing may be stored, or an empty record could take the place of
// the player's save.
TEST_F(PlayerRecordTest, BeforeTheFirstLoadOperationsAreLoggedAndDoNothing) {
    test::LogCapture log;
    UserDataMgr::AddHP(1);
    UserDataMgr::SetVolumeBGM(0.5f);
    UserDataMgr::Save_PlayerData();
    EXPECT_FALSE(UserDataMgr::AddCup(3));
    EXPECT_EQ(UserDataMgr::GetNormalStar(3), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5u);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(UserDataMgr::PlayerDataKey()));
}

TEST_F(PlayerRecordTest, LoadInstallsTheScriptAndGrowthHooks) {
    // Until the first load the hooks are empty, and each ForStage check reports whether the hooks
    // that its step needs are set.
    EXPECT_FALSE(LuaGameHooks::PlayerStore().ForStageStart());
    LoadFresh();
    const LuaPlayerStoreHooks& hooks = LuaGameHooks::PlayerStore();
    ASSERT_TRUE(hooks.ForStageStart() && hooks.ForStageResult() && hooks.ForAIStage());

    Player().NormalStageProgress = 12;
    EXPECT_EQ(hooks.NormalStageProgress(), 12);
    // A new player has 20 energy, so this leaves 19. Spending uses the same hook as gaining, with
    // a negative amount.
    hooks.AddPhy(-1);
    EXPECT_EQ(UserDataMgr::GetPhy(), 19);
    hooks.SetNormalStarStageAllCombo(12);
    EXPECT_TRUE(hooks.GetNormalStarStageIsAllcombo(12));
    hooks.SetBOSSIcon("boss_3");
    hooks.SetBOSSCue("7");
    hooks.SetAIStageUID(3);
    // Of all the hooks called here only AddPhy announces itself; the others change the record and
    // save it silently.
    EXPECT_EQ(events, std::vector<std::string>{"PO_AddPhy int -1"});
    auto saved = engine::Json::parse(SavedPlayer());
    // The dictionary has number keys, which JSON can hold only as text, so 12 is written as "12".
    EXPECT_EQ(saved["NormalStarStageAllCombo"].dump(), R"({"12":true})");
    EXPECT_EQ(saved["BOSSIcon"], "boss_3");
    EXPECT_EQ(saved["BOSSCue"], "7");
    EXPECT_EQ(saved["AIStageUID"], 3);

    // Another owner's hook survives the second load of a start: the store installs its own once.
    LuaPlayerStoreHooks withCountdown = LuaGameHooks::PlayerStore();
    withCountdown.SecondsToNextPhy = [] { return int64_t{42}; };
    // The current hooks were copied first, so setting the whole group keeps the store's own hooks
    // beside the added one.
    LuaGameHooks::SetPlayerStore(withCountdown);
    UserDataMgr::Load();
    ASSERT_TRUE(LuaGameHooks::PlayerStore().SecondsToNextPhy);
    EXPECT_EQ(LuaGameHooks::PlayerStore().SecondsToNextPhy(), 42);
    EXPECT_TRUE(LuaGameHooks::PlayerStore().ForStageStart());

    // The levels are changed in memory without a save. The limits and Current() must follow at
    // once, because they ask the live record through the growth hooks.
    Player().Lv_Telescope = 3;
    Player().Lv_RegretBall = 2;
    Player().Lv_FreeBall = 4;
    PlayerGrowthLevels levels = PlayerGrowthLevels::Current();
    EXPECT_EQ(levels.Lv_Telescope, 3);
    EXPECT_EQ(LocalData_User::Limit_RegretBall(), 101);
    EXPECT_EQ(LocalData_User::Limit_FreeBall(), 5);
}

}  // namespace
