// Hero stages played headless under their conditions: the stars of scripted pots, the regret ball's
// snapshots, the report's buttons, its repeat and the fail window, the condition rows' drawing.
#include <gtest/gtest.h>

#include <memory>

#include "core/LocalizationManager.h"
#include "data/UserDataMgr.h"
#include "engine/res/Resources.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "stages/config/LocalData_Boss.h"
#include "stages/hero/HeroCondInfoWindow.h"
#include "stages/hero/HeroCondSlot.h"
#include "stages/hero/HeroModeFailWindow.h"
#include "stages/hero/HeroModeFunction.h"
#include "stages/hero/HeroReportWindow.h"
#include "stages/hero/HeroTemplates.h"
#include "support/HeroMatch.h"
#include "support/LogCapture.h"
#include "ui/UIMgr.h"

namespace {

using State = HeroCondState;

// Plays hero stages without a screen by scripting pots and cushion touches, then reads the
// condition states and the windows that open. A test first starts the stage for a boss row, since
// the condition list it inspects is read from the running stage. Shots then change the conditions,
// the end of the turn or stage settles them, and a short run of frames lets the report or fail
// window appear before it is looked up. Gold, stored stars and the running stage are shared state,
// so cases in a loop reset them.
class HeroModeTest : public test::HeroMatch {
  protected:
    // Boss `bossID`'s row playing the fixture stage.
    static std::shared_ptr<BossConfig> BossPlayingTheFixture(int bossID) {
        // Copies the row before changing its stage, so the shared boss table keeps its own StageID
        // for later tests.
        auto boss = std::make_shared<BossConfig>(*LocalData_Boss::Instance().GetBossConfig(bossID));
        boss->StageID = kStage;
        return boss;
    }
    bool StartFor(const std::shared_ptr<BossConfig>& boss) {
        return StartStage(StageType::Hero, kStage, "", nullptr, boss, 0);
    }
    // Collects the states in list order, so one comparison covers the whole list and a failure
    // shows which condition differs.
    static std::vector<State> States() {
        std::vector<State> states;
        for (const auto& cond : Hero().NowCondList)
            states.push_back(cond.State);
        return states;
    }
    // A null button counts as not shown, so a false result does not prove that the button exists.
    // It reads the button's own active flag, not that of its parents.
    static bool Shown(const engine::Ref<engine::ui::Button>& button) {
        return button && button->gameObject()->activeSelf();
    }
};

TEST_F(HeroModeTest, ScriptedPotsEarnThreeStarsAndALastBossOffersOnlyReturn) {
    ASSERT_TRUE(StartFor(BossPlayingTheFixture(10005)));
    ASSERT_NE(FindWindow<HeroCondInfoWindow>(), nullptr) << "the conditions show as the stage starts";
    ASSERT_EQ(Hero().NowCondList.size(), 3u);

    // A pot into another pocket does not count; two into the top pocket complete the first condition
    // at the second.
    ASSERT_TRUE(ShotWithPots({{1, BagType::LeftTop}, {2, BagType::Top}, {3, BagType::Top}}));
    RunSeconds(0.5);
    EXPECT_EQ(Hero().NowCondList[0].Finish, 2);
    EXPECT_EQ(States(), (std::vector<State>{State::Complete, State::Complete, State::Complete}));
    // The cast gives null for a missing result or one of another type, and the assert below then
    // stops the test before the star count is read.
    auto* result = dynamic_cast<HeroGameResult*>(Game().GameResult.get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->StarCount, 3);
    EXPECT_TRUE(result->Complete);

    HeroReportWindow* report = FindWindow<HeroReportWindow>();
    ASSERT_NE(report, nullptr);
    // Reads the value back from the animator, which shows that the star count reached the
    // animation and not just the result.
    EXPECT_EQ(report->animator->GetInteger("starCount"), 3);
    EXPECT_EQ(report->rows.size(), 3u);
    EXPECT_FALSE(Shown(report->btnQuit));
    EXPECT_FALSE(Shown(report->btnRepeat));
    EXPECT_FALSE(Shown(report->btnNext));
    EXPECT_TRUE(Shown(report->btnReturn));
}

// Two shots leave two snapshots. The first regret returns to the state after shot one, and the
// second finds nothing older.
TEST_F(HeroModeTest, ACushionFailsTheCueBallConditionAndTheRegretBallRestoresTheTurnBefore) {
    ASSERT_TRUE(StartFor(BossPlayingTheFixture(10004)));
    ASSERT_TRUE(ShotWithPots({{1, BagType::Top}}));
    RunSeconds(1);
    ASSERT_EQ(Count(GameEvent::Start), 1);
    EXPECT_EQ(Hero().NowCondList[0].Finish, 1);

    // The shot is built by hand because the cushion touch must fall between the strike and
    // PowerEnd. The pot goes into Bottom so that it does not advance the first condition, which
    // counts Top.
    Shoot({-1, 0, 0}, 4);
    PotInto(2, BagType::Bottom);
    TouchCushion(0);
    ASSERT_TRUE(WaitFor(GameEvent::PowerEnd));
    RunSeconds(1);
    ASSERT_EQ(Count(GameEvent::Start), 2);
    EXPECT_EQ(States(), (std::vector<State>{State::Normal, State::Fail, State::Normal}));
    EXPECT_EQ(Count(GameEvent::HeroCondFail), 1);

    // The states are read after RegretBallEnd, when the snapshot has been put back.
    Regret();
    ASSERT_TRUE(WaitFor(GameEvent::RegretBallEnd, 3));
    EXPECT_EQ(States(), (std::vector<State>{State::Normal, State::Normal, State::Normal}));
    EXPECT_EQ(Hero().NowCondList[0].Finish, 1) << "the state after the first shot";

    // One snapshot left: nothing older to go back to.
    test::LogCapture log;
    // With no older snapshot the regret still ends with its event, but logs one error and leaves
    // the count at 1. The capture starts after the first regret, so that one cannot add to the
    // total.
    Regret();
    ASSERT_TRUE(WaitFor(GameEvent::RegretBallEnd, 3));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(Hero().NowCondList[0].Finish, 1);
}

TEST_F(HeroModeTest, TwoStarsOnALastBossOfferQuitAndARepeatThatKeepsThisRun) {
    const auto boss = BossPlayingTheFixture(10005);
    // Gives the purse enough for the ticket that the repeat charges.
    UserDataMgr::AddGold(1000);
    ASSERT_TRUE(StartFor(boss));
    // The top pocket takes one ball only: 2 stars.
    ASSERT_TRUE(ShotWithPots({{1, BagType::Top}, {2, BagType::LeftTop}, {3, BagType::Bottom}}));
    RunSeconds(0.5);
    HeroReportWindow* report = FindWindow<HeroReportWindow>();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->starCount, 2);
    EXPECT_TRUE(Shown(report->btnQuit));
    EXPECT_TRUE(Shown(report->btnRepeat));
    EXPECT_FALSE(Shown(report->btnNext));
    EXPECT_FALSE(Shown(report->btnReturn));
    EXPECT_EQ(report->price_text->text(), std::to_string(boss->ChallengeNeedTicket));
    // Levels 1 and 2 both give gold: one item with their sum.
    EXPECT_EQ(report->rewardItems.size(), 1u);

    // Taken with the report already open. The sum expected after the repeat still adds both
    // rewards, so opening the report has not paid them.
    const int gold = Gold();
    int results = 0;
    Game().onResultEvent = [&results](const std::shared_ptr<GameResult>&) { ++results; };
    report->OnBtn_Repeat();
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 2)) << "the stage starts again";
    // Level 1 gives 600 and level 2 gives 900, so the repeat adds 1500 and takes the ticket price.
    const int levels12 = 600 + 900;
    EXPECT_EQ(Gold(), gold - boss->ChallengeNeedTicket + levels12);
    // The run's two stars are stored although the stage restarts. Reward levels up to 2 count as
    // received, while level 3 stays open for a later run.
    EXPECT_EQ(UserDataMgr::GetBossStar(10005), 2);
    EXPECT_TRUE(UserDataMgr::BossRewardIsReceive(10005, 2));
    EXPECT_FALSE(UserDataMgr::BossRewardIsReceive(10005, 3));
    EXPECT_EQ(results, 0) << "the restart hands this run to no one";
    EXPECT_EQ(States(), (std::vector<State>{State::Normal, State::Normal, State::Normal}));
}

TEST_F(HeroModeTest, ALossWithoutAStarOpensTheFailWindowWhoseRetryIsFreeAtThreeStars) {
    struct Case {
        int stored;
        int gold;
        bool restarts;
    };
    // Three stored stars make the retry free even with no gold. Without stars, 0 gold refuses the
    // retry, and 500 gold pays 250 and leaves 250.
    for (const Case& c : {Case{3, 0, true}, Case{0, 0, false}, Case{0, 500, true}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", gold " << c.gold);
        UserDataMgr::PlayerData()->BossStarDict.clear();
        if (c.stored) UserDataMgr::SetBossStar(kBoss, c.stored);
        // Adds the difference to reach an exact purse: holding 250 and wanting 0 adds -250.
        UserDataMgr::AddGold(c.gold - Gold());
        ASSERT_TRUE(StartFor(LocalData_Boss::Instance().GetBossConfig(kBoss)));
        // No pot costs the only life; the cushion fails the cue-ball condition.
        Shoot({-1, 0, 0}, 4);
        TouchCushion(0);
        ASSERT_TRUE(WaitFor(GameEvent::PowerEnd));
        RunSeconds(0.5);
        EXPECT_EQ(FindWindow<HeroReportWindow>(), nullptr);
        HeroModeFailWindow* fail = FindWindow<HeroModeFailWindow>();
        ASSERT_NE(fail, nullptr);
        EXPECT_EQ(fail->rows.size(), 3u);
        EXPECT_EQ(fail->price_text->text(), c.stored == 3 ? LocalText("free") : "250");

        fail->OnBtn_Again();
        // In the refused case the wait is meant to run out after a second and return false, which
        // equals restarts.
        EXPECT_EQ(WaitFor(GameEvent::StageLoadComplete, 1), c.restarts);
        EXPECT_EQ(Gold(), c.restarts && c.stored < 3 ? c.gold - 250 : c.gold);
        // A refused retry leaves the window open, so it has to be quit before the check that it is
        // gone.
        if (!c.restarts) fail->OnBtn_Quit();
        RunSeconds(0.5);
        EXPECT_EQ(FindWindow<HeroModeFailWindow>(), nullptr) << "the clear of the stage closed it";
        // A successful retry leaves a new stage running, which must be cleared before the next
        // case starts its own.
        Game().ClearStage();
    }
}

TEST_F(HeroModeTest, AConditionRowDrawsItsBallAndPocketsInTextOrder) {
    ASSERT_TRUE(StartFor(LocalData_Boss::Instance().GetBossConfig(kBoss)));
    HeroStageSingleCond cond;
    cond.CondType = HeroStageCondType::IntoBag;
    cond.SubType = HeroStageCondSubType::OneBall;
    cond.BallNumber = 3;
    cond.BagTypeList = {BagType::Top, BagType::Bottom};
    // Holds the loaded prefab for the whole test, because MakeRow receives a bare pointer to it.
    auto kept = engine::Resources::Load<engine::GameObject>(std::string(HeroPaths::HeroCondSlot));
    ASSERT_TRUE(kept);
    HeroCondSlot* row = HeroCondSlot::MakeRow(kept.get(), UIMgr::Instance()->transform(), 1);
    ASSERT_NE(row, nullptr);
    row->Init(StageType::Hero, cond, "");

    // "Pot #BALL into #BAG、#BAG": text, the ball, text, Top, the separator, Bottom, an empty text.
    std::vector<std::string> drawn;
    // Text is tried before Image, and an item with neither adds nothing to the list, which the
    // size check of seven would reveal.
    for (const auto& item : row->goList) {
        if (auto* label = item->GetComponent<engine::ui::Text>())
            drawn.push_back("text:" + label->text());
        else if (auto* image = item->GetComponent<engine::ui::Image>())
            drawn.push_back(image->sprite() ? image->sprite()->name : "none");
    }
    ASSERT_EQ(drawn.size(), 7u);
    EXPECT_EQ(drawn[1], "Ball_3");
    EXPECT_EQ(drawn[3], "Bag_1");
    EXPECT_EQ(drawn[4], "text:、");
    EXPECT_EQ(drawn[5], "Bag_4");
    EXPECT_EQ(drawn[6], "text:");

    // Three-star task rows.
    struct Task {
        const char* task;
        std::string text;
    };
    // A code may carry a number after the comma: "2,4" becomes the lives text with 4. The
    // three-part "1,2,3" matches no form and gives no text.
    for (const Task& t :
         {Task{"1", "清空台面"}, Task{"3", "一杆清台"}, Task{"2,4", "剩余生命不少于4"}, Task{"1,2,3", ""}}) {
        // The same row is filled again for each code, so Init has to replace the earlier items, or
        // the first one would still show the old text.
        row->Init(StageType::NormalThreeStar, {}, t.task);
        const auto* label = row->goList.empty() ? nullptr : row->goList[0]->GetComponent<engine::ui::Text>();
        EXPECT_EQ(label ? label->text() : "", t.text) << t.task;
    }
}

}  // namespace
