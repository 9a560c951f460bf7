// Pocket-event schedules read into predictions, and the weighted draw of a random event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ConfigHelper.h"
#include "match/GameEventManager.h"
#include "match/events/BagEventDraw.h"
#include "match/events/BagPredictionCtl.h"
#include "support/LogCapture.h"
#include "support/RecordingPredictions.h"
#include "support/TempAssetRoot.h"

namespace {

using RecordingView = test::RecordingPredictions;

// Feeds small JSON tables to the prediction controller and checks the weights and bands of the
// random draw, with no match running. Schedule wraps bare rows in the root and bagEvent layers
// that ConfigHelper is told to look for. A row for turn N is stored under N - 1, the turn in which
// it is announced, and an item of -1 is settled by the draw function while the table is read. The
// draw tests pass plain facts in, take the weights out and then pick an item by a given number.
std::shared_ptr<ConfigHelper> Schedule(const std::string& rows) {
    return std::make_shared<ConfigHelper>("{\"root\":{\"bagEvent\":[" + rows + "]}}", "root", "bagEvent",
                                          "turn", false);
}

// Counts the calls of RandomTwo. It is shared by the whole file, so a test that checks it sets it
// to 0 first.
int draws = 0;
int RandomTwo() {
    ++draws;
    return 2;
}

TEST(PocketEventSchedule, RowsBecomePredictionsForTheTurnBefore) {
    draws = 0;
    RecordingView view;
    // Strings and numbers read the same; turn 0 or -1 after row 0 is ignored; item -1 is drawn once.
    BagPredictionCtl ctl(1, &view, Schedule(R"({"turn":"0","site":"1","item":"11"},
                                  {"turn":"1","site":"4","item":"10"},
                                  {"turn":0,"site":2,"item":6},
                                  {"turn":"-1","site":"0","item":"6"},
                                  {"turn":3,"site":5,"item":-1})"),
                         RandomTwo);
    // Of the five rows only those for turns 1 and 3 are left: row 0 belongs to the start, and the
    // later rows with turn 0 and -1 are skipped.
    ASSERT_EQ(ctl.Predictions().size(), 2u);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(ctl.GetData(0)->eventID, 10);
    EXPECT_EQ(ctl.GetData(0)->bagSite, 4);
    // The row for turn 3 is stored under 2, and its item of -1 has become the 2 that RandomTwo
    // returned.
    EXPECT_EQ(ctl.GetData(2)->eventID, 2);
    EXPECT_FALSE(ctl.GetData(1));
    ASSERT_TRUE(ctl.Config());

    ctl.DoPrediction(0);
    // Nothing is stored under 1, so this call leaves no entry in the view's list.
    ctl.DoPrediction(1);
    ctl.ReturnPreTurn(2);
    // Going back to a turn without a prediction does reach the view, as -1 -1.
    ctl.ReturnPreTurn(1);
    ctl.ClearPrediction();
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"Show 10 4", "Return 2 5", "Return -1 -1", "ClearPrediction"}));
    EXPECT_TRUE(ctl.Predictions().empty());
    // Showing and returning draw nothing further: the item was fixed when the table was read.
    EXPECT_EQ(draws, 1);
}

TEST(PocketEventSchedule, OnlyRowZeroGivesNoPrediction) {
    BagPredictionCtl ctl(0, nullptr, Schedule(R"({"turn":"0","site":"1","item":"11"})"), RandomTwo);
    EXPECT_TRUE(ctl.Predictions().empty());
    EXPECT_TRUE(ctl.Config());
    // A missing table is accepted too and leaves the predictions empty.
    BagPredictionCtl none(0, nullptr, nullptr, RandomTwo);
    EXPECT_TRUE(none.Predictions().empty());
}

TEST(PocketEventSchedule, AnUnreadableScheduleIsDroppedWhole) {
    const std::vector<std::string> bad = {
        R"({"turn":"0","site":"1","item":"11"},{"turn":"1","site":"x","item":"10"})",
        R"({"turn":"0","site":"one","item":"11"},{"turn":"1","site":"4","item":"10"})",
    };
    // The fault sits in a later row in the first table and in row 0 in the second. Either way the
    // readable row is dropped as well, the table is let go and one error is logged.
    for (const auto& rows : bad) {
        test::LogCapture log;
        BagPredictionCtl ctl(0, nullptr, Schedule(rows), RandomTwo);
        EXPECT_TRUE(ctl.Predictions().empty()) << rows;
        EXPECT_FALSE(ctl.Config()) << rows;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << rows;
    }
    test::LogCapture log;
    // Here the root holds no bagEvent rows at all, and the table is dropped in the same way.
    BagPredictionCtl noRows(
        0, nullptr, std::make_shared<ConfigHelper>(R"({"root":{}})", "root", "bagEvent", "turn", false),
        RandomTwo);
    EXPECT_FALSE(noRows.Config());
}

TEST(PocketEventDraw, WeightsAndBandsOfTheDraw) {
    BagEventDrawFacts first;
    first.stageID = 10;
    first.restBalls = 3;
    auto w = BagEventDraw::Weights(first);
    std::vector<int> weights;
    for (const auto& c : w)
        weights.push_back(c.weight);
    EXPECT_EQ(weights, (std::vector<int>{30, 70, 0, 0, 0}));
    EXPECT_EQ(BagEventDraw::Sum(w), 100);
    // f runs from 0 to sum - 1: 100 is never drawn, so gold (weight 0) never comes up here.
    for (auto [f, id] : std::vector<std::pair<int, int>>{{0, 6}, {29, 6}, {30, 10}, {99, 10}})
        EXPECT_EQ(BagEventDraw::Pick(w, f), id) << f;

    BagEventDrawFacts later;
    later.regretBalls = 7;
    later.lastFaultCount = 2;
    later.hasTurnRecord = true;
    later.stageID = 30;
    later.restBalls = 2;
    later.nearBallAmount = 2;
    w = BagEventDraw::Weights(later);
    weights.clear();
    for (const auto& c : w)
        weights.push_back(c.weight);
    EXPECT_EQ(weights, (std::vector<int>{0, 60, 80, 100, 30}));
    EXPECT_EQ(BagEventDraw::Sum(w), 270);
    // With the weights 0, 60, 80, 100 and 30 the bands end before 0, 60, 140, 240 and 270. Each
    // pair of values is the first and last of a band, and item 6 has no band at all.
    for (auto [f, id] : std::vector<std::pair<int, int>>{
             {0, 10}, {59, 10}, {60, 9}, {139, 9}, {140, 11}, {239, 11}, {240, 14}, {269, 14}})
        EXPECT_EQ(BagEventDraw::Pick(w, f), id) << f;

    // The hammer's other cases, and the middle regret band.
    BagEventDrawFacts edge = later;
    edge.nearBallAmount = 1;
    edge.nearEdgeAmount = 2;
    edge.regretBalls = 5;
    // One near ball is not enough for the 80 above, but two balls near the edge give 60.
    EXPECT_EQ(BagEventDraw::Weights(edge)[2].weight, 60);
    EXPECT_EQ(BagEventDraw::Weights(edge)[0].weight, 15);
    edge.nearEdgeAmount = 1;
    EXPECT_EQ(BagEventDraw::Weights(edge)[2].weight, 0);
    edge.restBalls = 1;
    edge.nearBallAmount = 3;
    // With a single ball left the hammer gets nothing, even with three near balls given.
    EXPECT_EQ(BagEventDraw::Weights(edge)[2].weight, 0);
    edge.hasTurnRecord = true;
    edge.lastFaultCount = 0;
    // A last turn without faults gives the telescope 40, against 60 after two faults.
    EXPECT_EQ(BagEventDraw::Weights(edge)[1].weight, 40);
}

TEST(PocketEventDraw, EveryDrawLandsInABandAndAllZeroGivesGold) {
    BagEventDrawFacts first;
    first.stageID = 10;
    first.restBalls = 3;
    // This uses the real generator, so it repeats the draw and checks only that items without
    // weight never come up.
    for (int i = 0; i < 200; ++i) {
        const int id = BagEventDraw::Draw(first);
        EXPECT_TRUE(id == 6 || id == 10) << id;
    }
    std::array<BagEventWeight, 5> zero{{{6, 0}, {10, 0}, {9, 0}, {11, 0}, {14, 0}}};
    // When no band has any width, the pick falls back to item 11.
    EXPECT_EQ(BagEventDraw::Pick(zero, 0), 11);
}

}  // namespace

namespace {

// The two files name different pockets, 1 shipped and 5 saved, so the site that is read tells
// which file was used.
TEST(PocketEventSchedule, TheShippedScheduleWinsOverTheSavedOne) {
    test::TempAssetRoot assets;
    const std::string shipped = R"({"root":{"bagEvent":[{"turn":"0","site":"1","item":"11"}]}})";
    const std::string saved = R"({"root":{"bagEvent":[{"turn":"0","site":"5","item":"14"}]}})";
    assets.PutAsset("Json/BagEvent/BagEvent7.json", shipped);
    assets.PutSaved("BagEvent7.json", saved);
    assets.PutSaved("BagEvent8.json", saved);
    auto both = GameEventManager::GetSiteConfig(7);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->GetIntValue(0, "site"), 1);
    auto onlySaved = GameEventManager::GetSiteConfig(8);
    ASSERT_TRUE(onlySaved);
    EXPECT_EQ(onlySaved->GetIntValue(0, "site"), 5);
    test::LogCapture log;
    // Neither place has a table for stage 9: the result is null, and the log names the missing
    // table.
    EXPECT_FALSE(GameEventManager::GetSiteConfig(9));
    EXPECT_TRUE(log.Contains("袋口配置不存在BagEvent9"));
}

}  // namespace
