// The store's stage progress and stage-mode operations: best stars, all-combo marks, cups, boss
// rewards, constellation flags and the daily counters on the engine clock.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "engine/core/TimeSpan.h"
#include "support/LogCapture.h"

namespace {

using engine::TimeSpan;

// Checks how stage progress, stars, combo marks, cups, boss rewards, daily counters and scene
// unlocking change the player and what is saved of them. Single operations run as rows through
// RunCases, each on a new player, with a timeline of writes and events. The longer tests keep one
// player and move the frozen clock or repeat calls, since the results depend on earlier values and
// on elapsed time. Several getters renew counters as they read them, so in these tests a query can
// be a step that changes state. The last test replaces the map tables and feeds them the player's
// progress and cups.
class StoreStagesTest : public test::StoreTest {
  protected:
    // Loads the player once the base class has prepared clock, tables and journal, and leaves the
    // journal empty for the tests that do not go through RunCases.
    StoreStagesTest() { LoadFresh(); }

    // Returns one member of the stored record as compact JSON text, so a test can compare the
    // exact saved form. It needs a record in the preferences: during a traced act NoteSave takes
    // it out, but RunCases puts the last one back before the check.
    static std::string SavedMember(const char* name) {
        return engine::Json::parse(SavedPlayer())[name].dump();
    }
};

// Repeating an operation whose result is already there is expected to cost neither a write nor an
// event, which is what the "again" rows check.
TEST_F(StoreStagesTest, OperationsSaveAndAnnounceAsTheirTablesSay) {
    // AddCup reports its attribution before the record is written and its game event after it.
    // SetBossUnlockStage(0) stores 10001 rather than 0. SetUnlockBossStageTrue changes memory
    // only, so its flag is lost unless something else saves later.
    const std::vector<Case> cases = {
        {"SetNormalStageProgress raises",
         nullptr,
         [] { UserDataMgr::SetNormalStageProgress(6); },
         {"save", "PO_SetNormalStageProgress int 6"},
         [](PlayerData& p) { EXPECT_EQ(p.NormalStageProgress, 6); }},
        {"SetNormalStageProgress never lowers",
         [](PlayerData& p) { p.NormalStageProgress = 5; },
         [] { UserDataMgr::SetNormalStageProgress(5); },
         {},
         nullptr},
        {"AddCup",
         nullptr,
         [] { EXPECT_TRUE(UserDataMgr::AddCup(12)); },
         {"attribution GetCup 12", "save", "AddCup int 12"},
         [](PlayerData& p) { EXPECT_EQ(p.CupSet, std::vector<int>{12}); }},
        {"AddCup again",
         [](PlayerData& p) { p.CupSet = {12}; },
         [] { EXPECT_FALSE(UserDataMgr::AddCup(12)); },
         {},
         nullptr},
        {"AddIntoSpecialStage", nullptr, [] { UserDataMgr::AddIntoSpecialStage(4); }, {"save"}, nullptr},
        {"AddIntoSpecialStage again",
         [](PlayerData& p) { p.IntoSpecialStageSet = {4}; },
         [] { UserDataMgr::AddIntoSpecialStage(4); },
         {},
         nullptr},
        {"AddGetFreeBallStage again",
         [](PlayerData& p) { p.GetFreeBallStage = {4}; },
         [] { UserDataMgr::AddGetFreeBallStage(4); },
         {},
         nullptr},
        {"AddUnlockCityID again",
         [](PlayerData& p) { p.CityUnLockIDSet = {101}; },
         [] { UserDataMgr::AddUnlockCityID(101); },
         {},
         nullptr},
        {"AddReceiveStagePassReward",
         nullptr,
         [] { UserDataMgr::AddReceiveStagePassReward(StageType::RewardStage, 4); },
         {"save"},
         [](PlayerData&) {
             // The check ignores its argument and asks the store, so its second pass reads the
             // live player again. Only the SavedMember line below proves what was stored.
             EXPECT_TRUE(UserDataMgr::IsReceiveStagePassReward(StageType::RewardStage, 4));
             // Rewards are kept apart by stage type: taking stage 4 as RewardStage must not mark
             // the Normal stage with the same number.
             EXPECT_FALSE(UserDataMgr::IsReceiveStagePassReward(StageType::Normal, 4));
             EXPECT_EQ(SavedMember("StagePassRewardDict"), R"({"RewardStage":[4]})");
         }},
        {"AddReceiveStagePassReward again",
         [](PlayerData& p) { p.StagePassRewardDict[StageType::Normal] = {4}; },
         [] { UserDataMgr::AddReceiveStagePassReward(StageType::Normal, 4); },
         {},
         nullptr},
        {"SetNormalStarStageAllCombo saves at once",
         nullptr,
         [] { UserDataMgr::SetNormalStarStageAllCombo(4, true); },
         {"save"},
         nullptr},
        {"SetNodeAllComboList saves at once",
         nullptr,
         [] { UserDataMgr::SetNodeAllComboList(200, true); },
         {"save"},
         [](PlayerData&) { EXPECT_TRUE(UserDataMgr::GetNodeIsAllCombo(200)); }},
        {"SetNodeAllComboList outside the nodes",
         nullptr,
         [] { UserDataMgr::SetNodeAllComboList(201, true); },
         {},
         [](PlayerData&) { EXPECT_FALSE(UserDataMgr::GetNodeIsAllCombo(201)); }},
        {"SetUnlockBossStageTrue waits for the next save",
         nullptr,
         [] { UserDataMgr::SetUnlockBossStageTrue(); },
         {},
         [](PlayerData& p) { EXPECT_TRUE(p.isUnlockBossStage); }},
        {"SetBossUnlockStage(0)",
         nullptr,
         [] { UserDataMgr::SetBossUnlockStage(0); },
         {"save"},
         [](PlayerData& p) { EXPECT_EQ(p.UnlockBossStageID, 10001); }},
        {"AddBossUnlockPrompt again",
         [](PlayerData& p) { p.UnlockBossPromptList = {2}; },
         [] { UserDataMgr::AddBossUnlockPrompt(2); },
         {},
         nullptr},
        {"SetConstellList outside 1 to 12",
         nullptr,
         [] { UserDataMgr::SetConstellList(13, true); },
         {},
         [](PlayerData&) { EXPECT_FALSE(UserDataMgr::GetConstellList(13)); }},
        {"SetRewardConstellList",
         nullptr,
         [] { UserDataMgr::SetRewardConstellList(12); },
         {"save"},
         [](PlayerData&) { EXPECT_TRUE(UserDataMgr::GetRewardConstellList(12)); }},
        {"SetAlreadyChallengeConstellation when set",
         [](PlayerData& p) { p.alreadyChallengeConstellation = true; },
         [] { UserDataMgr::SetAlreadyChallengeConstellation(); },
         {},
         nullptr},
        {"AddChallengeTime spends below 0",
         [](PlayerData& p) { p.NowChallengeCount = 1; },
         [] { UserDataMgr::AddChallengeTime(-2); },
         {"save"},
         [](PlayerData& p) { EXPECT_EQ(p.NowChallengeCount, -1); }},
        {"AdsAddTime counts an ad refresh",
         nullptr,
         [] { UserDataMgr::AdsAddTime(3); },
         {"save", "PO_AdsAddTime long 3"},
         [](PlayerData& p) {
             EXPECT_EQ(p.NowChallengeCount, 3);
             // The call adds 3 challenges but counts as one ad refresh, whatever the amount. The
             // row with 0 expects no refresh and leaves conAdsRefreshDic unset, so the counters
             // are not created for nothing.
             EXPECT_EQ(UserDataMgr::GetCurrentAdsRefreshCount(ConAdsRefreshType::refresh_challenge), 1);
         }},
        {"AdsAddTime(0)",
         nullptr,
         [] { UserDataMgr::AdsAddTime(0); },
         {},
         [](PlayerData& p) { EXPECT_FALSE(p.conAdsRefreshDic); }},
        {"PlayerAgain",
         nullptr,
         [] { UserDataMgr::PlayerAgain(); },
         {"save", "ConPlayAgain"},
         [](PlayerData&) {
             // Playing again draws on the refresh_challenge counter, the same one that AdsAddTime
             // uses.
             EXPECT_EQ(UserDataMgr::GetCurrentAdsRefreshCount(ConAdsRefreshType::refresh_challenge), 1);
         }},
        {"SetISTurnPlayerHit",
         nullptr,
         [] { UserDataMgr::SetISTurnPlayerHit(true); },
         {"save"},
         [](PlayerData& p) { EXPECT_TRUE(p.IsTurnPlayerHit); }},
        {"ChangeNowSceneId",
         nullptr,
         [] { UserDataMgr::ChangeNowSceneId(2); },
         {"save"},
         [](PlayerData& p) { EXPECT_EQ(p.NowSceneId, 2); }},
    };
    // Rows with an empty timeline have their check run on memory alone; the others are also
    // checked against the record as saved.
    RunCases(cases);
}

// A star dictionary holds the best result for each stage, and the list beside it describes the
// latest call as stage, old stars, new stars.
TEST_F(StoreStagesTest, BestStarsKeepTheBestAndTheLastChange) {
    UserDataMgr::SetNormalStar(7, 2);
    // The stars are already in the stored record although no event announced them. The list then
    // reads {7, 0, 2}, a stage without an entry counting as 0 before.
    EXPECT_EQ(SavedMember("NormalStarDict"), R"({"7":2})");
    EXPECT_EQ(Player().NormalStarList, (std::vector<int>{7, 0, 2}));
    UserDataMgr::SetNormalStar(7, 1);
    EXPECT_EQ(Player().NormalStarDict.at(7), 2);
    // A result of 1 does not beat the stored 2, so the best stays and the list is emptied. Without
    // that, a reader would take the previous improvement for a new one.
    EXPECT_TRUE(Player().NormalStarList.empty());
    UserDataMgr::SetNormalStar(7, 3);
    EXPECT_EQ(Player().NormalStarList, (std::vector<int>{7, 2, 3}));
    EXPECT_EQ(UserDataMgr::GetNormalStar(7), 3);
    EXPECT_EQ(UserDataMgr::GetNormalStar(8), 0);

    UserDataMgr::SetBossStar(1, 2);
    UserDataMgr::SetBossStar(2, 3);
    // The list describes boss 2 only, since each change replaces the one before, while the total
    // adds up both bosses: 2 + 3 = 5.
    EXPECT_EQ(Player().BossStarList, (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(UserDataMgr::GetBossTotalStar(), 5);
    UserDataMgr::SetAIStageStar(903, 3);
    EXPECT_EQ(UserDataMgr::GetAIStar(903), 3);
    EXPECT_EQ(Player().AIStarList, (std::vector<int>{903, 0, 3}));
    EXPECT_TRUE(events.empty());
}

// Marks for all-combo only go from false to true, and boss rewards are recorded up to the highest
// one taken. Both rules are checked by calling in an order that would break a plain assignment.
TEST_F(StoreStagesTest, AllComboMarksAndBossRecords) {
    UserDataMgr::SetNormalStarStageAllCombo(4, true);
    // A later run without the combo must not take the mark away. Stage 5 below goes the other way,
    // where a stored false must not block a later true.
    UserDataMgr::SetNormalStarStageAllCombo(4, false);
    EXPECT_TRUE(UserDataMgr::GetNormalStarStageIsAllcombo(4));
    UserDataMgr::SetNormalStarStageAllCombo(5, false);
    UserDataMgr::SetNormalStarStageAllCombo(5, true);
    EXPECT_TRUE(UserDataMgr::GetNormalStarStageIsAllcombo(5));
    EXPECT_FALSE(UserDataMgr::GetNormalStarStageIsAllcombo(6));

    EXPECT_FALSE(UserDataMgr::GetNodeIsAllCombo(1));
    // The list has 200 entries, all false at first. Nodes are numbered from 1, so 200 is accepted
    // and both 0 and 201 are refused.
    EXPECT_EQ(Player().NodeAllComboList, std::vector<bool>(200, false));
    // The capture has to exist before the refused call, or its error would not be counted.
    test::LogCapture log;
    UserDataMgr::SetNodeAllComboList(0, true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_FALSE(UserDataMgr::GetNodeIsAllCombo(0));

    UserDataMgr::AddReceiveBossReward(2, 1);
    UserDataMgr::AddReceiveBossReward(2, 3);
    // Rewards 1 and 3 were added, yet 2 is recorded too: taking a reward also fills in the ones
    // skipped before it.
    EXPECT_EQ(Player().RewardBossRewardDict.at(2), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(UserDataMgr::BossRewardIsReceive(2, 3));
    EXPECT_FALSE(UserDataMgr::BossRewardIsReceive(3, 1));
    // With no chest received the answer is -1, so callers must handle that value before using it
    // as an id.
    EXPECT_EQ(UserDataMgr::GetLastReceiveBossChestID(), -1);
    UserDataMgr::AddReceiveBossChest(5);
    UserDataMgr::AddReceiveBossChest(5);
    // Chests form a history rather than a set: the same id is kept twice and the last entry is the
    // one reported.
    EXPECT_EQ(Player().ReceiveBossChestList, (std::vector<int>{5, 5}));
    EXPECT_EQ(UserDataMgr::GetLastReceiveBossChestID(), 5);
}

// The clock is moved to just before, exactly at and beyond the end of the 24 hours, to pin down
// when the counters renew.
TEST_F(StoreStagesTest, AdRefreshCountersRenewTwentyFourHoursAfterTheirLastRefresh) {
    EXPECT_EQ(UserDataMgr::GetAvailableAdsRefreshCount(ConAdsRefreshType::refresh_hp), 3);
    // The first query creates and saves all three counters, not only the one asked for. They carry
    // the fixture's frozen time with an offset of +08:00, which comes from its 480 minutes.
    EXPECT_EQ(SavedMember("conAdsRefreshDic"),
              R"({"refresh_challenge":{"maxRefreshCount":3,"currentRefreshCount":0,)"
              R"("lastRefreshTime":"2024-03-09T10:00:00+08:00"},)"
              R"("refresh_hp":{"maxRefreshCount":3,"currentRefreshCount":0,)"
              R"("lastRefreshTime":"2024-03-09T10:00:00+08:00"},)"
              R"("refresh_restart":{"maxRefreshCount":65530,"currentRefreshCount":0,)"
              R"("lastRefreshTime":"2024-03-09T10:00:00+08:00"}})");
    // Available uses are the maximum less the current count, so three uses bring 3 down to 0.
    for (int i = 0; i < 3; ++i)
        UserDataMgr::AddAdsRefreshCount(ConAdsRefreshType::refresh_hp);
    EXPECT_EQ(UserDataMgr::GetAvailableAdsRefreshCount(ConAdsRefreshType::refresh_hp), 0);

    // A value other than 3 is set so that a refill of the challenge count, which happens along
    // with the renewal, can be seen.
    Player().NowChallengeCount = 1;
    // This is 09:54 on the next date, so the calendar day has changed but 24 hours have not
    // passed. Nothing may renew yet, unlike the weekly login reward.
    engine::Clock::Advance(TimeSpan::FromHours(23.9));
    EXPECT_EQ(UserDataMgr::GetAvailableAdsRefreshCount(ConAdsRefreshType::refresh_hp), 0);
    EXPECT_EQ(Player().NowChallengeCount, 1);
    // Exactly 24 hours after the stamp is enough. The query that follows restores the three uses
    // and also lifts NowChallengeCount from 1 to 3.
    engine::Clock::Set(engine::DateTime(2024, 3, 10, 10, 0, 0));
    EXPECT_EQ(UserDataMgr::GetAvailableAdsRefreshCount(ConAdsRefreshType::refresh_hp), 3);
    EXPECT_EQ(Player().NowChallengeCount, 3);

    // A use on the new day renews first, then counts.
    engine::Clock::Set(engine::DateTime(2024, 3, 11, 11, 0, 0));
    UserDataMgr::AddAdsRefreshCount(ConAdsRefreshType::refresh_restart);
    // Had the use been counted before the renewal, it would have been wiped out and the result
    // would be 0.
    EXPECT_EQ(UserDataMgr::GetCurrentAdsRefreshCount(ConAdsRefreshType::refresh_restart), 1);
}

// Reading the daily count may refill it and move its stamp, while recording a login must not hide
// a day that has already passed.
TEST_F(StoreStagesTest, DailyChallengeCountAndStamps) {
    struct ChallengeCase {
        const char* name;
        int count;
        // Age of the stamp in hours, fractional so that a row can sit just inside the day.
        double hoursAgo;
        int expected;
        // Tells a refill from no change where the count alone cannot: a count of 3 stays 3 either
        // way, and only the moved stamp shows that the refill took place.
        bool stampMoves;
    };
    const std::vector<ChallengeCase> refills = {
        {"refilled after a day", 0, 30, 3, true},
        {"a count of exactly 3 is refilled", 3, 30, 3, true},
        {"a count above 3 stays", 4, 30, 4, false},
        {"not within the day", 0, 23.5, 0, false},
    };
    // All rows share one player, which works because each sets both the count and the stamp before
    // the query. A count of 4 with a stamp 30 hours old keeps both, so extra challenges are not
    // cut down to 3.
    for (const ChallengeCase& c : refills) {
        SCOPED_TRACE(c.name);
        auto stamp = engine::Clock::Now() - TimeSpan::FromHours(c.hoursAgo);
        Player().NowChallengeCount = c.count;
        Player().LastLoginConstellationTime = stamp;
        EXPECT_EQ(UserDataMgr::GetNowChallengeCount(), c.expected);
        EXPECT_EQ(Player().LastLoginConstellationTime, c.stampMoves ? engine::Clock::Now() : stamp);
    }

    auto stamp = engine::Clock::Now() - TimeSpan::FromHours(10);
    Player().LastLoginConstellationTime = stamp;
    // A stamp 10 hours old moves to now. The one 25 hours old further down stays, because moving
    // it would make GetNowChallengeCount see a fresh stamp and skip the refill.
    UserDataMgr::SetLastLoginTime();
    EXPECT_EQ(Player().LastLoginConstellationTime, engine::Clock::Now());
    stamp = engine::Clock::Now() - TimeSpan::FromHours(25);
    Player().LastLoginConstellationTime = stamp;
    UserDataMgr::SetLastLoginTime();
    EXPECT_EQ(Player().LastLoginConstellationTime, stamp);

    UserDataMgr::SetAlreadyChallengeConstellation();
    // The flag is judged by the age of this stamp, so it is set together with the flag. After 12
    // hours the flag still holds; after 24 it reads false, and the stamp then stands at the
    // current time.
    UserDataMgr::SetLastChallengeConstellationTime();
    engine::Clock::Advance(TimeSpan::FromHours(12));
    EXPECT_TRUE(UserDataMgr::GetAlreadyChallengeConstellation());
    engine::Clock::Advance(TimeSpan::FromHours(12));
    EXPECT_FALSE(UserDataMgr::GetAlreadyChallengeConstellation());
    EXPECT_EQ(UserDataMgr::GetLastChallengeConstellationTime(), engine::Clock::Now());
}

TEST_F(StoreStagesTest, UnlockingTheNextSceneOnlyFromTheLastUnlockedOne) {
    std::vector<std::pair<int, bool>> tips;
    // The callback collects into a local by reference, so it must not be called once this test has
    // ended.
    UserDataMgr::SetSceneChangeTip([&](int scene, bool turned) { tips.emplace_back(scene, turned); });
    UserDataMgr::SetSceneChangeTrue();
    // The player stands on the last unlocked scene, so both ids go from 0 to 1, the pending change
    // is cleared and the tip is sent once.
    UserDataMgr::ChangeUnlockSceneId();
    EXPECT_EQ(Player().NowSceneId, 1);
    EXPECT_EQ(Player().UnlockSceneId, 1);
    EXPECT_FALSE(Player().GotoNextScene);
    EXPECT_EQ(tips, (std::vector<std::pair<int, bool>>{{1, true}}));

    // The argument is a step and not an id: -1 takes the current scene from 1 back to 0. The
    // unlocked scene stays at 1, and the next call then neither advances nor shows a tip.
    UserDataMgr::ChangeNowSceneId(-1);
    UserDataMgr::ChangeUnlockSceneId();
    EXPECT_EQ(Player().NowSceneId, 0);
    EXPECT_EQ(Player().UnlockSceneId, 1);
    EXPECT_EQ(tips.size(), 1u);
}

// Builds a small map by hand so that the limits can be worked out exactly, then queries it with
// the progress and cups the store keeps.
TEST_F(StoreStagesTest, MapLookupsCountTheSavedProgressAndCups) {
    // Four countries along the chain, each with one city of ten stages.
    LocalData_Map& map = LocalData_Map::Instance();
    // The dictionary and the order list describe the same countries, so both are emptied and
    // refilled together.
    map.countryDict.clear();
    map.countryIDOrderList.clear();
    for (int id = 1; id <= 4; ++id) {
        auto city = std::make_shared<City>();
        city->ID = id * 100;
        // Stage numbers run on without gaps: country 1 gets 1 to 10 and country 4 gets 31 to 40.
        for (int stage = (id - 1) * 10 + 1; stage <= id * 10; ++stage)
            city->StageList.push_back(stage);
        auto country = std::make_shared<Country>();
        country->ID = id;
        country->CityList = {city};
        map.countryDict[id] = country;
        map.countryIDOrderList.push_back(id);
    }
    UserDataMgr::SetNormalStageProgress(9);
    // With 9 stages passed the first country is one short and country 4 stays hidden. The tenth
    // stage completes it and country 4 appears, three places ahead.
    EXPECT_FALSE(map.CheckCountryIsShow(4, 0, Player().NormalStageProgress));
    UserDataMgr::SetNormalStageProgress(10);
    EXPECT_TRUE(map.CheckCountryIsShow(4, 0, Player().NormalStageProgress));

    // The reference points into the map built above, so the country must stay in the dictionary
    // while it is used.
    const City& city = *map.GetCountry(1)->CityList[0];
    EXPECT_EQ(city.GetCupCount(Player().CupSet), 0);
    for (int stage = 1; stage <= 9; ++stage)
        UserDataMgr::AddCup(stage);
    EXPECT_EQ(city.GetCupCount(Player().CupSet), 9);
    // Nine cups of ten are not enough. IsAllCombo turns true only when the cup of stage 10, the
    // last one in the city's list, is added.
    EXPECT_FALSE(city.IsAllCombo(Player().CupSet));
    UserDataMgr::AddCup(10);
    EXPECT_TRUE(city.IsAllCombo(Player().CupSet));
}

}  // namespace
