// The store's collection, reward-record and flag operations, and equipment granted through the bag.
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "data/config/GameItemConfig.h"
#include "data/config/LocalData_Activity.h"
#include "engine/core/TimeSpan.h"
#include "script/Knapsack.h"

namespace {

// Checks what the player store writes and announces when cues, tables, fields, tainis and
// trailings are added or selected, when guide flags are set, and when rewards are recorded. The
// table-driven tests hand their rows to RunCases, which starts each row from a new player,
// performs one operation and compares the journal of events and writes with the row's timeline.
// The other tests work on the player loaded by the constructor, call UserDataMgr or Knapsack in
// sequence, and then read Player(), the journal or the saved record. In those tests state carries
// over from step to step, so the order of the calls matters.
class StoreCollectionTest : public test::StoreTest {
  protected:
    // The base constructor has already frozen the clock, loaded the tables and attached the
    // journal. Loading here clears the events of the load itself, so a test that does not use
    // RunCases starts with an empty journal.
    StoreCollectionTest() { LoadFresh(); }
};

// The timelines fix the order of writes and events, not just their presence. A "save" standing
// before an event means the record was already written when the handlers ran; an empty timeline
// means the operation neither wrote nor announced anything.
TEST_F(StoreCollectionTest, CollectionOperationsRaiseTheirEventsInOrder) {
    // Each row gives name, setUp, act, timeline and check. What setUp changes goes straight into
    // the player in memory, and RunCases removes the stored record afterwards, so a "save" can
    // only come from act.
    const std::vector<Case> cases = {
        {"AddCue",
         nullptr,
         [] { EXPECT_TRUE(UserDataMgr::AddCue(3)); },
         {"save", "PO_AddCue int 3", "save"},
         [](PlayerData& p) {
             // The check runs on the player in memory and again on the record parsed from the last
             // save. Both the owned cue and the prompt flag must therefore have reached storage by
             // the second "save", not only memory.
             EXPECT_EQ(p.HaveCueSet, std::vector<int>{3});
             EXPECT_TRUE(p.ShowNewCuePrompt);
         }},
        {"AddCue owned",
         [](PlayerData& p) { p.HaveCueSet = {3}; },
         [] { EXPECT_FALSE(UserDataMgr::AddCue(3)); },
         {},
         [](PlayerData& p) { EXPECT_FALSE(p.ShowNewCuePrompt); }},
        {"AddTable",
         nullptr,
         [] { EXPECT_TRUE(UserDataMgr::AddTable(5)); },
         {"save", "PO_AddTable int 5", "save"},
         [](PlayerData& p) { EXPECT_TRUE(p.ShowNewTablePrompt); }},
        {"AddTable owned",
         [](PlayerData& p) { p.HaveTableSet = {5}; },
         [] { EXPECT_FALSE(UserDataMgr::AddTable(5)); },
         {},
         nullptr},
        {"BuyTable",
         nullptr,
         [] { UserDataMgr::BuyTable(5); },
         {"save", "PO_BuyTable int 5", "attribution BuyTable 5"},
         [](PlayerData& p) { EXPECT_EQ(p.BuyTableSet, std::vector<int>{5}); }},
        {"BuyTable bought",
         [](PlayerData& p) { p.BuyTableSet = {5}; },
         [] { UserDataMgr::BuyTable(5); },
         {},
         nullptr},
        {"SetTabel not owned", nullptr, [] { UserDataMgr::SetTabel(5); }, {}, nullptr},
        {"SetTabel",
         [](PlayerData& p) {
             // The selected table must differ from the new one to show which id each event
             // carries: PO_UnloadTable takes the old 1 before anything is written, PO_SetTable the
             // new 5 after the save. Table 5 must be in HaveTableSet, since the row without it
             // expects no effect at all.
             p.HaveTableSet = {1, 5}, p.NowTableID = 1;
         },
         [] { UserDataMgr::SetTabel(5); },
         {"PO_UnloadTable int 1", "save", "PO_SetTable int 5", "attribution SetTable 5"},
         [](PlayerData& p) { EXPECT_EQ(p.NowTableID, 5); }},
        {"AddField",
         nullptr,
         [] { UserDataMgr::AddField(2); },
         {"save", "PO_AddField int 2", "attribution AddField 2"},
         nullptr},
        {"AddField owned",
         [](PlayerData& p) { p.HaveFieldSet = {2}; },
         [] { UserDataMgr::AddField(2); },
         {},
         nullptr},
        {"SetField",
         [](PlayerData& p) {
             // Field 2 is owned and 3 is in use, so the unload event must name 3 and the later
             // events 2. Had both ids been equal, swapped arguments would go unnoticed.
             p.HaveFieldSet = {2, 3}, p.NowFieldID = 3;
         },
         [] { UserDataMgr::SetField(2); },
         {"PO_UnloadField int 3", "save", "PO_SetField int 2", "attribution SetField 2"},
         nullptr},
        {"SetField not owned", nullptr, [] { UserDataMgr::SetField(2); }, {}, nullptr},
        {"AddTaini", nullptr, [] { UserDataMgr::AddTaini(2); }, {"save", "PO_AddTaini int 2"}, nullptr},
        {"SetTaini from none",
         [](PlayerData& p) { p.HaveTainiSet = {2}; },
         [] { UserDataMgr::SetTaini(2); },
         {"PO_UnloadTaini int 0", "save", "PO_SetTaini int 2"},
         [](PlayerData& p) { EXPECT_EQ(p.NowTainiID, 2); }},
        {"AddTrailing",
         nullptr,
         [] { UserDataMgr::AddTrailing(2); },
         {"save", "PO_AddTrailing int 2"},
         nullptr},
        {"SetTrailing from none",
         [](PlayerData& p) { p.HaveTrailingSet = {2}; },
         [] { UserDataMgr::SetTrailing(2); },
         {"save", "PO_SetTrailing int 2"},
         nullptr},
        {"SetTrailing",
         [](PlayerData& p) {
             // With trailing 1 in use an unload event comes first. The row before, with none
             // selected, expects no unload at all, while SetTaini from none does announce an
             // unload of 0; the two kinds differ here.
             p.HaveTrailingSet = {1, 2}, p.NowTrailingID = 1;
         },
         [] { UserDataMgr::SetTrailing(2); },
         {"PO_UnloadTrailing int 1", "save", "PO_SetTrailing int 2"},
         nullptr},
        // The store raises nothing of its own; the wallet announces the cue it takes off and the new one.
        {"SetCue equips through the wallet",
         nullptr,
         [] { UserDataMgr::SetCue(4); },
         {"PO_UnloadCue int 1", "PO_SetCue int 4"},
         [](PlayerData& p) { EXPECT_EQ(p.NowCueID(), 4); }},
        {"AddCueFragment", nullptr, [] { UserDataMgr::AddCueFragment(2001, 5); }, {}, nullptr},
        {"AddOpenUI",
         nullptr,
         [] { UserDataMgr::AddOpenUI(UIType::FreeBallItem); },
         {"save", "PO_AddOpenUI UIType 10"},
         nullptr},
        {"AddOpenUI revealed",
         [](PlayerData& p) { p.OpenUISet = {UIType::FreeBallItem}; },
         [] { UserDataMgr::AddOpenUI(UIType::FreeBallItem); },
         {},
         nullptr},
        {"AddCuePrompt again",
         [](PlayerData& p) { p.CueUnlockPromptSet = {3}; },
         [] { UserDataMgr::AddCuePrompt(3); },
         {},
         nullptr},
        {"AddTablePropmt", nullptr, [] { UserDataMgr::AddTablePropmt(3); }, {"save"}, nullptr},
        {"PassGameStartGuide",
         nullptr,
         [] { UserDataMgr::PassGameStartGuide(); },
         {"save"},
         [](PlayerData& p) { EXPECT_FALSE(p.FirIntoGame); }},
        {"PassGameStartGuide passed",
         [](PlayerData& p) { p.FirIntoGame = false; },
         [] { UserDataMgr::PassGameStartGuide(); },
         {},
         nullptr},
        {"SetStageEditorIsFalse unchanged",
         nullptr,
         [] { UserDataMgr::SetStageEditorIsFalse(); },
         {},
         nullptr},
        {"SetStageEditorIsTrue",
         nullptr,
         [] { UserDataMgr::SetStageEditorIsTrue(); },
         {"save"},
         [](PlayerData& p) { EXPECT_TRUE(p.isStageEditor); }},
        {"AddGuideStep always saves",
         [](PlayerData& p) { p.GuideStepSet = {GuideStep::Stage1}; },
         [] { UserDataMgr::AddGuideStep(GuideStep::Stage1); },
         {"save"},
         [](PlayerData& p) { EXPECT_EQ(p.GuideStepSet.size(), 1u); }},
        {"ResertGameSetCameraFalse",
         nullptr,
         [] { UserDataMgr::ResertGameSetCameraFalse(); },
         {"save"},
         [](PlayerData& p) { EXPECT_TRUE(p.ResetGame); }},
        {"SetPassShopGuide",
         nullptr,
         [] { UserDataMgr::SetPassShopGuide(); },
         {"save"},
         [](PlayerData& p) { EXPECT_TRUE(p.isPassBall5); }},
        {"SetPassGamblingGuide",
         nullptr,
         [] { UserDataMgr::SetPassGamblingGuide(); },
         {"save"},
         [](PlayerData& p) { EXPECT_TRUE(p.isPassGambling); }},
    };
    // Every row gets its own new player, so rows may be added or reordered freely. For a row
    // without a "save", such as SetCue, the check sees only the player in memory, because there is
    // no saved record to parse.
    RunCases(cases);
}

// These setters are expected to write the record and raise no event. A listener that needs to know
// of such a change gets no notice from the store.
TEST_F(StoreCollectionTest, PlainSettersSaveTheirValue) {
    // Where the expected value is false, setUp first makes the flag true, so the check cannot pass
    // on an untouched player. ResertGameSetCameraTrue ends with ResetGame false and
    // ResertGameSetCameraFalse with it true: the flag runs opposite to the method names.
    const std::vector<Case> cases = {
        {"SetPassAwardGuide",
         nullptr,
         [] { UserDataMgr::SetPassAwardGuide(); },
         {"save"},
         [](PlayerData& p) { EXPECT_TRUE(p.isPassReward); }},
        {"SetPassBossGuide",
         nullptr,
         [] { UserDataMgr::SetPassBossGuide(); },
         {"save"},
         [](PlayerData& p) { EXPECT_TRUE(p.isPassBossStage); }},
        {"SetPassXingZuoGuide",
         nullptr,
         [] { UserDataMgr::SetPassXingZuoGuide(); },
         {"save"},
         [](PlayerData& p) { EXPECT_TRUE(p.isPassXingZuoStage); }},
        {"SetIntoStage1",
         nullptr,
         [] { UserDataMgr::SetIntoStage1(); },
         {"save"},
         [](PlayerData& p) { EXPECT_TRUE(p.FirstIntoStage1); }},
        {"ResertGameSetCameraTrue",
         [](PlayerData& p) { p.ResetGame = true; },
         [] { UserDataMgr::ResertGameSetCameraTrue(); },
         {"save"},
         [](PlayerData& p) { EXPECT_FALSE(p.ResetGame); }},
        {"SetNowDiceCount",
         nullptr,
         [] { UserDataMgr::SetNowDiceCount(4); },
         {"save"},
         [](PlayerData& p) { EXPECT_EQ(p.NowDiceCount, 4); }},
        {"SetNextBreakCount",
         nullptr,
         [] { UserDataMgr::SetNextBreakCount(7); },
         {"save"},
         [](PlayerData& p) { EXPECT_EQ(p.NextBreakCount, 7); }},
        {"SetProductionRankingIndex",
         nullptr,
         [] { UserDataMgr::SetProductionRankingIndex(12); },
         {"save"},
         [](PlayerData& p) { EXPECT_EQ(p.ProductionRankingIndex, 12); }},
        {"SetNewCuePrompt",
         nullptr,
         [] { UserDataMgr::SetNewCuePrompt(true); },
         {"save"},
         [](PlayerData& p) { EXPECT_TRUE(p.ShowNewCuePrompt); }},
        {"SetNewTablePrompt",
         [](PlayerData& p) { p.ShowNewTablePrompt = true; },
         [] { UserDataMgr::SetNewTablePrompt(false); },
         {"save"},
         [](PlayerData& p) { EXPECT_FALSE(p.ShowNewTablePrompt); }},
    };
    // NoteSave looks for a stored record only at events and at the end of a case. Several writes
    // with no event between them therefore show as a single "save", so these rows prove that the
    // value was written, not how often.
    RunCases(cases);
}

// The timelines show the order of events but not what a handler can read at that moment. Here two
// handlers sample the player while SetTabel is still running.
TEST_F(StoreCollectionTest, UnloadHandlersSeeTheOldSelectionAndSetHandlersTheSavedNewOne) {
    Player().HaveTableSet = {1, 5};
    Player().NowTableID = 1;
    int atUnload = 0;
    int atSet = 0;
    std::string savedAtSet;
    // The key shares its owner with the fixture's journal handler but has its own name. The
    // handlers write to locals of this test by reference, so these events may be raised only while
    // the body is running.
    EventMgr::Add(GameEvent::PO_UnloadTable, engine::HandlerKey{this, "unload"},
                  [&](const std::any&) { atUnload = Player().NowTableID; });
    // The saved record is copied inside the handler, so a write made after the event could not
    // satisfy the last check. The record is still in the preferences at this point because
    // NoteSave removes it only while RunCases is tracing.
    EventMgr::Add(GameEvent::PO_SetTable, engine::HandlerKey{this, "set"}, [&](const std::any&) {
        atSet = Player().NowTableID;
        savedAtSet = SavedPlayer();
    });
    UserDataMgr::SetTabel(5);
    // Both samples start at 0, so the values 1 and 5 also prove that each handler was called.
    EXPECT_EQ(atUnload, 1);
    EXPECT_EQ(atSet, 5);
    EXPECT_EQ(engine::Json::parse(savedAtSet)["NowTableID"], 5);
}

// Follows a purchase from the payment through the bag to the selected table, then grants other
// equipment in one batch. It ties the item ids of the bag to the ids in the player's sets.
TEST_F(StoreCollectionTest, EquipmentGrantedThroughTheBagIsOwned) {
    // The table window's purchase: pay, grant the table's item, equip it.
    Knapsack::Instance().AddGold(5000);
    // Drops the events of the starting gold, so the expected journal begins with the payment of
    // 3000.
    events.clear();
    UserDataMgr::AddGold(-3000, true);
    // The offset from TableItemBase is the table id, here 5. This one grant fills HaveTableSet as
    // well as BuyTableSet, so no separate call of BuyTable is needed before the table can be
    // selected.
    Knapsack::Instance().AddPropToBag(GameItemType::Other, GameItemIds::TableItemBase + 5, 1);
    EXPECT_EQ(Player().HaveTableSet, std::vector<int>{5});
    EXPECT_EQ(Player().BuyTableSet, std::vector<int>{5});
    UserDataMgr::SetTabel(5);
    EXPECT_EQ(Player().NowTableID, 5);
    // No "save" entries appear because tracing is off outside RunCases. The unload event carries 0
    // since no table had been selected yet, and bag announcements are missing because the fixture
    // does not journal them.
    EXPECT_EQ(events,
              (std::vector<std::string>{"PO_AddGold long -3000", "PO_AddTable int 5", "PO_BuyTable int 5",
                                        "attribution BuyTable 5", "PO_UnloadTable int 0", "PO_SetTable int 5",
                                        "attribution SetTable 5"}));
    // Granting the table does not use the item up: the bag still holds one beside the entry in
    // HaveTableSet.
    EXPECT_EQ(LuaTools::Instance().GetItemNumFromBag(GameItemIds::TableItemBase + 5), 1);

    events.clear();
    // Item 10003 yields cue 3, 10302 trailing 2 and 10403 taini 3, announced in the order of the
    // list. Item 1000 adds nothing to the journal, and unlike the table none of these is reported
    // as bought.
    Knapsack::Instance().AddPropsToBag({{10003, 1}, {10302, 1}, {10403, 1}, {1000, 1}});
    EXPECT_EQ(events,
              (std::vector<std::string>{"PO_AddCue int 3", "PO_AddTrailing int 2", "PO_AddTaini int 3"}));
    EXPECT_EQ(Player().HaveCueSet, std::vector<int>{3});

    // Taking an item away, or an item the table does not name, owns nothing.
    events.clear();
    // By the numbering above 10004 would be cue 4, but a count of -1 must not grant it.
    Knapsack::Instance().AddPropToBag(GameItemType::Other, 10004, -1);
    Knapsack::Instance().AddPropToBag(GameItemType::Other, 987654, 1);
    EXPECT_TRUE(events.empty());
}

// Covers the dice histories, the weekly login ladder, the building counts and the reward pool one
// after another on the same player. The clock moves forward on the way, so later time checks
// depend on the earlier steps.
TEST_F(StoreCollectionTest, RewardRecords) {
    // Nine records go in and eight stay: {1, 1, 1} is dropped as the oldest, leaving {2, 2, 2} in
    // front and {9, 9, 9} at the back.
    for (int i = 1; i <= 9; ++i)
        UserDataMgr::AddDiceRecord({i, i, i});
    // Stops the test on a wrong size, because front() and back() on an empty list would be
    // undefined.
    ASSERT_EQ(Player().DiceRecordList.size(), 8u);
    EXPECT_EQ(Player().DiceRecordList.front(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(Player().DiceRecordList.back(), (std::vector<int>{9, 9, 9}));
    std::vector<int> points = {1, 2, 3};
    UserDataMgr::AddChallengeDiceRecord(points);
    // Changing the caller's vector after the call must leave the stored record at {1, 2, 3}, which
    // shows that the store holds its own copy.
    points[0] = 6;
    EXPECT_EQ(Player().ChallengeDiceRecordList, (std::vector<std::vector<int>>{{1, 2, 3}}));
    UserDataMgr::ClearChallengeDiceRecord();
    EXPECT_TRUE(Player().ChallengeDiceRecordList.empty());

    LocalData_Activity::Instance().Init();  // the seven days of the shipped ladder
    EXPECT_TRUE(UserDataMgr::IsCanReceiveWeekLoginReward());
    UserDataMgr::ReceiveWeekLoginReward(1);
    EXPECT_FALSE(UserDataMgr::IsCanReceiveWeekLoginReward());
    EXPECT_EQ(Player().LastReceiveWeekLoginTime, engine::Clock::Now());
    // Only 14 hours and 5 minutes after the first claim, but past midnight. The reward is open
    // again, so the calendar day decides and not a span of 24 hours.
    engine::Clock::Set(engine::DateTime(2024, 3, 10, 0, 5, 0));
    EXPECT_TRUE(UserDataMgr::IsCanReceiveWeekLoginReward());
    UserDataMgr::ReceiveWeekLoginReward(2);
    // Days 2 and 3 are taken at the same clock time. Receiving does not enforce one claim a day;
    // callers ask IsCanReceiveWeekLoginReward first.
    UserDataMgr::ReceiveWeekLoginReward(3);
    engine::Clock::Advance(engine::TimeSpan::FromDays(2));
    // Days 4 to 7 of the table are still to take; with all seven taken nothing is left.
    EXPECT_TRUE(UserDataMgr::IsCanReceiveWeekLoginReward());
    for (int day = 4; day <= 7; ++day)
        UserDataMgr::ReceiveWeekLoginReward(day);
    // Moving two days on rules out the daily limit as the reason for the refusal, so only the
    // completed ladder can explain it.
    engine::Clock::Advance(engine::TimeSpan::FromDays(2));
    EXPECT_FALSE(UserDataMgr::IsCanReceiveWeekLoginReward());

    UserDataMgr::AddBuildingChallengeCount(4);
    // Calling twice with the same id counts up to 2, while id 5, for which nothing was added,
    // reads as 0.
    UserDataMgr::AddBuildingChallengeCount(4);
    EXPECT_EQ(UserDataMgr::GetBuildingChallengeCount(4), 2);
    EXPECT_EQ(UserDataMgr::GetBuildingChallengeCount(5), 0);

    engine::OrderedMap<DiceRewardPoolType, WholeDefine::KeyValue> pool;
    pool[DiceRewardPoolType::Min] = {100, 50};
    UserDataMgr::SetDiceRewardPool(pool);
    EXPECT_EQ(Player().LastResetDiceRewardPoolTime, engine::Clock::Now());
    // The pool type is saved under its name and the pair as Key and Value. Renaming any of these
    // would change the format of stored records.
    EXPECT_EQ(engine::Json::parse(SavedPlayer())["DiceRewardPoolDict"].dump(),
              R"({"Min":{"Key":100,"Value":50}})");
    // The journal was last cleared when the player was loaded, so this covers every step above:
    // none of them raised a journaled event.
    EXPECT_TRUE(events.empty());
}

}  // namespace
