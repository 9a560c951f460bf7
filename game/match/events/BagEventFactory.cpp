#include "match/events/BagEventFactory.h"

#include <map>

#include "core/LocalizationManager.h"
#include "engine/core/Log.h"
#include "match/events/BagEventTrigger.h"

namespace {

// Id 9, the hammer, has its own row so that the schedules and the random draw that name it get the
// effect bound to "MinusBall". Ids 0 and 4 keep their names but no effect of their own.
const std::map<int, BagEventRow>& Rows() {
    static const std::map<int, BagEventRow> rows = {
        {0, {"SelectRandomEvent", "goodChance", 1}},
        {1, {"RandomEvent", "gun", 1}},
        {2, {"AddHp", "chalk", 1}},
        {3, {"BagObstacle", "bu", 9999}},
        {4, {"AddObstacle", "", 1}},
        {5, {"SetTargetLine", "", 1}},
        {6, {"AddRegret", "yaowan", 1}},
        {7, {"PunishTargetLine", "jiandao", 1}},
        {8, {"AddBall", "shitou", 1}},
        {9, {"MinusBall", "hammer", 1}},
        {10, {"AddSetTargetLine", "baiqiuyanchang", 1}},
        {11, {"AddGold", "coin", 1}},
        {12, {"AddSetMainBallLine", "baiqiuyanchang", 1}},
        {13, {"SetMainBallLine", "baiqiuyanchang", 1}},
        {14, {"AddFreeBall", "birdPocket", 1}},
        {15, {"AddForbidenBag", "bu", 1}},
        {16, {"AddFreeBall", "birdIdle", 1}},
    };
    return rows;
}

}  // namespace

std::optional<BagType> BagEventFactory::GetBagType(int index) {
    if (index < 0 || index > 5) return std::nullopt;
    return static_cast<BagType>(index);
}

BagEventRow BagEventFactory::RowOf(int eventID) {
    auto it = Rows().find(eventID);
    return it == Rows().end() ? BagEventRow{} : it->second;
}

std::shared_ptr<BagEvent> BagEventFactory::CreateBagEvent(int eventID, int bagSiteIndex) {
    auto bag = GetBagType(bagSiteIndex);
    if (!bag) {
        engine::Log::Errorf("Pocket event {} asks for pocket {}, which is not a pocket", eventID,
                            bagSiteIndex);
        return nullptr;
    }
    auto record = std::make_shared<BagEvent>();
    const BagEventRow row = RowOf(eventID);
    record->ID = eventID;
    record->BagType = *bag;
    record->EventName = row.EventName;
    record->SpriteName = row.SpriteName;
    record->count = row.count;
    auto trigger = std::make_unique<BagEventTrigger>(*bag);
    trigger->AddMessagerListener(GameEvent::TargetBallIntoBag);
    if (eventID == ForbidenBagID) trigger->Enable = false;
    record->AddTrigger(std::move(trigger));
    return record;
}

std::string BagEventFactory::GetEventName(int eventID) {
    switch (eventID) {
        case 6:
            return LocalText("Regret ball");
        case HammerID:
            return LocalText("hammer");
        case TelescopeID:
            return LocalText("telescope");
        case GoldID:
            return LocalText("gold");
        case 14:
            return LocalText("Free ball");
        default:
            return LocalText("random");
    }
}

BagEventEffect BagEventFactory::EffectOf(const std::string& eventName) {
    static const std::map<std::string, BagEventEffect> effects = {
        {"RandomEvent", BagEventEffect::RandomPunish},
        {"AddHp", BagEventEffect::AddHp},
        {"BagObstacle", BagEventEffect::PunishForbidenBag},
        {"SetTargetLine", BagEventEffect::SetTargetLine},
        {"AddRegret", BagEventEffect::AddRegret},
        {"PunishTargetLine", BagEventEffect::PunishTargetLine},
        {"AddBall", BagEventEffect::PunishBall},
        {"AddSetTargetLine", BagEventEffect::AddTelecope},
        {"AddGold", BagEventEffect::AddCoin},
        {"AddSetMainBallLine", BagEventEffect::AddMainTelecope},
        {"SetMainBallLine", BagEventEffect::SetMainLine},
        {"AddFreeBall", BagEventEffect::AddFreeBall},
        {"AddForbidenBag", BagEventEffect::AddForbidenBag},
        {"MinusBall", BagEventEffect::Hammer},
    };
    auto it = effects.find(eventName);
    return it == effects.end() ? BagEventEffect::Base : it->second;
}
