// The store's wallet and in-match aid operations over the game's wallet scripts: limits, the Full /
// NotFull announcements, the events with their arguments, which operations save, and the gold rule
// of replayed reward stages and AI stages won with three stars.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "StoreFixture.h"
#include "data/config/GameItemConfig.h"
#include "data/config/LocalData_User.h"
#include "engine/core/GameObject.h"
#include "match/GameCtl.h"
#include "script/Knapsack.h"

namespace {

// Each test starts from a freshly loaded player, because LoadFresh runs in the constructor. The
// expected numbers rest on that start: 20 Phy, 5 HP, 2 of item 1100 in the bag and no FreeBall.
// Changing those starting values moves the results below, for instance AddPhy(15) ending at 35.
class StoreWalletTest : public test::StoreTest {
  protected:
    StoreWalletTest() { LoadFresh(); }

    // Asks LuaTools for the count instead of PlayerData, so a check through it shows that an
    // operation reached the bag itself.
    static int Bag(int itemID) { return LuaTools::Instance().GetItemNumFromBag(itemID); }
};

// An announcement carries the amount asked for, not the amount that fitted: from 98,
// AddTelescope(3) stops at 99 and still reports 3. Full or NotFull comes before the save, and the
// operation's own event after it. An Add operation with amount 0 neither saves nor announces, and
// the gold and diamond rows expect no save at all.
TEST_F(StoreWalletTest, OperationsApplyTheirLimitsSaveAndAnnounceTheAmountAsked) {
    // A row holds a name, an optional preparation, the operation, the expected log and an optional
    // check; nullptr leaves a step out. Item 1100 stops at 99 plus Lv_RegretBall, so 97 + 5 gives
    // 99 at level 0 and 100 at level 1. FreeBall stops at 1 plus Lv_FreeBall, and AddHP stops at
    // Default_HP, so 2 + 3 gives 3 when that is 3. SetHP and upward AddPhy have no cap.
    // UseFreeBall(true) announces the use without taking a ball, so there is nothing to save.
    const std::vector<Case> cases = {
        {"AddGold",
         nullptr,
         [] { UserDataMgr::AddGold(100); },
         {"PO_AddGold long 100"},
         [](PlayerData& p) { EXPECT_EQ(p.Gold(), 100); }},
        {"AddGold 0", nullptr, [] { UserDataMgr::AddGold(0); }, {}, nullptr},
        {"AddDiamonds",
         nullptr,
         [] { UserDataMgr::AddDiamonds(30); },
         {"PO_AddDiamonds long 30"},
         [](PlayerData& p) { EXPECT_EQ(p.Diamonds(), 30); }},
        {"AddDiamonds 0", nullptr, [] { UserDataMgr::AddDiamonds(0); }, {}, nullptr},
        {"AddPhy spends",
         nullptr,
         [] { UserDataMgr::AddPhy(-3); },
         {"save", "PO_AddPhy int -3"},
         [](PlayerData& p) { EXPECT_EQ(p.Phy(), 17); }},
        {"AddPhy has no upper bound",
         nullptr,
         [] { UserDataMgr::AddPhy(15); },
         {"save", "PO_AddPhy int 15"},
         [](PlayerData& p) { EXPECT_EQ(p.Phy(), 35); }},
        {"AddPhy floors at 0",
         nullptr,
         [] { UserDataMgr::AddPhy(-50); },
         {"save", "PO_AddPhy int -50"},
         [](PlayerData& p) { EXPECT_EQ(p.Phy(), 0); }},
        {"AddPhy 0", nullptr, [] { UserDataMgr::AddPhy(0); }, {}, nullptr},
        {"AddRegretBall over the limit",
         [](PlayerData&) { SetBag(1100, 97); },
         [] { UserDataMgr::AddRegretBall(5); },
         {"PO_AddRegretBallFull", "save", "PO_AddRegretBall int 5"},
         [](PlayerData&) { EXPECT_EQ(Bag(1100), 99); }},
        {"AddRegretBall with a raised level",
         [](PlayerData& p) { SetBag(1100, 97), p.Lv_RegretBall = 1; },
         [] { UserDataMgr::AddRegretBall(5); },
         {"PO_AddRegretBallFull", "save", "PO_AddRegretBall int 5"},
         [](PlayerData&) { EXPECT_EQ(Bag(1100), 100); }},
        {"AddRegretBall to the limit",
         [](PlayerData&) { SetBag(1100, 98); },
         [] { UserDataMgr::AddRegretBall(1); },
         {"PO_AddRegretBallNotFull", "save", "PO_AddRegretBall int 1"},
         [](PlayerData&) { EXPECT_EQ(Bag(1100), 99); }},
        {"AddRegretBall spends",
         nullptr,
         [] { UserDataMgr::AddRegretBall(-1); },
         {"save", "PO_AddRegretBall int -1"},
         [](PlayerData& p) { EXPECT_EQ(p.RegretBall(), 1); }},
        {"AddRegretBall 0", nullptr, [] { UserDataMgr::AddRegretBall(0); }, {}, nullptr},
        {"AddTelescope to 99",
         [](PlayerData&) { SetBag(1000, 98); },
         [] { UserDataMgr::AddTelescope(3); },
         {"save", "PO_AddTelescope int 3"},
         [](PlayerData& p) { EXPECT_EQ(p.Telescope(), 99); }},
        {"AddTelescope to 0",
         nullptr,
         [] { UserDataMgr::AddTelescope(-5); },
         {"save", "PO_AddTelescope int -5"},
         [](PlayerData& p) { EXPECT_EQ(p.Telescope(), 0); }},
        {"AddMainBallTelescope to 5",
         nullptr,
         [] { UserDataMgr::AddMainBallTelescope(7); },
         {"save", "PO_AddMainBallTelescope int 7"},
         [](PlayerData& p) { EXPECT_EQ(p.MainBallTelescope, 5); }},
        {"AddMainBallTelescope floors at 0",
         [](PlayerData& p) { p.MainBallTelescope = 1; },
         [] { UserDataMgr::AddMainBallTelescope(-3); },
         {"save", "PO_AddMainBallTelescope int -3"},
         [](PlayerData& p) { EXPECT_EQ(p.MainBallTelescope, 0); }},
        {"AddFreeBall over the limit",
         nullptr,
         [] { UserDataMgr::AddFreeBall(2); },
         {"PO_AddFreeBallFull", "save", "PO_AddFreeBall int 2"},
         [](PlayerData& p) { EXPECT_EQ(p.FreeBall, 1); }},
        {"AddFreeBall within a raised limit",
         [](PlayerData& p) { p.Lv_FreeBall = 1; },
         [] { UserDataMgr::AddFreeBall(2); },
         {"PO_AddFreeBallNotFull", "save", "PO_AddFreeBall int 2"},
         [](PlayerData& p) { EXPECT_EQ(p.FreeBall, 2); }},
        {"AddFreeBall spends",
         [](PlayerData& p) { p.FreeBall = 1; },
         [] { UserDataMgr::AddFreeBall(-1); },
         {"save", "PO_AddFreeBall int -1"},
         [](PlayerData& p) { EXPECT_EQ(p.FreeBall, 0); }},
        {"UseFreeBall with none held", nullptr, [] { UserDataMgr::UseFreeBall(false); }, {}, nullptr},
        {"UseFreeBall takes one",
         [](PlayerData& p) { p.FreeBall = 1; },
         [] { UserDataMgr::UseFreeBall(false); },
         {"save", "PO_UseFreeBall"},
         [](PlayerData& p) { EXPECT_EQ(p.FreeBall, 0); }},
        {"UseFreeBall granted by the rules",
         nullptr,
         [] { UserDataMgr::UseFreeBall(true); },
         {"PO_UseFreeBall"},
         [](PlayerData& p) { EXPECT_EQ(p.FreeBall, 0); }},
        {"AddHP to the full lives",
         [](PlayerData& p) { p.HP = 4; },
         [] { UserDataMgr::AddHP(3); },
         {"save", "PO_AddHP int 3"},
         [](PlayerData& p) { EXPECT_EQ(p.HP, 5); }},
        {"AddHP to the stage's lives",
         [](PlayerData& p) { p.HP = 2, LocalData_User::Default_HP = 3; },
         [] { UserDataMgr::AddHP(3); },
         {"save", "PO_AddHP int 3"},
         [](PlayerData& p) { EXPECT_EQ(p.HP, 3); }},
        {"AddHP to 0",
         [](PlayerData& p) { p.HP = 2; },
         [] { UserDataMgr::AddHP(-10); },
         {"save", "PO_AddHP int -10"},
         [](PlayerData& p) { EXPECT_EQ(p.HP, 0); }},
        {"AddHP 0", nullptr, [] { UserDataMgr::AddHP(0); }, {}, nullptr},
        {"SetHP has no limit",
         nullptr,
         [] { UserDataMgr::SetHP(9); },
         {"save", "PO_SetHP int 9"},
         [](PlayerData& p) { EXPECT_EQ(p.HP, 9); }},
        {"AddBossTicket",
         nullptr,
         [] { UserDataMgr::AddBossTicket(4); },
         {"save", "PO_AddBossTicket long 4"},
         [](PlayerData& p) { EXPECT_EQ(p.BossTicket, 4); }},
        {"SetLastReplyPhyTime",
         nullptr,
         [] { UserDataMgr::SetLastReplyPhyTime(engine::Clock::Now()); },
         {"save"},
         [](PlayerData& p) { EXPECT_EQ(p.LastReplyPhyTime, engine::Clock::Now()); }},
        {"UpLv_Telescope",
         [](PlayerData& p) { p.Lv_Telescope = 2; },
         [] { UserDataMgr::UpLv_Telescope(); },
         {"save", "PO_UpLv_Telescope int 3"},
         nullptr},
        {"UpLv_MainBallTelescope",
         nullptr,
         [] { UserDataMgr::UpLv_MainBallTelescope(); },
         {"save", "PO_UpLv_MainBallTelescope int 1"},
         nullptr},
        {"UpLv_HP",
         nullptr,
         [] { UserDataMgr::UpLv_HP(); },
         {"save", "PO_UpLv_HP int 1"},
         [](PlayerData& p) { EXPECT_EQ(p.Lv_Hp, 1); }},
        {"UpLv_RegretBall raises the limit",
         nullptr,
         [] { UserDataMgr::UpLv_RegretBall(); },
         {"save", "PO_UpLv_RegretBall int 1"},
         [](PlayerData&) { EXPECT_EQ(LocalData_User::Limit_RegretBall(), 100); }},
        {"UpLv_FreeBall raises the limit",
         nullptr,
         [] { UserDataMgr::UpLv_FreeBall(); },
         {"save", "PO_UpLv_FreeBall int 1"},
         [](PlayerData&) { EXPECT_EQ(LocalData_User::Limit_FreeBall(), 2); }},
    };
    // Rows must not depend on one another: AddPhy(-3) expects 17 and the next row's AddPhy(15)
    // expects 35, both counted from 20. A new row sets up its own starting point.
    RunCases(cases);
}

// A handler can read the new state straight away, since the change is applied before Full is
// raised and the save is written before PO_AddHP is raised. Moving an event ahead of either step
// would give handlers old values.
TEST_F(StoreWalletTest, HandlersSeeTheChangedAndSavedValues) {
    // 97 + 5 passes the limit of 99, which makes the Full event fire; its handler must already see
    // 99, not 97 or 102.
    SetBag(1100, 97);
    std::string savedAtEvent;
    int bagAtFull = -1;
    EventMgr::Add(GameEvent::PO_AddRegretBallFull, engine::HandlerKey{this, "full"},
                  [&](const std::any&) { bagAtFull = Bag(1100); });
    EventMgr::Add(GameEvent::PO_AddHP, engine::HandlerKey{this, "hp"},
                  [&](const std::any&) { savedAtEvent = SavedPlayer(); });
    UserDataMgr::AddRegretBall(5);
    UserDataMgr::AddHP(-2);
    EXPECT_EQ(bagAtFull, 99);
    EXPECT_EQ(engine::Json::parse(savedAtEvent)["HP"], 3);
}

// Puts a match beside the fresh player, because the gold rule looks at the stage and node held by
// GameCtl. The base constructor has already loaded the player here.
class GoldRuleTest : public StoreWalletTest {
  protected:
    GoldRuleTest() {
        ctl = engine::GameObject::Create("Game")->AddComponent<GameCtl>();
        // The dividing line for reward stages: node "3" counts as already played, while "7" and
        // "9" do not.
        Player().NormalStageProgress = 7;
    }
    // Gives the match a new stage with just the type and id the rule needs. The node is text, and
    // an empty one is not treated as a replay.
    void Hold(StageType type, int stageID, std::string nodeID) {
        auto stage = std::make_shared<Stage>();
        stage->Type = type;
        stage->StageID = stageID;
        ctl->Stage = stage;
        ctl->_nodeID = std::move(nodeID);
    }
    // Belongs to its game object, so neither it nor Hold may be used once that object is
    // destroyed.
    GameCtl* ctl = nullptr;
};

TEST_F(GoldRuleTest, GoldFromPlayIsHeldBackOnlyOnReplayedRewardStagesAndThreeStarAIStages) {
    struct GoldCase {
        const char* name;
        StageType type;
        std::string nodeID;
        int aiStar;
        int64_t amount;
        bool paidOrAd;
        int64_t granted;
    };
    // Gold is held back when the amount is positive, paidOrAd is false, and the stage is either a
    // reward stage with a node below 7 or an AI stage with three stars. So 100 at node "3" gives
    // 0, while -40 there is still charged and 100 with paidOrAd still arrives. The amount is
    // granted whole or not at all.
    const std::vector<GoldCase> cases = {
        {"reward stage below the progress", StageType::RewardStage, "3", 0, 100, false, 0},
        {"reward stage at the progress", StageType::RewardStage, "7", 0, 100, false, 100},
        {"reward stage above the progress", StageType::RewardStage, "9", 0, 100, false, 100},
        {"reward stage without a node", StageType::RewardStage, "", 0, 100, false, 100},
        {"spending on a replayed reward stage", StageType::RewardStage, "3", 0, -40, false, -40},
        {"gold bought on a replayed reward stage", StageType::RewardStage, "3", 0, 100, true, 100},
        {"AI stage with three stars", StageType::AI, "3", 3, 100, false, 0},
        {"AI stage bought gold", StageType::AI, "3", 3, 100, true, 100},
        {"AI stage with two stars", StageType::AI, "3", 2, 100, false, 100},
        {"normal stage", StageType::NormalThreeStar, "3", 3, 100, false, 100},
    };
    for (const GoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings the balance back to exactly 1000 without passing through the rule under test:
        // after a row that granted 100 this adds -100, after the spending row 40.
        Knapsack::Instance().AddGold(1000 - Knapsack::Instance().GetGold());
        Player().AIStarDict.clear();
        if (c.aiStar) Player().AIStarDict[903] = c.aiStar;
        Hold(c.type, 903, c.nodeID);
        events.clear();
        UserDataMgr::AddGold(c.amount, c.paidOrAd);
        EXPECT_EQ(Player().Gold(), 1000 + c.granted);
        // Gold that is held back is not announced either.
        EXPECT_EQ(events, c.granted ? std::vector<std::string>{"PO_AddGold long " + std::to_string(c.amount)}
                                    : std::vector<std::string>{});
    }

    // Outside a match the rule holds nothing back.
    Knapsack::Instance().AddGold(1000 - Knapsack::Instance().GetGold());
    // Node "3" of a reward stage would hold the 5 back, so it is the missing stage that lets it
    // through.
    Hold(StageType::RewardStage, 903, "3");
    ctl->Stage.reset();
    UserDataMgr::AddGold(5);
    // Sets the stage again first, so that this time the missing GameCtl is what lets the gold
    // through.
    Hold(StageType::RewardStage, 903, "3");
    engine::DestroyImmediate(ctl->gameObject());
    UserDataMgr::AddGold(5);
    EXPECT_EQ(Player().Gold(), 1010);
}

}  // namespace
