// The gameplay listener: match and collection events become analytics events; the interstitial
// cadence between stages asks the secondary network, which never has one.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/EventMgr.h"
#include "engine/core/GameObject.h"
#include "engine/sdk/Analytics.h"
#include "map/config/LocalData_Map.h"
#include "match/GameCtl.h"
#include "services/AnalyticsSDK.h"
#include "services/InterAdListener.h"
#include "services/SecondAdsMgr.h"
#include "services/ShopItemInfo.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

using engine::GameObject;
using engine::Json;

// Raises game events through EventMgr and reads what the listener passed on to analytics. The
// wrapper object is kept as a member so that a test can destroy it and see the listener cope
// without it.
class InterAdListenerTest : public test::GameTest {
  protected:
    InterAdListenerTest() {
        analytics = GameObject::Create("AnalyticsSDK");
        analytics->AddComponent<AnalyticsSDK>();
        listener = GameObject::Create("InterAdListener")->AddComponent<InterAdListener>();
        Frame();
        // Comes after the frame so that records made by the wrapper's start do not show up in
        // Sent.
        engine::Analytics::ClearRecords();
    }

    // A match of that stage, started from that node.
    void Play(StageType type, int stageID, const std::string& nodeID) {
        // One GameCtl serves the whole test; a later call only swaps its stage and node.
        if (!game) game = GameObject::Create("Game")->AddComponent<GameCtl>();
        game->Stage = std::make_shared<Stage>();
        game->Stage->Type = type;
        game->Stage->StageID = stageID;
        game->_nodeID = nodeID;
    }

    // Every custom event so far as "id label" or "id {values}".
    static std::vector<std::string> Sent() {
        // An event carries either a label or a set of values, and the line shows which: "SetCue 7"
        // was a label, while Win {"Normal":"12"} was a value map.
        std::vector<std::string> sent;
        for (const Json& record : engine::Analytics::Records()) {
            if (record.value("call", "") != "OnEvent") continue;
            std::string line = record.value("id", "");
            if (record.contains("label")) line += " " + record.value("label", "");
            if (record.contains("values")) line += " " + record["values"].dump();
            sent.push_back(line);
        }
        return sent;
    }

    test::TempDataFolder folder;
    engine::Ref<GameObject> analytics;
    engine::Ref<InterAdListener> listener;
    engine::Ref<GameCtl> game;
};

TEST_F(InterAdListenerTest, MatchAndCollectionEventsBecomeAnalyticsEvents) {
    Play(StageType::Normal, 30, "12");
    ShopItemInfo bought;
    // The leading zero is there on purpose: the event reports this id as 407.
    bought.shopItemUID = "0407";
    // The order matters, since Sent is compared as a sequence. An empty any stands for an event
    // raised without an argument.
    const std::vector<std::pair<GameEvent, std::any>> raised = {
        {GameEvent::StageLoadComplete, {}},
        {GameEvent::StageWin, {}},
        {GameEvent::Reset, {}},
        {GameEvent::MainBallIntoBag, {}},
        {GameEvent::AddCup, {}},
        {GameEvent::RelayBall, {}},
        {GameEvent::BarbBall, {}},
        {GameEvent::TurnOverBall, {}},
        {GameEvent::HollowBall, {}},
        {GameEvent::RegretBall, {}},
        {GameEvent::Telescope, {}},
        {GameEvent::PO_UseFreeBall, false},
        {GameEvent::HitBallAnError, {}},
        {GameEvent::PO_SetCue, 7},
        {GameEvent::PO_SetTable, 3},
        {GameEvent::BoughtShopItem, bought},
    };
    for (const auto& [event, argument] : raised)
        EventMgr::Tigger(event, argument);
    // Load, win and reset report the node id, 12, under the stage type. The ball events join type
    // and stage id into the label Normal30, and the two aids, regret ball and telescope, send the
    // stage id as a value. UseFreeBall is sent although its argument is false.
    EXPECT_EQ(Sent(), (std::vector<std::string>{
                          R"(LoadStage {"Normal":"12"})",
                          R"(Win {"Normal":"12"})",
                          R"(ResetStage {"Normal":"12"})",
                          "MainBallIntoBag Normal30",
                          "GetCup Normal30",
                          "RelayBall Normal30",
                          "BarbBall Normal30",
                          "TurnOverBall Normal30",
                          "HollowBall Normal30",
                          R"(ActiveUseRegretBall {"Normal":"30"})",
                          R"(ActiveUseTelescope {"Normal":"30"})",
                          "UseFreeBall Normal30",
                          "NoBallIntoBag Normal30",
                          "SetCue 7",
                          "SetTable 3",
                          R"(BuyShopItem {"buyShopItem":"407"})",
                      }));
}

TEST_F(InterAdListenerTest, ANodeIdThatIsNoNumberGivesTheStageIdAndAResetNamesItsStage) {
    // "boss" cannot be read as a number, so the win reports stage id 30 in its place.
    Play(StageType::NormalThreeStar, 30, "boss");
    EventMgr::Tigger(GameEvent::StageWin);
    // A stage passed with Reset wins over the one in play: Hero 5 is reported while
    // NormalThreeStar 30 is still set on the game.
    auto reset = std::make_shared<Stage>();
    reset->Type = StageType::Hero;
    reset->StageID = 5;
    EventMgr::Tigger(GameEvent::Reset, reset);
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{R"(Win {"NormalThreeStar":"30"})", R"(ResetStage {"Hero":"5"})"}));
}

TEST_F(InterAdListenerTest, OutsideAMatchOrWithoutTheWrapperNothingIsSent) {
    // No GameCtl exists yet, so events that need a stage are dropped. SetCue needs just its
    // argument and still goes out.
    EventMgr::Tigger(GameEvent::StageWin);
    EventMgr::Tigger(GameEvent::MainBallIntoBag);
    EventMgr::Tigger(GameEvent::RegretBall);
    EventMgr::Tigger(GameEvent::PO_SetCue, 7);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"SetCue 7"}));

    engine::Analytics::ClearRecords();
    // With a match in place, the missing wrapper is the one reason left for nothing being sent.
    Play(StageType::Normal, 30, "12");
    engine::Destroy(analytics.Get());
    // Lets the destruction take effect before the next events are raised.
    Frame();
    EventMgr::Tigger(GameEvent::StageWin);
    EventMgr::Tigger(GameEvent::PO_SetTable, 3);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(InterAdListenerTest, ItsHandlersGoWithIt) {
    // Shows that the handler was there, which gives the zero counts below their meaning.
    EXPECT_EQ(EventMgr::HandlerCount(GameEvent::StageWin), 1u);
    engine::Destroy(listener->gameObject());
    Frame();
    for (GameEvent event : {GameEvent::StageLoadComplete, GameEvent::StageWin, GameEvent::Reset,
                            GameEvent::PO_SetCue, GameEvent::BoughtShopItem})
        EXPECT_EQ(EventMgr::HandlerCount(event), 0u);
    // Sets up a match first, so the silence comes from the removed handler and not from a missing
    // stage.
    Play(StageType::Normal, 30, "12");
    EventMgr::Tigger(GameEvent::StageWin);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(InterAdListenerTest, TheCadenceAsksTheSecondaryNetworkOnTheThirdStageOfACityAndEveryFourthPress) {
    // The city lookup in OnNextStage reads this map data, so it is loaded before the first call.
    LocalData_Map::Instance().Init();
    GameObject::Create("Ads")->AddComponent<SecondAdsMgr>();
    // The secondary network logs this when asked for an ad it does not have, so the text stands as
    // proof that it was asked.
    const std::string asked = "has no interstitial ready";
    struct Case {
        int stage;
        const char* line;
        bool asks;
    };
    // Stage 75 is the third of city 102 (73 to 82).
    for (const Case& c : {Case{75, "播放插页", true}, Case{76, "没有找到第三关对应关卡", false}}) {
        SCOPED_TRACE(c.stage);
        // A new capture for each case keeps an earlier case's line from satisfying this one.
        test::LogCapture log;
        listener->OnNextStage(c.stage);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(log.Contains(asked), c.asks);
    }

    std::vector<int> asks;
    for (int press = 1; press <= 12; ++press) {
        test::LogCapture log;
        // Odd presses use stage 81 and even ones 199. Both count towards the same interval, so the
        // network is asked at presses 4, 8 and 12.
        listener->OnNextStage(press % 2 ? 81 : 199);
        if (log.Contains(asked)) asks.push_back(press);
    }
    EXPECT_EQ(asks, (std::vector<int>{4, 8, 12}));
    test::LogCapture log;
    listener->OnNextStage(200);
    listener->OnNextStage(25);
    // Still the twelve presses of the loop: stages 75 and 76 before it, and 200 and 25 after it,
    // left the counter alone.
    EXPECT_EQ(listener->interval, 12);
    EXPECT_FALSE(log.Contains(asked));

    // The button asks for the stage in play.
    Play(StageType::Normal, 75, "75");
    test::LogCapture buttonLog;
    // Without an argument the stage comes from GameCtl, here 75, which takes the third-stage path
    // again.
    listener->OnNextStage();
    EXPECT_TRUE(buttonLog.Contains("播放插页"));
}

}  // namespace
