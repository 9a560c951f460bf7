// The player titles (conditions read live, claims, the next title) and the login-reward ladder (one
// day per later calendar date, day 7's extra item in the seven-day window only, the login mark).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RewardsFixture.h"
#include "data/GameProcessService.h"
#include "data/PlayerPrefsDB.h"
#include "data/PlayerPrefsTables.h"
#include "data/config/LocalData_Activity.h"
#include "rewards/login/LoginBonusCtrl.h"
#include "rewards/login/LoginRewards.h"
#include "rewards/login/SevenDaysWindow.h"
#include "rewards/login/WeekLoginWindow.h"
#include "rewards/tasks/TaskMgr.h"
#include "rewards/titles/TitleFactory.h"
#include "rewards/titles/TitleService.h"
#include "ui/WindowMgr.h"

namespace {

using rewardstest::RewardsTest;

// Titles 1 to 4: title 2 needs player level 10 and map level 30, title 3 a one-shot clear of node 25,
// title 4 map level 1 only; title 2 pays 300 gold.
constexpr const char* kTitles = R"({"root": {"playerTitle": [
  {"id": "1", "title": "Textures/Title/bronze_1"}, {"id": "2", "title": "Textures/Title/bronze_2"},
  {"id": "3", "title": "Textures/Title/bronze_3"}, {"id": "4", "title": "Textures/Title/silver_1"}]}})";
// A row is tied to its title by titleID, and typeID picks the live value it reads: 11 the player
// level, 12 the map level, 13 a node's one-shot clear. For 11 and 12 arg is the level to reach,
// for 13 it is the node's id. Title 2 has two rows, and their order in the table is the order of
// its limits, {10, 30}.
constexpr const char* kConditions = R"({"root": {"condition": [
  {"id": "1", "titleID": 2, "typeID": 11, "arg": 10}, {"id": "2", "titleID": 2, "typeID": 12, "arg": 30},
  {"id": "3", "titleID": 3, "typeID": 13, "arg": 25}, {"id": "4", "titleID": 4, "typeID": 12, "arg": 1}]}})";
// Item 100 lands in the gold count and item 200 in the diamond count, so claiming title 2 adds 300
// gold and claiming title 4 adds 4 diamonds. Titles 1 and 3 have no bonus row.
constexpr const char* kBonus =
    R"({"root": {"bonus": [{"id": "1", "titleID": 2, "bonusItem": 100, "bonusAmount": 300},
  {"id": "2", "titleID": 4, "bonusItem": 200, "bonusAmount": 4}]}})";

class TitleTest : public RewardsTest {
  protected:
    TitleTest() {
        overlay->Put("Json/Map/PlayerTitle.json", kTitles);
        overlay->Put("Json/Title/TitleCondition.json", kConditions);
        overlay->Put("Json/Title/TitleBonus.json", kBonus);
        // The starting values leave titles 2 and 3 incomplete, while title 4 already holds because
        // it asks for map level 1.
        Live(1, 1, false);
        // The payload must be exactly a TitleVO, since any_cast throws on another type. Keeping
        // the values lets a test check both how many updates came and what they carried.
        EventMgr::Add(GameEvent::TitleUpdate, engine::HandlerKey{this, "titles"},
                      [this](const std::any& vo) { titleUpdates.push_back(std::any_cast<TitleVO>(vo)); });
    }
    // What the progression models would answer: the player's and the map's level, node 25's
    // one-shot clear.
    static void Live(int playerLevel, int mapLevel, bool node25AllCombo) {
        // The whole set is replaced on each call, so a test changes one value by passing all three
        // again. The lambdas capture copies, which keeps them valid after this function has
        // returned.
        GameProcessService::LiveValues values;
        values.PlayerLevel = [playerLevel] { return playerLevel; };
        values.CurLevel = [mapLevel] { return std::to_string(mapLevel); };
        // Node 25 is the one node with an answer; other ids give nullopt, which is "unknown"
        // rather than "not cleared".
        values.StageNodeIsAllCombo = [node25AllCombo](const std::string& id) -> std::optional<bool> {
            if (id == "25") return node25AllCombo;
            return std::nullopt;
        };
        values.TreasureNodeStar = [](const std::string&) -> std::optional<int> { return std::nullopt; };
        GameProcessService::SetLiveValues(std::move(values));
    }
    std::vector<TitleVO> titleUpdates;
};

TEST_F(TitleTest, ANewSaveHoldsTitleOneAndTargetsTitleTwo) {
    TitleService service;
    EXPECT_EQ(service.PreTitleID(), 1);
    TitleVO vo = TitleFactory::CreateCurTitleVO();
    EXPECT_EQ(vo.PreTitleName, "Textures/Title/bronze_1");
    EXPECT_EQ(vo.CurTitleName, "Textures/Title/bronze_2");
    // This has to be a fatal assertion, because the lines below dereference the three optionals.
    ASSERT_TRUE(vo.ConditionLimit && vo.ConditionProcess && vo.BonusList);
    EXPECT_EQ(*vo.ConditionLimit, (std::vector<int>{10, 30}));
    EXPECT_EQ(*vo.ConditionProcess, (std::vector<int>{1, 1}));
    EXPECT_EQ(*vo.BonusList, (std::vector<int>{100}));
    EXPECT_FALSE(vo.Complete);
}

TEST_F(TitleTest, ATitleIsCompleteWhenEveryConditionHolds) {
    TitleService service;
    struct Case {
        int player, map;
        bool complete;
    };
    // The pairs sit on the limits of title 2: 9 misses 10, 29 misses 30, and 10 with 30 meets both
    // exactly, so reaching a limit counts and one condition alone is not enough.
    for (Case c : {Case{9, 30, false}, Case{10, 29, false}, Case{10, 30, true}}) {
        Live(c.player, c.map, false);
        EXPECT_EQ(service.Complete(2), c.complete) << c.player << " " << c.map;
    }
    // Title 4 is complete while title 2 and 3 are not taken: the mark shows it all the same.
    Live(1, 1, false);
    EXPECT_TRUE(service.HasCompleteTitle());
    // Read before the refused claim, so the later gold + 300 also proves that the refusal paid
    // nothing.
    const double gold = Gold();
    service.Claim(2);  // not complete: nothing
    EXPECT_EQ(service.PreTitleID(), 1);
    Live(10, 30, false);
    service.Claim(2);
    EXPECT_EQ(service.PreTitleID(), 2);
    EXPECT_EQ(Gold(), gold + 300);
    // Two claims were made but one update arrived: the refused claim raises none. The update
    // already shows title 2 as the held title, so it describes the state after the claim.
    ASSERT_EQ(titleUpdates.size(), 1u);
    EXPECT_EQ(titleUpdates[0].PreTitleName, "Textures/Title/bronze_2");
}

TEST_F(TitleTest, AOneShotClearShowsAsOneOfOne) {
    // Writing the row directly moves the save past title 2 without going through its conditions or
    // its bonus.
    PlayerPrefsDB().Insert(TitleClaimed{2});
    std::vector<int> process, limit;
    auto names = TitleFactory::GetConditions(3, process, limit);
    EXPECT_EQ(names, (std::vector<std::string>{"title_cond_all_combo"}));
    EXPECT_EQ(process, (std::vector<int>{0}));
    // The arg 25 names a node and is not a threshold, so the limit shown is 1 and the progress is
    // 0 or 1.
    EXPECT_EQ(limit, (std::vector<int>{1}));
    EXPECT_FALSE(TitleService().Complete(3));
    Live(1, 1, true);
    // The same vectors are passed again and hold one value afterwards, so GetConditions replaces
    // their contents instead of appending.
    TitleFactory::GetConditions(3, process, limit);
    EXPECT_EQ(process, (std::vector<int>{1}));
    EXPECT_TRUE(TitleService().Complete(3));
}

TEST_F(TitleTest, TheHighestTitlePaysAndRaisesNoUpdate) {
    // With title 3 taken, title 4 is next, and its condition already holds under the starting
    // values.
    PlayerPrefsDB().Insert(TitleClaimed{3});
    const double diamonds = Diamonds();
    TitleService().Claim(4);
    EXPECT_EQ(Diamonds(), diamonds + 4);
    EXPECT_TRUE(titleUpdates.empty());
    TitleVO vo = TitleFactory::CreateCurTitleVO();
    EXPECT_EQ(vo.PreTitleName, "Textures/Title/silver_1");
    EXPECT_TRUE(vo.CurTitleName.empty());
    // With no title left to aim for, the optional itself is empty, which differs from a present
    // but empty list.
    EXPECT_FALSE(vo.ConditionNames);
    EXPECT_EQ(TitleService().NextTitle(4), TitleService::kNoTitle);
}

class LoginTest : public RewardsTest {
  protected:
    // The quests have to be running because a login claim is also checked against the progress of
    // quest 9.
    LoginTest() { BootWithQuests(); }
    template <typename T>
    T* Open() {
        // The check is EXPECT because a fatal assertion is not allowed in a function that returns
        // a value. The two frames let the window's start-up and first updates run before a test
        // touches its slots.
        T* window = shell.windowMgr->CreateWindow<T>();
        EXPECT_NE(window, nullptr);
        window->Open();
        Frames(2);
        return window;
    }
    static int64_t Extras() {
        return LuaTools::Instance().GetItemNumFromBag(LoginRewards::kSevenDayExtraItem);
    }
    LoginBonusCtrl* Button() const {
        return engine::GameObject::Find("Canvas")->GetComponentInChildren<LoginBonusCtrl>();
    }
};

TEST_F(LoginTest, EachDayNeedsALaterCalendarDate) {
    auto* window = Open<SevenDaysWindow>();
    ASSERT_EQ(window->sevenLoginSlot.size(), 7u);
    // Days count from 1 and slots from 0.
    auto tap = [&](int day) { window->sevenLoginSlot[day - 1]->OnBtn(); };
    ASSERT_NE(Button(), nullptr);
    EXPECT_TRUE(Button()->redPoint->activeSelf());
    tap(1);
    EXPECT_FALSE(Button()->redPoint->activeSelf());
    EXPECT_EQ(QuestService().Process(9), 1) << "a claim counts the login-reward quests";
    tap(2);
    // One minute past midnight is enough, as the rule compares dates and not elapsed hours. Day 4
    // is still refused because day 2 has not been claimed yet.
    engine::Clock::Set(engine::DateTime(2024, 3, 10, 0, 1, 0));
    tap(4);
    // The tips read "claimed", "not yet", "not yet": day 1 succeeds, day 2 is too early on the
    // same date, and day 4 is out of order.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"领取成功", "还不能领取", "还不能领取"}));
    tap(2);
    // The repeat gets the "already claimed" tip and must not add a second 2 to the list.
    tap(2);
    EXPECT_EQ(UserDataMgr::PlayerData()->ReceiveWeekLoginDay, (std::vector<int>{1, 2}));
    EXPECT_EQ(Tips().back(), "已经领取过了");
    // Days 3 to 7 three days apart each: the mark's rule holds on days 4 to 7 too, each claim hides
    // the mark, and day 7 brings the extra item.
    for (int day = 3; day <= 7; ++day) {
        engine::Clock::Advance(engine::TimeSpan::FromDays(3));
        // The clock jumps without any frame running, so the window is refreshed by hand before its
        // slot states are read.
        window->UpdateUI();
        EXPECT_TRUE(window->sevenLoginSlot[day - 1]->receiveStateObjectArr[1]->activeSelf()) << day;
        EXPECT_TRUE(UserDataMgr::IsCanReceiveWeekLoginReward()) << day;
        tap(day);
        EXPECT_FALSE(Button()->redPoint->activeSelf()) << day;
    }
    // The count covers the whole ladder, so days 1 to 6 brought no extra item.
    EXPECT_EQ(Extras(), 1);
    engine::Clock::Advance(engine::TimeSpan::FromDays(3));
    // A full ladder does not start over, however much later the date is.
    EXPECT_FALSE(UserDataMgr::IsCanReceiveWeekLoginReward());
    for (int day = 1; day <= 7; ++day)
        EXPECT_FALSE(LoginRewards::IsAvailable(day)) << day;
}

TEST_F(LoginTest, TheWeeklyWindowsDaySevenHasNoExtraItem) {
    auto* player = UserDataMgr::PlayerData().get();
    // Six claims and an old claim date are written before the window opens, so its first drawing
    // already finds day 7 claimable.
    player->ReceiveWeekLoginDay = {1, 2, 3, 4, 5, 6};
    player->LastReceiveWeekLoginTime = engine::DateTime(2024, 3, 1, 10, 0, 0);
    auto* window = Open<WeekLoginWindow>();
    ASSERT_EQ(window->weekLoginSlot.size(), 7u);
    EXPECT_EQ(window->weekLoginSlot[6]->_txtDay->text(), "可领取");
    window->weekLoginSlot[6]->OnBtn();
    EXPECT_EQ(player->ReceiveWeekLoginDay.size(), 7u);
    // The claim itself went through, as the seventh entry above shows, so the missing extra item
    // comes from the window used and not from a refusal.
    EXPECT_EQ(Extras(), 0);
    EXPECT_TRUE(window->weekLoginSlot[6]->go_receiveMask->activeSelf());
}

TEST(TaskMgrTest, TheLatestManagerToWakeIsTheInstanceAndItsListStaysEmpty) {
    // This test uses no fixture, so it needs its own runtime before it can create game objects.
    engine::Runtime runtime;
    auto* first = engine::GameObject::Create("A")->AddComponent<TaskMgr>();
    auto* second = engine::GameObject::Create("B")->AddComponent<TaskMgr>();
    EXPECT_NE(first, second);
    EXPECT_EQ(TaskMgr::Instance(), second);
    EXPECT_TRUE(second->taskList.empty());
}

}  // namespace
