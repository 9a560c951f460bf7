// The out-of-lives window in the composed game, in front of the real match controller: the shot
// that loses the last life opens it, and its replay, leave, countdown and regret ball reach the
// match.
#include <gtest/gtest.h>

#include <memory>

#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "data/UserDataMgr.h"
#include "economy/windows/HNEW_RegretBallFrame.h"
#include "economy/windows/HPNotEnoughWindow.h"
#include "support/HeadlessMatch.h"
#include "ui/UIMgr.h"

namespace {

using engine::Vector3;

// Where ball 0 lies when the stage starts. The stage data takes x and z; the height isn't passed
// on.
const Vector3 kCueSpot(10, 0, 2.7f);

// Each test first plays a real shot that loses the last life, then presses a button of the window
// or lets its countdown run out. The outcome is read from the match's event counts and times, the
// player's data and the loaded stage, so window and controller are checked together.
class OutOfLivesMatchTest : public test::HeadlessMatch {
  protected:
    OutOfLivesMatchTest() {
        PutStages(StageType::Normal, {MakeStage(9002, StageType::Normal,
                                                {{0, kCueSpot.x, kCueSpot.z}, {1, 12, 5}, {2, -10, -5}})});
    }
    HPNotEnoughWindow& Window() const {
        auto* window = dynamic_cast<HPNotEnoughWindow*>(UIMgr::Instance()->HPNotEnoughWindow.Get());
        EXPECT_NE(window, nullptr) << "the composed game places the out-of-lives window";
        return *window;
    }
    bool Shown() const { return Window().gameObject()->activeSelf(); }
    // A stage started with one life, and a soft shot away from every ball: the last life is lost.
    void LoseTheLastLife() {
        ASSERT_TRUE(StartStage(StageType::Normal, 9002, "30",
                               [this](const std::shared_ptr<GameResult>&) { ++results; }));
        // Set after the start, because starting a stage hands out its own lives, five here.
        UserDataMgr::SetHP(1);
        RunSeconds(0.5);
        // The ball runs towards negative x along z = 2.7. Ball 1 lies behind it at x = 12, and
        // ball 2 is 7.7 off the line.
        Shoot({-1, 0, 0}, 20);
        ASSERT_TRUE(WaitFor(GameEvent::PowerEnd));
        RunSeconds(0.3);
        ASSERT_TRUE(Shown());
        ASSERT_EQ(PlayerHP(), 0);
    }

    int results = 0;
};

TEST_F(OutOfLivesMatchTest, TheReplayCostsOneEnergyAndRestartsTheStage) {
    LoseTheLastLife();
    // Read after the loss, so the difference below is the cost of the replay alone.
    const int energy = UserDataMgr::GetPhy();
    Window().OnBtn_Close();
    // The restart loads the stage over several frames, so its end is waited for before the state
    // is read.
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 5));
    RunSeconds(0.3);
    EXPECT_EQ(Count(GameEvent::Reset), 1);
    EXPECT_EQ(UserDataMgr::GetPhy(), energy - 1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Game().Stage->StageID, 9002);
    EXPECT_EQ(PlayerHP(), 5) << "the stage's lives again";
}

TEST_F(OutOfLivesMatchTest, LeavingHandsOverTheResultClearsTheStageAndShowsTheMainScene) {
    LoseTheLastLife();
    Window().OnBtn_Return();
    RunSeconds(0.3);
    EXPECT_EQ(results, 1);
    EXPECT_EQ(Count(GameEvent::ClearStage), 1);
    EXPECT_EQ(Count(GameEvent::ShowMainScene), 1);
    // Equal times mean that no frame passes between clearing the stage and showing the map. The
    // counts above make sure that both times exist.
    EXPECT_EQ(*TimeOf(GameEvent::ClearStage), *TimeOf(GameEvent::ShowMainScene));
    EXPECT_FALSE(Game().Stage);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(UIMgr::Instance()->GamePanel->gameObject()->activeSelf());
}

TEST_F(OutOfLivesMatchTest, TheCountdownRestartsTheStageWithoutSpendingEnergy) {
    LoseTheLastLife();
    const int energy = UserDataMgr::GetPhy();
    EXPECT_EQ(Window().regretBallFrame->text_downCount->text(), "5");
    // The limit of 6 s leaves a second beyond the five of the countdown.
    ASSERT_TRUE(WaitFor(GameEvent::Reset, 6));
    // The window opens as the balls stop.
    EXPECT_NEAR(*TimeOf(GameEvent::Reset) - *TimeOf(GameEvent::AllBallStop), 5.0, 0.1);
    ASSERT_TRUE(WaitFor(GameEvent::StageLoadComplete, 5));
    RunSeconds(0.3);
    EXPECT_EQ(UserDataMgr::GetPhy(), energy);
    EXPECT_FALSE(Shown());
}

TEST_F(OutOfLivesMatchTest, TheRegretBallRewindsTheLastTurnAndCostsOne) {
    UserDataMgr::SetNormalStageProgress(5);
    // Adds the difference, so the save ends with three balls: one that holds 2 gets 1. The 2
    // expected at the end rests on this.
    UserDataMgr::AddRegretBall(3 - UserDataMgr::PlayerData()->RegretBall());
    LoseTheLastLife();
    const int bouts = static_cast<int>(Game().BoutList.size());
    Window().regretBallFrame->OnBtn_RegretBall();
    RunSeconds(0.3);
    ASSERT_EQ(Count(GameEvent::RegretBall), 1);
    EXPECT_EQ(static_cast<int>(Game().BoutList.size()), bouts - 1) << "the last turn is undone";
    for (const Entry& e : Timeline()) {
        if (e.event != GameEvent::RegretBall) continue;
        const auto& parameter = std::any_cast<const WholeDefine::RegretBallParameter&>(e.payload);
        // The event names the turn to go back to, which is also the length the list is cut to:
        // with 2 turns, round 1 is sent and 1 turn remains.
        EXPECT_EQ(parameter.Round, bouts - 1);
        EXPECT_FALSE(parameter.Auto);
    }
    EXPECT_EQ(UserDataMgr::PlayerData()->RegretBall(), 2);
    EXPECT_FALSE(Shown());
    // Six seconds outlast the five of the countdown, so one still running would show up as a
    // Reset.
    RunSeconds(6);
    EXPECT_EQ(Count(GameEvent::Reset), 0) << "the countdown stopped";
}

}  // namespace
