// The shop's offers: the shipped table, what each currency charges and grants, refusals that change
// nothing, equipment ownership and equipping, rooms, and the saved model.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ShopFixture.h"
#include "data/config/LocalData_CueInfo.h"
#include "map/model/GameDataModel.h"
#include "shop/model/BuyableEquipNode.h"
#include "shop/model/ShopFactory.h"
#include "shop/model/ShopModel.h"
#include "support/LogCapture.h"

namespace {

using namespace shoptest;
using Velmora::GameModule::StandardNode;

// Each test presses offers through ShopModel::Execute and then reads the effect in several
// independent places: balances and owned equipment in UserDataMgr, items through Bag, messages
// through Toasts, purchases in bought, and the PO_ events recorded here. Checking them together
// shows both that a purchase did everything and that a refusal did nothing. Execute is the entry
// for buying and for equipping alike; which one happens depends on whether the offer is already
// owned. Ownership lives in the player data, so a test builds a second model when it wants offers
// that reflect an earlier purchase.
class ShopModelTest : public ShopTest {
  protected:
    ShopModelTest() {
        events.clear();
        // One handler per event, told apart by the event's name in its key. The entries land in
        // firing order, so comparing the whole vector also checks the order. A payload that is not
        // an int makes any_cast throw.
        for (GameEvent e : {GameEvent::PO_SetTable, GameEvent::PO_UnloadTable, GameEvent::PO_AddTable,
                            GameEvent::PO_BuyTable, GameEvent::PO_AddField, GameEvent::PO_SetField})
            EventMgr::Add(e, HandlerKey{this, std::string(GameEventName(e))}, [this, e](const std::any& o) {
                events.push_back(std::string(GameEventName(e)) + " " + std::to_string(std::any_cast<int>(o)));
            });
    }

    // The two null arguments leave the model without the collaborators a live one may have; the
    // last test gets its model from GameDataModel instead.
    static std::shared_ptr<ShopModel> NewModel() {
        return std::make_shared<ShopModel>(ShopFactory::CreateShopList(), nullptr, nullptr);
    }
    // The result is null when the offer is of another kind, and a null from Find stays null
    // through the cast, so one null check in a test covers both.
    template <typename T = BuyableItemNode>
    static std::shared_ptr<T> Offer(const ShopModel& model, const std::string& uid) {
        return std::dynamic_pointer_cast<T>(model.Find(uid));
    }
    // If the file cannot be opened the text is empty, so a search in it finds nothing and the
    // expectation fails instead of the read.
    std::string ShopFile() const {
        std::ifstream in(dataFolder.File("ShopData.json"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> events;
};

TEST_F(ShopModelTest, TheShippedTableSellsEveryCueUnderItsIdPlusFiveAndReadsCleanly) {
    // Capturing starts before the model is built, since the messages of interest are those logged
    // while the table is read.
    test::LogCapture log;
    auto model = NewModel();
    for (const auto& [level, line] : log.lines)
        ADD_FAILURE() << line;
    // Cue 1 is offer 6 and cue 16 is offer 21. The loop also ties the offer to the cue table,
    // where the same number must be found and must be the cue's own selectID.
    for (int cue = 1; cue <= 16; ++cue) {
        auto offer = Offer<BuyableEquipNode>(*model, std::to_string(cue + 5));
        ASSERT_NE(offer, nullptr) << cue;
        EXPECT_EQ(offer->Kind(), BuyableEquipNode::kCue);
        EXPECT_EQ(offer->EquipID(), cue);
        EXPECT_EQ(offer->ItemType, "1");
        ASSERT_NE(LocalData_CueInfo::Instance().GetCue(cue), nullptr) << cue;
        EXPECT_EQ(LocalData_CueInfo::Instance().GetCue(cue)->selectID, cue);
    }
    // Equipment offers pass both casts, to BuyableItemNode and then to BuyableEquipNode, so they
    // get the general checks as well as their own.
    for (const auto& node : model->Nodes()) {
        auto offer = std::dynamic_pointer_cast<BuyableItemNode>(node);
        ASSERT_NE(offer, nullptr);
        EXPECT_TRUE(offer->CostOf().has_value()) << offer->UID;
        EXPECT_GT(offer->Group, 0) << offer->UID;
        // ItemType is text; stoi throws on anything but a leading number, so a malformed type
        // fails here too.
        EXPECT_FALSE(ShopFactory::TemplateOf(std::stoi(offer->ItemType), offer->Args).empty());
        if (auto equipment = std::dynamic_pointer_cast<BuyableEquipNode>(offer)) {
            EXPECT_GE(equipment->Kind(), BuyableEquipNode::kTable) << offer->UID;
            EXPECT_LE(equipment->Kind(), BuyableEquipNode::kField) << offer->UID;
            // Rooms are excused from having an item config; the other kinds must have one for
            // their item id.
            if (equipment->Kind() != BuyableEquipNode::kField) {
                EXPECT_NE(LocalData_Item::Instance().GetGameItemConfig(equipment->GetItemId()), nullptr)
                    << offer->UID;
            }
        }
    }
    // Checked again at the end because the lookups in the loops above may log too.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ShopModelTest, TheFactoryBuildsOffersByTypeAndLeavesTheReservedTypeOut) {
    auto item = ShopFactory::CreateNode("1", 2, "Shop/1100", 2, "1100,5", "1,10");
    // A plain item must pass the first cast and fail the second, which proves it was not built as
    // equipment.
    ASSERT_NE(std::dynamic_pointer_cast<BuyableItemNode>(item), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<BuyableEquipNode>(item), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<BuyableItemNode>(item)->ItemType, "2");
    // The capture covers only the two refused types. Type 3 gives null and logs that it is not
    // implemented; type 7 gives null silently, which is why the total stays at one line.
    test::LogCapture log;
    EXPECT_EQ(ShopFactory::CreateNode("9", 3, "Shop/x", 2, "1,1", "1,1"), nullptr);
    EXPECT_TRUE(log.Contains("未实现"));
    EXPECT_EQ(ShopFactory::CreateNode("9", 7, "Shop/x", 2, "1,1", "1,1"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ShopModelTest, EachCurrencyChargesThenGrantsAndAShortBalanceChangesNothing) {
    auto model = NewModel();
    struct Case {
        std::string uid;  // 1: 5 regret balls for 10 diamonds; 5: 10 energy for 5000 gold
        int64_t gold, diamonds;
        int item;
        int gain;
        std::vector<std::string> tips;
        std::vector<int> adWindows;
    };
    const int energy = Bag(300);
    // The rows come in pairs: exactly the price, then one less. With 10 diamonds offer 1 grants 5
    // of item 1100; with 9 it grants none and asks for ad window 1. With 4999 gold offer 5 shows a
    // message instead, so the two currencies refuse differently.
    const std::vector<Case> cases = {
        {"1", 0, 10, 1100, 5, {}, {}},
        {"1", 0, 9, 1100, 0, {}, {1}},
        {"5", 5000, 0, 300, 10, {}, {}},
        {"5", 4999, 0, 300, 0, {LocalText("lack of resources")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uid + " " + std::to_string(c.gold) + " " + std::to_string(c.diamonds));
        // Give adds to the balance, so it has to be emptied first for the row's amounts to be
        // exact. The logs are cleared for the same reason.
        Empty();
        Give(c.gold, c.diamonds);
        ClearToasts();
        adWindows.clear();
        bought.clear();
        // Measured anew for each row, because what earlier rows bought stays in the bag.
        const int before = Bag(c.item);
        model->Execute(c.uid, {});
        EXPECT_EQ(Bag(c.item) - before, c.gain);
        EXPECT_EQ(Toasts(), c.tips);
        EXPECT_EQ(adWindows, c.adWindows);
        const bool paid = c.gain > 0;
        // Each row funds a single currency, so the sum is enough: 0 after a purchase at the exact
        // price, the untouched amount after a refusal.
        EXPECT_EQ(UserDataMgr::GetGold() + UserDataMgr::GetDiamonds(),
                  paid ? 0.0 : static_cast<double>(c.gold + c.diamonds));
        // An assertion rather than an expectation, since bought[0] is read next.
        ASSERT_EQ(bought.size(), paid ? 1u : 0u);
        if (paid) {
            EXPECT_EQ(bought[0].shopItemUID, c.uid);
            EXPECT_EQ(bought[0].itemID, c.item);
            EXPECT_EQ(bought[0].count, c.gain);
            EXPECT_EQ(bought[0].itemType, "2");
        }
    }
    // Only one of the four rows bought energy, so the total has risen by 10 and not by 20.
    EXPECT_EQ(Bag(300), energy + 10);
    // Four presses give a count of 4 although two were refused, while BuyRegretBall counts the one
    // paid press of offer 1.
    EXPECT_EQ(Count("n_buytools"), 4);
    EXPECT_EQ(Count("BuyRegretBall"), 1);

    // Not for sale (the seven-day cue): nothing, whatever the balance.
    Empty();
    Give(1000000, 100000);
    model->Execute("13", {});
    EXPECT_EQ(UserDataMgr::GetDiamonds(), 100000);
    EXPECT_EQ(UserDataMgr::GetGold(), 1000000);
    // The set still holds the starting cue alone.
    EXPECT_EQ(UserDataMgr::PlayerData()->HaveCueSet, std::vector<int>{1});
}

TEST_F(ShopModelTest, TheDiamondAdOfferPaysFiveTimesADayThenRefusesWithoutAnAd) {
    StartAds();
    auto model = NewModel();
    for (int i = 0; i < 5; ++i) {
        Seconds(2);
        model->Execute("4", {});
        ASSERT_TRUE(AdsMgr::Instance()->IsRewardADShowing()) << i;
        UntilRewardedClosed();
    }
    // Five ads at 30 diamonds each make 150, and the day's five exchanges are gone.
    EXPECT_EQ(UserDataMgr::GetDiamonds(), 150);
    EXPECT_EQ(ADExchangeService().GetChance(), 0);
    EXPECT_EQ(bought.size(), 5u);
    Seconds(2);
    model->Execute("4", {});
    EXPECT_FALSE(AdsMgr::Instance()->IsRewardADShowing());
    // The whole list is compared: the five paid rounds raised no message and the sixth press
    // raised this one.
    EXPECT_EQ(Toasts(), std::vector<std::string>{LocalText("number of exchange used up")});

    // An exchange used up while the ad was on the screen: the ad pays nothing.
    ADExchangeService().SetADChance(Clock::Now(), 1);
    model->Execute("4", {});
    // The press above was accepted with one exchange left. Taking it away now leaves the closing
    // of the ad as the only moment to refuse, so the chance has to be tested again there; the
    // balance stays at 150 and a second message appears.
    ADExchangeService().SetADChance(Clock::Now(), 0);
    UntilRewardedClosed();
    EXPECT_EQ(UserDataMgr::GetDiamonds(), 150);
    EXPECT_EQ(Toasts().size(), 2u);
}

TEST_F(ShopModelTest, ATableBoughtForGoldIsOwnedAndThenEquippedWithoutACharge) {
    auto model = NewModel();
    auto table = Offer<BuyableEquipNode>(*model, "31");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->EquipID(), 2);
    EXPECT_FALSE(table->Active);
    // Table 1 is the starting table: owned and equipped, so pressing it does nothing.
    auto first = Offer<BuyableEquipNode>(*model, "30");
    // Both flags are needed for the press to do nothing: owned rules out a purchase, equipped
    // rules out another equip.
    EXPECT_TRUE(first->Active && first->IsEquiped);
    model->Execute("30", {});
    EXPECT_TRUE(events.empty());

    // One gold short of the price of 20000. The refused press must neither hand over the table nor
    // take the 19999.
    Give(19999, 0);
    model->Execute("31", {});
    EXPECT_FALSE(BuyableEquipNode::Owns(BuyableEquipNode::kTable, 2));
    EXPECT_EQ(UserDataMgr::GetGold(), 19999);

    // Adds to the 19999 already there, reaching the price exactly, so the balance ends at 0.
    Give(1, 0);
    model->Execute("31", {});
    EXPECT_TRUE(BuyableEquipNode::Owns(BuyableEquipNode::kTable, 2));
    EXPECT_EQ(UserDataMgr::GetGold(), 0);
    // The table is added to the player's data before the purchase is announced, so a listener to
    // PO_BuyTable can count on owning it.
    EXPECT_EQ(events, (std::vector<std::string>{"PO_AddTable 2", "PO_BuyTable 2"}));

    events.clear();
    // The new model takes its flags from the player data: table 2 is now owned but table 1 is
    // still the one in use.
    model = NewModel();
    table = Offer<BuyableEquipNode>(*model, "31");
    EXPECT_TRUE(table->Active);
    EXPECT_FALSE(table->IsEquiped);
    model->Execute("31", {});
    EXPECT_TRUE(table->IsEquiped);
    EXPECT_EQ(UserDataMgr::PlayerData()->NowTableID, 2);
    // The old table is unloaded before the new one is set. No buying event appears, and bought
    // still holds the single earlier purchase.
    EXPECT_EQ(events, (std::vector<std::string>{"PO_UnloadTable 1", "PO_SetTable 2"}));
    EXPECT_EQ(bought.size(), 1u);
}

TEST_F(ShopModelTest, ATableUnlockedByCupsButNotBoughtIsNotOwnedByTheShop) {
    // Puts table 3 among the player's tables without going through the shop. Offer 32 stays
    // inactive, so pressing it is an attempt to buy, which fails for lack of gold, and table 1
    // remains in use.
    UserDataMgr::AddTable(3);
    auto model = NewModel();
    auto table = Offer<BuyableEquipNode>(*model, "32");
    EXPECT_FALSE(table->Active);
    model->Execute("32", {});
    EXPECT_EQ(UserDataMgr::PlayerData()->NowTableID, 1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{LocalText("lack of resources")});
}

TEST_F(ShopModelTest, ARoomBoughtInTheShopIsOwnedAndCanBeSet) {
    auto model = NewModel();
    auto room = Offer<BuyableEquipNode>(*model, "42");
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->Kind(), BuyableEquipNode::kField);
    ASSERT_EQ(room->EquipID(), 1);
    Give(40000, 0);
    model->Execute("42", {});
    EXPECT_TRUE(BuyableEquipNode::Owns(BuyableEquipNode::kField, 1));
    EXPECT_EQ(UserDataMgr::GetGold(), 0);
    // Guards against the room being granted as an ordinary item under id 0.
    EXPECT_EQ(Bag(0), 0);
    // Of the six recorded events a room purchase raises only this one; equipping is a separate
    // step, done below.
    EXPECT_EQ(events, std::vector<std::string>{"PO_AddField 1"});
    UserDataMgr::SetField(1);
    EXPECT_EQ(UserDataMgr::PlayerData()->NowFieldID, 1);
    EXPECT_TRUE(Offer<BuyableEquipNode>(*NewModel(), "42")->IsEquiped);
}

// Keeps the UIDs in the order heard. The model calls it for a deactivation as well as an
// activation, which is how the second listener below reaches two entries.
class CountingListener : public IShopListener {
  public:
    void OnNodeActived(StandardNode& node) override { heard.push_back(node.UID); }
    std::vector<std::string> heard;
};

TEST_F(ShopModelTest, TheLiveModelIsWrittenAtOnceAndAfterEachActivationAndNeverReadBack) {
    auto* owner = shell.canvas->AddComponent<GameDataModel>();
    ASSERT_EQ(owner->_shopModel, nullptr);
    // A file of an earlier run that claims every cue.
    {
        // The inner block closes the stream, and so flushes the text to disk, before the model is
        // created. Otherwise the model could meet an empty file and the test would prove nothing.
        std::ofstream out(dataFolder.File("ShopData.json"));
        out << R"({"_nodes":[{"kind":"BuyableEquipNode","UID":"16","Finished":false,"Active":true,)"
               R"("FinishedCount":0}],"Count":1})";
    }
    auto model = owner->CreateShopModel();
    EXPECT_EQ(owner->_shopModel, model);
    // The file said that offer 16 was owned, but the player does not have that cue; the saved flag
    // must not win.
    EXPECT_FALSE(model->Find("16")->Active);
    // The old claim has been overwritten with Active false by the creation itself, before any
    // activation.
    EXPECT_NE(ShopFile().find(R"({"kind":"BuyableEquipNode","UID":"16","Finished":false,"Active":false,)"),
              std::string::npos);

    CountingListener first, second;
    model->AddListener(&first);
    model->AddListener(&second);
    model->SetActive("16", true);
    EXPECT_EQ(first.heard, std::vector<std::string>{"16"});
    EXPECT_EQ(second.heard, std::vector<std::string>{"16"});
    // The file is read again straight after SetActive with no time passed, so the save cannot wait
    // for a later frame.
    EXPECT_NE(ShopFile().find(R"("UID":"16","Finished":false,"Active":true)"), std::string::npos);
    model->RemoveListener(&first);
    model->SetActive("16", false);
    EXPECT_EQ(first.heard.size(), 1u);
    EXPECT_EQ(second.heard.size(), 2u);

    // Update copies the flags of the offers of another model; an offer it lacks is an error.
    auto other = NewModel();
    other->Find("1")->Finished = true;
    model->Update(*other);
    EXPECT_TRUE(model->Find("1")->Finished);
    ShopModel stranger({std::make_shared<BuyableItemNode>("999", "Shop/x", 1, "1,1", "1,1")}, nullptr,
                       nullptr);
    EXPECT_THROW(model->Update(stranger), Velmora::CustomException::NotExistException);
}

}  // namespace
