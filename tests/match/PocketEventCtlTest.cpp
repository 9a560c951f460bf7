// The pocket-event controller of a stage: the first turn's event, predictions per turn, blocked
// pockets and the log a regret places again from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ConfigHelper.h"
#include "match/events/BagEvent.h"
#include "match/events/BagEventCtl.h"
#include "support/LogCapture.h"

namespace {

// Plain fields that a test changes between calls; the controller sees the change on its next call.
// Stage 5 is the default because stage 0 switches predictions off.
struct FakeMatch : IBagEventMatchState {
    int round = 0, bouts = 0, stage = 5, start = 2;
    int Round() const override { return round; }
    int BoutCount() const override { return bouts; }
    int StageID() const override { return stage; }
    int StartBagReward() const override { return start; }
};

// Both listener interfaces write to one list, so a test can check the order between placing events
// and showing predictions, and not just the calls of each.
struct Views : IBagEventListener, IPredictionListener {
    std::vector<std::string> calls;
    std::vector<std::shared_ptr<BagEvent>> placed;
    void CreateBagEventComponent(const std::shared_ptr<BagEvent>& record) override {
        placed.push_back(record);
        calls.push_back("Place " + std::to_string(record->ID) + " " + std::to_string(int(record->BagType)));
    }
    // There is no component behind the fake view, so the caller gets null and only the call is
    // recorded.
    EventBase* ExcuteAnEvent(const std::shared_ptr<BagEvent>& record, const engine::Vector3&) override {
        calls.push_back("Excute " + std::to_string(record->ID));
        return nullptr;
    }
    void ClearEvents() override {
        placed.clear();
        calls.push_back("ClearEvents");
    }
    void ShowPrediction(int id, int site) override {
        calls.push_back("Show " + std::to_string(id) + " " + std::to_string(site));
    }
    void ReturnToPreTurn(int id, int site) override {
        calls.push_back("Return " + std::to_string(id) + " " + std::to_string(site));
    }
    void ClearPrediction() override { calls.push_back("ClearPrediction"); }
};

class PocketEventCtlTest : public ::testing::Test {
  protected:
    // The rows become the JSON list root.bagEvent, keyed by turn. The drawing function returns 6
    // each time, so a row with item -1 has a predictable outcome.
    void Make(const std::string& rows) {
        auto cfg = std::make_shared<ConfigHelper>("{\"root\":{\"bagEvent\":[" + rows + "]}}", "root",
                                                  "bagEvent", "turn", false);
        ctl = std::make_unique<BagEventCtl>(
            std::make_unique<BagPredictionCtl>(match.start, &views, cfg, [] { return 6; }), &views, match);
        ctl->OnStageLoadCompleted();
    }
    // Turn 0 puts event 11 on pocket 1, turn 1 puts event 10 on pocket 4, and turn 2 draws an
    // event for pocket 0.
    static constexpr const char* kFixture = R"({"turn":"0","site":"1","item":"11"},
                                              {"turn":"1","site":"4","item":"10"},
                                              {"turn":"2","site":"0","item":"-1"})";
    FakeMatch match;
    Views views;
    // Declared last so that it is destroyed first, while the match and the views it points to
    // still exist.
    std::unique_ptr<BagEventCtl> ctl;
};

TEST_F(PocketEventCtlTest, FirstTurnPlacesRowZeroAndShowsTheTurnOnePrediction) {
    Make(kFixture);
    EXPECT_EQ(ctl->StartBagType(), 2);
    ctl->OnPowerStart();
    // In round 0 the prediction comes from the row of turn 1 and is shown before the row of turn 0
    // is placed.
    EXPECT_EQ(views.calls, (std::vector<std::string>{"Show 10 4", "Place 11 1"}));
    ASSERT_EQ(views.placed.size(), 1u);
    EXPECT_TRUE(views.placed[0]->triggers[0]->Enable);
    // An entry holds event, pocket and round, here event 11 on pocket 1 in round 0.
    EXPECT_EQ(ctl->EventLog(), (std::vector<BagEventCtl::EventData>{{11, 1, 0}}));

    // The next turn: the turn-1 event is placed by the prediction view, the turn-2 prediction shows.
    views.calls.clear();
    match.round = 1;
    match.bouts = 1;
    ctl->CreateBagEvent(10, 4, true);
    ctl->OnPowerStart();
    // Row 2 has item -1, so the prediction carries the drawn 6. Row 0 is not placed a second time,
    // since the round is no longer 0.
    EXPECT_EQ(views.calls, (std::vector<std::string>{"Place 10 4", "Show 6 0"}));
    // The next site is read from the row after the current round: round 1 gives row 2 and pocket
    // 0, and round 0 gives row 1 and pocket 4.
    EXPECT_EQ(ctl->GetNextSite(), 0);
    match.round = 0;
    EXPECT_EQ(ctl->GetNextSite(), 4);
}

TEST_F(PocketEventCtlTest, NoPredictionsInStageZeroAndNoFirstEventWithoutRowZero) {
    match.stage = 0;
    Make(kFixture);
    ctl->OnPowerStart();
    // Stage 0 suppresses only the prediction; the first turn's event is still placed.
    EXPECT_EQ(views.calls, (std::vector<std::string>{"Place 11 1"}));

    views.calls.clear();
    match.stage = 5;
    // A row for turn -1 matches no turn, so nothing is placed in round 0, while the prediction for
    // turn 1 does not depend on it.
    Make(R"({"turn":"-1","site":"1","item":"11"},{"turn":"1","site":"4","item":"10"})");
    ctl->OnPowerStart();
    EXPECT_EQ(views.calls, (std::vector<std::string>{"Show 10 4"}));
}

TEST_F(PocketEventCtlTest, ARandomFirstEventIsDrawnWhenPlaced) {
    Make(R"({"turn":"0","site":"3","item":"-1"})");
    ctl->OnPowerStart();
    EXPECT_EQ(views.calls, (std::vector<std::string>{"Place 6 3"}));
}

TEST_F(PocketEventCtlTest, BlockedPocketsLastUntilTheNextTurnStart) {
    Make(kFixture);
    ctl->SetBagFobiden(BagType::Bottom);
    // Blocking the same pocket twice must leave one entry.
    ctl->SetBagFobiden(BagType::Bottom);
    EXPECT_EQ(ctl->FobidenBagsType().size(), 1u);
    EXPECT_TRUE(ctl->IsForbidenBag(BagType::Bottom));
    EXPECT_FALSE(ctl->IsForbidenBag(BagType::Top));
    ctl->OnPowerStart();
    EXPECT_FALSE(ctl->IsForbidenBag(BagType::Bottom));
}

TEST_F(PocketEventCtlTest, ARegretPlacesTheFirstLoggedEventAgain) {
    Make(kFixture);
    ctl->OnPowerStart();
    match.round = 1;
    ctl->CreateBagEvent(10, 4, true);
    ctl->CreateBagEvent(14, 5, true);
    views.calls.clear();

    // Before the regret the log holds 11 in round 0, then 10 and 14 in round 1. Going back to
    // round 1 drops both of its entries and places only the first again, which logs it anew. The
    // clear has to come before the placing, or it would remove the event just put back.
    ctl->ReturnToPreTurn(1);
    EXPECT_EQ(views.calls, (std::vector<std::string>{"Return 6 0", "ClearEvents", "Place 10 4"}));
    EXPECT_EQ(ctl->EventLog(), (std::vector<BagEventCtl::EventData>{{11, 1, 0}, {10, 4, 1}}));

    test::LogCapture log;
    views.calls.clear();
    // Round 7 has no log entry and round 8 no row, so the prediction gets -1 for both values. The
    // events on the table are cleared all the same.
    ctl->ReturnToPreTurn(7);
    EXPECT_EQ(views.calls, (std::vector<std::string>{"Return -1 -1", "ClearEvents"}));
    EXPECT_TRUE(log.Contains("datalog没有数据 回合7"));
}

TEST_F(PocketEventCtlTest, AStageClearEmptiesEverything) {
    Make(kFixture);
    ctl->OnPowerStart();
    views.calls.clear();
    ctl->OnClearStage();
    EXPECT_EQ(views.calls, (std::vector<std::string>{"ClearPrediction", "ClearEvents"}));
    EXPECT_TRUE(ctl->EventLog().empty());
    EXPECT_TRUE(ctl->Predictions().Predictions().empty());
}

TEST_F(PocketEventCtlTest, AnEventOnNoPocketIsNeitherPlacedNorLogged) {
    Make(kFixture);
    test::LogCapture log;
    // Event 11 is valid, as the fixture shows, so the refusal comes from the pocket number 9.
    EXPECT_FALSE(ctl->CreateBagEvent(11, 9, true));
    EXPECT_TRUE(views.calls.empty());
    EXPECT_TRUE(ctl->EventLog().empty());
}

}  // namespace
