// The daily quests: counting facts, the daily reset on a new calendar date, claims of quests and
// chests (each paid once), the red-mark queries.
#include <gtest/gtest.h>

#include "RewardsFixture.h"
#include "data/GameProcessService.h"
#include "data/PlayerPrefsDB.h"
#include "data/PlayerPrefsTables.h"
#include "rewards/quests/QuestEnterance.h"

namespace {

using rewardstest::RewardsTest;

class QuestServiceTest : public RewardsTest {};

TEST_F(QuestServiceTest, FactsCountEveryQuestOfTheirTypeUpToItsCondition) {
    RegisterStrategy();
    for (int i = 0; i < 4; ++i)
        Send(GameMessages::NORMALSTAGEEND);
    QuestService service;
    EXPECT_EQ(service.Process(31), 3);
    EXPECT_EQ(service.Process(12), 1);
    EXPECT_EQ(service.Process(7), 0);
    // Every fact raises an update for each quest of the type, also when the count stays.
    int for31 = 0;
    for (const QuestVO& vo : updates)
        for31 += vo.QuestID == 31;
    EXPECT_EQ(for31, 4);
    EXPECT_EQ(updates.size(), 8u);
    EXPECT_TRUE(updates.back().Complete);

    // The progress maxima keep the highest value only.
    Send(GameMessages::NORMALSTAGEWIN, std::string("14"));
    Send(GameMessages::NORMALSTAGEWIN, std::string("9"));
    Send(GameMessages::LEVELUP, std::string("5"));
    Send(GameMessages::NORMALSTAGEPREFECT, std::string("not a number"));
    GameProcessService process;
    EXPECT_EQ(process.Process(GameProcessService::NormalStageWin), 14);
    EXPECT_EQ(process.Process(GameProcessService::PlayerLevel), 5);
    EXPECT_EQ(process.Process(GameProcessService::NormalStagePrefect), 0);
}

TEST_F(QuestServiceTest, ANewCalendarDateClearsTheDaysStateAndTheSameDateKeepsIt) {
    PlayerPrefsDB db;
    QuestService service;
    // The first start creates the tables and stamps the time, nothing to reset.
    service.Start();
    ASSERT_TRUE(service.LastResetTime());
    EXPECT_EQ(service.LastResetTime()->LastTime, engine::Clock::Now());
    EXPECT_TRUE(db.Exist<QuestProcess>() && db.Exist<QuestBonusClaimed>() &&
                db.Exist<QuestPointBonusClaimed>());

    struct Case {
        const char* name;
        engine::DateTime now;
        bool cleared;
    };
    const Case cases[] = {
        {"later the same day", engine::DateTime(2024, 3, 9, 23, 59, 0), false},
        {"a minute after midnight", engine::DateTime(2024, 3, 10, 0, 1, 0), true},
        {"the clock went back a day", engine::DateTime(2024, 3, 9, 12, 0, 0), true},
    };
    for (const Case& c : cases) {
        ClaimQuest(7);
        service.SetProcess(31, 2);
        db.Insert(QuestPointBonusClaimed{1});
        ASSERT_EQ(service.GetCurAllPoint(), 60) << c.name;
        engine::Clock::Set(c.now);
        service.Start();
        EXPECT_EQ(service.Process(31), c.cleared ? 0 : 2) << c.name;
        EXPECT_EQ(service.Claimed(7), !c.cleared) << c.name;
        EXPECT_EQ(service.PointBonusClaimed(1), !c.cleared) << c.name;
        EXPECT_EQ(service.GetCurAllPoint(), c.cleared ? 0 : 60) << c.name;
        if (c.cleared) {
            EXPECT_EQ(service.LastResetTime()->LastTime, c.now) << c.name;
        }
    }
}

TEST_F(QuestServiceTest, AClaimPaysOnlyACompleteQuestAndOnlyOnce) {
    QuestService service;
    service.Start();
    const double gold = Gold();
    service.Claim(31);  // not complete
    ClaimQuest(31);
    service.Claim(31);  // a second tap on a stale button
    EXPECT_EQ(Gold(), gold + 500);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].size(), 1u);
    EXPECT_EQ(rewards[0][0].Key, 100);
    EXPECT_EQ(rewards[0][0].Value, 500);
    EXPECT_TRUE(updates.back().Claimed);
    EXPECT_EQ(service.GetCurAllPoint(), 30);
    EXPECT_EQ(service.PointLimit(), 120);
}

TEST_F(QuestServiceTest, AChestPaysEachOfItsItemsOnce) {
    QuestService service;
    service.Start();
    ClaimQuest(7);  // 60 points: chests 20 and 50 open
    rewards.clear();
    const double gold = Gold();
    const double diamonds = Diamonds();
    service.ClaimPointBonus(3);  // 100 points not reached
    service.ClaimPointBonus(2);
    service.ClaimPointBonus(2);
    EXPECT_EQ(Gold(), gold + 500);
    EXPECT_EQ(Diamonds(), diamonds + 5);
    ASSERT_EQ(rewards.size(), 1u);
    ASSERT_EQ(rewards[0].size(), 2u);
    EXPECT_EQ(rewards[0][0].Key, 100);
    EXPECT_EQ(rewards[0][0].Value, 500);
    EXPECT_EQ(rewards[0][1].Key, 200);
    EXPECT_EQ(rewards[0][1].Value, 5);
    EXPECT_TRUE(service.PointBonusClaimed(2));
    EXPECT_FALSE(service.PointBonusClaimed(3));
}

TEST_F(QuestServiceTest, TheRedMarkQueriesFindWhatWaitsToBeClaimed) {
    QuestService service;
    PlayerPrefsDB db;
    // Without the count table (a save made before the quests) nothing is complete.
    EXPECT_FALSE(service.HasCompleteQuest());
    service.Start();
    EXPECT_FALSE(service.HasCompleteQuest());
    EXPECT_FALSE(service.HasCompleteQuestPointBonus());
    service.SetProcess(7, 1);
    EXPECT_TRUE(service.HasCompleteQuest());
    service.Claim(7);
    EXPECT_FALSE(service.HasCompleteQuest());
    // 60 points with the 20-point chest taken: the 50-point chest is still open.
    db.Insert(QuestPointBonusClaimed{1});
    EXPECT_TRUE(service.HasCompleteQuestPointBonus());
    db.Insert(QuestPointBonusClaimed{2});
    EXPECT_FALSE(service.HasCompleteQuestPointBonus());
    EXPECT_FALSE(QuestEnterance::HasSomethingToClaim());
}

TEST_F(QuestServiceTest, TheQuestButtonStartsTheDayAndCountsEachLogIn) {
    BootWithQuests();
    auto* entrance = engine::GameObject::Find("Canvas")->GetComponentInChildren<QuestEnterance>();
    ASSERT_NE(entrance, nullptr) << "the quest button has not woken with the map";
    QuestService service;
    EXPECT_TRUE(service.LastResetTime());
    EXPECT_EQ(service.Process(7), 1);
    // A tap on the button (on its drawing) shows the quest window.
    Tap(entrance->gameObject());
    EXPECT_TRUE(shell.uiMgr->questWindow->gameObject()->activeSelf());
    // Its mark shows the complete log-in quest, then the chests its 60 points open, until all is taken.
    EXPECT_TRUE(entrance->redPoint->activeSelf());
    service.Claim(7);
    EXPECT_TRUE(entrance->redPoint->activeSelf());
    service.ClaimPointBonus(1);
    service.ClaimPointBonus(2);
    EXPECT_FALSE(entrance->redPoint->activeSelf());
    // The strategy counts after the four progression strategies.
    const auto& mediators = Facade()->view->observerMap.at(GameMessages::NORMALSTAGEWIN);
    ASSERT_FALSE(mediators.empty());
    auto* last = dynamic_cast<Velmora::Patterns::Observer*>(mediators.back().get());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->NotifyContext(), Facade()->view->RetrieveMediator(QuestStrategy::kName).get());
}

}  // namespace
