// The pocket-event manager in the headless match: closed in normal play, opened as the stage
// editor's test play opens it, driven by turn starts, regrets and the stage clear.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ConfigHelper.h"
#include "match/GameEventManager.h"
#include "match/events/BagEvent.h"
#include "support/HeadlessMatch.h"
#include "support/LogCapture.h"
#include "support/RecordingPredictions.h"

namespace {

using test::HeadlessMatch;

// Runs the event manager against two recording views, whose calls become short strings that the
// tests compare in order. OpenAsTheEditor works on a stage that is already running: it hands over
// the views, opens the manager, loads a small table and starts turn 0. Split then plays one shot
// up to the next Start, where the manager moves on by a turn. The manager points at views that
// belong to the fixture, so the destructor detaches them before they are destroyed.
struct RecordingEvents : IBagEventListener {
    std::vector<std::string> calls;
    void CreateBagEventComponent(const std::shared_ptr<BagEvent>& record) override {
        calls.push_back("Place " + std::to_string(record->ID) + " " + std::to_string(int(record->BagType)));
    }
    // The telescope lines played at turn starts are not placements.
    EventBase* ExcuteAnEvent(const std::shared_ptr<BagEvent>&, const engine::Vector3&) override {
        return nullptr;
    }
    void ClearEvents() override { calls.push_back("ClearEvents"); }
};

class PocketEventManagerTest : public HeadlessMatch {
  protected:
    PocketEventManagerTest() {
        // Ball 3 lies away from the split and stays on the table after both pots, so the stage is
        // not cleared and the match reaches another Start.
        PutStages(StageType::Normal, {MakeStage(9611, StageType::Normal,
                                                {{0, kSplitCueSpot.x, kSplitCueSpot.z},
                                                 {1, kSplitFirst.x, kSplitFirst.z},
                                                 {2, kSplitSecond.x, kSplitSecond.z},
                                                 {3, -10, -5}})});
    }
    // The recording views die with the fixture, before the scene: the manager lets go of them first.
    ~PocketEventManagerTest() override {
        if (GameEventManager* manager = GameEventManager::Instance()) {
            // Close must run while the views are attached: it calls ClearEvents and
            // ClearPrediction on them.
            manager->Close();
            manager->bagEventDisplayer = nullptr;
            manager->bagPredictionDisplayer = nullptr;
        }
    }
    GameEventManager& Manager() {
        GameEventManager* manager = GameEventManager::Instance();
        EXPECT_TRUE(manager);
        return *manager;
    }
    // As the stage editor's test play: open, load with its table, start the first turn.
    void OpenAsTheEditor() {
        GameEventManager& manager = Manager();
        manager.bagEventDisplayer = &events;
        manager.bagPredictionDisplayer = &predictions;
        manager.Open();
        // The stage loaded while the manager was closed and did not hear it, so the table is
        // passed in by hand. Row 0 puts item 11 on pocket 1; the second row announces item 10 for
        // pocket 4.
        manager.ManuallStageLoad({}, std::make_shared<ConfigHelper>(
                                         R"({"root":{"bagEvent":[{"turn":"0","site":"1","item":"11"},
                                             {"turn":"1","site":"4","item":"10"}]}})",
                                         "root", "bagEvent", "turn", false));
        manager.SetStartBagSite(0);
        manager.OnPowerStart(0);
    }
    void Split() {
        // With the aiming aid on, the shot would pot the first ball alone instead of splitting the
        // two.
        Game().isAimCorrecting = false;
        Shoot(kSplitAim, 70);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(WaitFor(GameEvent::Start));
    }
    RecordingEvents events;
    test::RecordingPredictions predictions;
};

TEST_F(PocketEventManagerTest, InNormalPlayNothingRunsAndNoPocketIsBlocked) {
    ASSERT_TRUE(StartStage(StageType::Normal, 9611));
    EXPECT_FALSE(Manager().IsActive());
    EXPECT_FALSE(Manager().Controller()) << "a closed manager does not hear the stage load";
    for (int bag = 0; bag < 6; ++bag)
        EXPECT_FALSE(GameEventManager::IsForbidenBag(static_cast<BagType>(bag)));
    RunSeconds(0.5);
    Split();
    EXPECT_EQ(Count(GameEvent::TargetBallIntoBag), 2) << "both pockets take their balls";
    EXPECT_FALSE(Manager().Controller());
}

TEST_F(PocketEventManagerTest, TheEditorsStartPlacesRowZeroAndShowsTurnOne) {
    ASSERT_TRUE(StartStage(StageType::Normal, 9611));
    OpenAsTheEditor();
    EXPECT_EQ(events.calls, (std::vector<std::string>{"Place 11 1"}));
    // The row for turn 1 is already shown during turn 0, one turn ahead of its placing.
    EXPECT_EQ(predictions.calls, (std::vector<std::string>{"Show 10 4"}));

    // A blocked pocket lets the ball through until the next turn start empties the set.
    Manager().Controller()->SetBagFobiden(BagType::Top);
    EXPECT_TRUE(GameEventManager::IsForbidenBag(BagType::Top));
    RunSeconds(0.5);
    Split();
    EXPECT_EQ(Count(GameEvent::TargetBallIntoBag), 1) << "the top pocket ignored its ball";
    // Split returns at the next Start, which has emptied the blocked set by then.
    EXPECT_FALSE(GameEventManager::IsForbidenBag(BagType::Top));
}

TEST_F(PocketEventManagerTest, ARegretPlacesTheLoggedEventAgainAndAClearEmptiesAll) {
    ASSERT_TRUE(StartStage(StageType::Normal, 9611));
    OpenAsTheEditor();
    RunSeconds(0.5);
    Split();
    // Drops what the opening and the split recorded, so the lists below hold the regret's calls
    // alone.
    events.calls.clear();
    predictions.calls.clear();
    Regret();
    EXPECT_EQ(predictions.calls, (std::vector<std::string>{"Return 10 4"}));
    // The table is cleared before the logged event is placed again, so the gold does not stand
    // there twice. The two views record separately, so the order between them is not checked.
    EXPECT_EQ(events.calls, (std::vector<std::string>{"ClearEvents", "Place 11 1"}));

    events.calls.clear();
    predictions.calls.clear();
    Manager().Close();
    EXPECT_EQ(predictions.calls, (std::vector<std::string>{"ClearPrediction"}));
    EXPECT_EQ(events.calls, (std::vector<std::string>{"ClearEvents"}));
    EXPECT_FALSE(Manager().Controller());
}

TEST_F(PocketEventManagerTest, AnOpenManagerLooksTheScheduleUpAtEachStageLoad) {
    Manager().Open();
    Manager().Open();
    // The capture has to exist before StartStage, because the missing schedule is logged during
    // the stage load.
    test::LogCapture log;
    ASSERT_TRUE(StartStage(StageType::Normal, 9611));
    ASSERT_TRUE(Manager().Controller());
    EXPECT_TRUE(log.Contains("袋口配置不存在BagEvent9611"));
    // Without a schedule the controller is still made, and its start pocket reads 0.
    EXPECT_EQ(Manager().Controller()->StartBagType(), 0);
    Manager().Close();
}

}  // namespace
