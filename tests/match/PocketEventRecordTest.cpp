// Pocket-event records, their pocket triggers and the catalogue that makes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/EventMgr.h"
#include "core/WholeDefine.h"
#include "engine/core/GameObject.h"
#include "match/events/BagEventFactory.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "table/BagCtl.h"

namespace {

// Checks how a record reacts to pocket messages, without a match: Pot sends TargetBallIntoBag, the
// record's trigger compares the pocket, and a hit raises currentCount and calls the listener.
// Records register their triggers when they are created and take them out when they are destroyed
// or told to, so the handler count shows who is listening. Expiry is a separate path, reached
// through UpdateDeadLine and not through hits. The pockets must exist before a record is made or a
// pot is sent.
struct RecordingListener : IBagEventObjectListener {
    std::vector<std::string> calls;
    void Expired(const std::string& id) override { calls.push_back("Expired " + id); }
    void TriggerEnter(const std::string& id, const std::any&) override { calls.push_back("Enter " + id); }
};

class PocketEventRecordTest : public test::EngineTest {
  protected:
    void SetUp() override {
        for (int i = 0; i < 6; ++i) {
            auto* bag = engine::GameObject::Create("Bag")->AddComponent<BagCtl>();
            // The position in the list equals the BagType value, so Pot(site) can use the site as
            // an index.
            bag->bagType = static_cast<BagType>(i);
            bags.push_back(bag);
        }
    }
    void Pot(int site) {
        // No ball is passed, since these triggers go by the pocket alone.
        EventMgr::Tigger(GameEvent::TargetBallIntoBag,
                         WholeDefine::BallIntoBagParameter{nullptr, bags[site]});
    }
    std::vector<BagCtl*> bags;
};

TEST_F(PocketEventRecordTest, CatalogueRowsNamesAndEffects) {
    struct Case {
        int id;
        std::string name, sprite;
        int count;
        BagEventEffect effect;
    };
    // Items 14 and 16 share a name and an effect and differ only in their sprite. Item 4 has a
    // name but no effect of its own, and 42, which is not in the catalogue, still gives a record
    // with empty names and the Base effect.
    const std::vector<Case> cases = {
        {1, "RandomEvent", "gun", 1, BagEventEffect::RandomPunish},
        {3, "BagObstacle", "bu", 9999, BagEventEffect::PunishForbidenBag},
        {9, "MinusBall", "hammer", 1, BagEventEffect::Hammer},
        {10, "AddSetTargetLine", "baiqiuyanchang", 1, BagEventEffect::AddTelecope},
        {11, "AddGold", "coin", 1, BagEventEffect::AddCoin},
        {12, "AddSetMainBallLine", "baiqiuyanchang", 1, BagEventEffect::AddMainTelecope},
        {14, "AddFreeBall", "birdPocket", 1, BagEventEffect::AddFreeBall},
        {16, "AddFreeBall", "birdIdle", 1, BagEventEffect::AddFreeBall},
        {0, "SelectRandomEvent", "goodChance", 1, BagEventEffect::Base},
        {4, "AddObstacle", "", 1, BagEventEffect::Base},
        {42, "", "", 1, BagEventEffect::Base},
    };
    for (const auto& c : cases) {
        auto record = BagEventFactory::CreateBagEvent(c.id, 2);
        ASSERT_TRUE(record) << c.id;
        EXPECT_EQ(record->ID, c.id);
        // Pocket 2 is the right top one, so the site number is taken over as the BagType value.
        EXPECT_EQ(record->BagType, BagType::RightTop);
        EXPECT_EQ(record->EventName, c.name) << c.id;
        EXPECT_EQ(record->SpriteName, c.sprite) << c.id;
        EXPECT_EQ(record->count, c.count) << c.id;
        EXPECT_EQ(record->deadline, 1);
        EXPECT_EQ(BagEventFactory::EffectOf(record->EventName), c.effect) << c.id;
        ASSERT_EQ(record->triggers.size(), 1u);
        EXPECT_EQ(record->triggers[0]->MessageName, GameEvent::TargetBallIntoBag);
    }
}

TEST_F(PocketEventRecordTest, TwoRecordsOfOneRowAreDistinct) {
    auto a = BagEventFactory::CreateBagEvent(11, 1);
    auto b = BagEventFactory::CreateBagEvent(11, 1);
    EXPECT_NE(a->UniqueID, b->UniqueID);
    // 36 characters is the length of a written GUID: 32 hex digits and 4 hyphens.
    EXPECT_EQ(a->UniqueID.size(), 36u);
    EXPECT_NE(a->triggers[0].get(), b->triggers[0].get());
    // Each record registers its own handler, so two records on the same pocket both hear a pot.
    EXPECT_EQ(EventMgr::HandlerCount(GameEvent::TargetBallIntoBag), 2u);
}

TEST_F(PocketEventRecordTest, APocketOutsideTheTableMakesNoRecord) {
    test::LogCapture log;
    // Valid sites run from 0 to 5, so 6 and -1 lie just outside on either side. Each refusal
    // returns null and logs one error.
    EXPECT_FALSE(BagEventFactory::CreateBagEvent(11, 6));
    EXPECT_FALSE(BagEventFactory::CreateBagEvent(11, -1));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
}

TEST_F(PocketEventRecordTest, OnlyItsOwnPocketHitsTheRecord) {
    auto record = BagEventFactory::CreateBagEvent(11, 1);
    RecordingListener listener;
    record->AddListener(&listener);
    // The message reaches the record, but pocket 0 is not its own, so neither the count nor the
    // listener changes.
    Pot(0);
    EXPECT_EQ(record->currentCount, 0);
    Pot(1);
    EXPECT_EQ(record->currentCount, 1);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"Enter " + record->UniqueID});
}

TEST_F(PocketEventRecordTest, TheBlockedPocketRecordNeverFiresButStillListens) {
    auto record = BagEventFactory::CreateBagEvent(BagEventFactory::ForbidenBagID, 3);
    RecordingListener listener;
    record->AddListener(&listener);
    // This is the record's own pocket, and still nothing is counted or reported.
    Pot(3);
    EXPECT_EQ(record->currentCount, 0);
    EXPECT_TRUE(listener.calls.empty());
    // The trigger is registered all the same, so the silence above does not come from a missing
    // handler.
    EXPECT_EQ(EventMgr::HandlerCount(GameEvent::TargetBallIntoBag), 1u);
    // Its count of 9999 never holds it back: the first deadline step expires it.
    record->UpdateDeadLine();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"Expired " + record->UniqueID});
    // The handler goes while the record itself is still alive.
    record->RemoveTriggers();
    EXPECT_EQ(EventMgr::HandlerCount(GameEvent::TargetBallIntoBag), 0u);
}

TEST_F(PocketEventRecordTest, AHitAloneNeverExpiresAndPausedTriggersStayQuiet) {
    auto record = BagEventFactory::CreateBagEvent(11, 4);
    RecordingListener listener;
    record->AddListener(&listener);
    Pot(4);
    // The single call is the hit. The count of 1 has been reached, yet no Expired follows it.
    EXPECT_EQ(listener.calls.size(), 1u);
    record->PauseTriggers();
    // The same pot on a paused trigger leaves the count at 1 and the listener with its one call.
    Pot(4);
    EXPECT_EQ(record->currentCount, 1);
    EXPECT_EQ(listener.calls.size(), 1u);
}

TEST_F(PocketEventRecordTest, ADroppedRecordStopsListening) {
    auto record = BagEventFactory::CreateBagEvent(11, 0);
    EXPECT_EQ(EventMgr::HandlerCount(GameEvent::TargetBallIntoBag), 1u);
    // This was the only owner, so the record is destroyed here and must take its handler with it.
    record.reset();
    EXPECT_EQ(EventMgr::HandlerCount(GameEvent::TargetBallIntoBag), 0u);
    // A handler left behind would now be called for a record that no longer exists.
    Pot(0);
}

}  // namespace
