/*
 * Turns an event id into a record, and a record into a table object. CreateBagEvent joins the id's
 * catalogue row and a checked pocket index into a BagEvent with one trigger.
 * CreateEventBaseComponent takes such a record, loads the template it names and attaches the
 * effect that EffectOf picks from its event name. CreatePrediction2DComponent works from the
 * catalogue row alone, without a record. The event name is the only link between the catalogue and
 * the effects, so both tables have to spell it the same way.
 */
#include "match/events/BagEventFactory.h"

#include <map>

#include "core/LocalizationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/res/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "match/events/BagEventTrigger.h"
#include "match/events/PocketEventPaths.h"
#include "match/events/effects/EventAddCoin.h"
#include "match/events/effects/EventBase.h"
#include "match/events/effects/EventFlyReward.h"
#include "match/events/effects/EventHammer.h"
#include "match/events/effects/EventLineEffects.h"
#include "match/events/effects/EventPenalties.h"
#include "match/events/effects/EventRandomPunish.h"
#include "match/events/views/BagPredictionDisplayer.h"
#include "match/events/views/EventObject3D.h"

namespace {

// Id 9, the hammer, has its own row so that the schedules and the random draw that name it get the
// effect bound to "MinusBall". Ids 0 and 4 keep their names but no effect of their own.
const std::map<int, BagEventRow>& Rows() {
    // Built once, on the first call, and then shared by reference. Each row holds the event name,
    // the template name and the hit count. Two ids may share an effect and differ only in their
    // template, as 14 and 16 do with "AddFreeBall".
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
    // The index is used as the enum's value, so the numbering of BagType decides which pocket it
    // means. The check above keeps out values such as -1 or 6, which the cast itself would let
    // through.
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
    // An unknown id is not refused: it gets empty names, and its record later becomes a bare
    // object called "BagEvent" with the plain EventBase. Only a wrong pocket index makes this
    // method return null.
    const BagEventRow row = RowOf(eventID);
    record->ID = eventID;
    record->BagType = *bag;
    record->EventName = row.EventName;
    record->SpriteName = row.SpriteName;
    record->count = row.count;
    auto trigger = std::make_unique<BagEventTrigger>(*bag);
    trigger->AddMessagerListener(GameEvent::TargetBallIntoBag);
    // Done before the trigger is moved into the record, since the local pointer is null after the
    // move. Only id 3 is disabled; id 15 uses the same template name but keeps its trigger
    // enabled.
    if (eventID == ForbidenBagID) trigger->Enable = false;
    record->AddTrigger(std::move(trigger));
    return record;
}

std::string BagEventFactory::GetEventName(int eventID) {
    // The named ids are the five candidates that BagEventDraw weighs; any other id, even one with
    // a catalogue row, is labelled as random.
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

// Looks the name up exactly, case included. The name need not resemble the effect: id 8 is
// "AddBall" in the catalogue and gets PunishBall here. A new catalogue name without an entry here
// falls back to Base.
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

namespace {

// Attaches the component class for the effect. Base breaks out of the switch to the plain
// EventBase at the end, so the result is an EventBase of some kind for every value.
EventBase* AddEffect(engine::GameObject& go, BagEventEffect effect) {
    switch (effect) {
        case BagEventEffect::RandomPunish:
            return go.AddComponent<EventRandomPunish>();
        case BagEventEffect::AddHp:
            return go.AddComponent<EventAddHp>();
        case BagEventEffect::PunishForbidenBag:
            return go.AddComponent<EventPunishForbidenBag>();
        case BagEventEffect::SetTargetLine:
            return go.AddComponent<EventSetTargetLine>();
        case BagEventEffect::AddRegret:
            return go.AddComponent<EventAddRegret>();
        case BagEventEffect::PunishTargetLine:
            return go.AddComponent<EventPunishTargetLine>();
        case BagEventEffect::PunishBall:
            return go.AddComponent<EventPunishBall>();
        case BagEventEffect::AddTelecope:
            return go.AddComponent<EventAddTelecope>();
        case BagEventEffect::AddCoin:
            return go.AddComponent<EventAddCoin>();
        case BagEventEffect::AddMainTelecope:
            return go.AddComponent<EventAddMainTelecope>();
        case BagEventEffect::SetMainLine:
            return go.AddComponent<EventSetMainLine>();
        case BagEventEffect::AddFreeBall:
            return go.AddComponent<EventAddFreeBall>();
        case BagEventEffect::AddForbidenBag:
            return go.AddComponent<EventAddForbidenBag>();
        case BagEventEffect::Hammer:
            return go.AddComponent<EventHammer>();
        case BagEventEffect::Base:
            break;
    }
    return go.AddComponent<EventBase>();
}

// Does nothing when the child or its Image is absent, so a template may leave either out.
void ShowSprite(engine::Transform* image, const std::string& name) {
    auto* graphic = image ? image->GetComponent<engine::ui::Image>() : nullptr;
    if (!graphic) return;
    if (name.empty()) {
        // Clears the picture, so that one already set in the template does not stay visible for an
        // event or pocket without a name.
        graphic->SetSprite(nullptr);
        return;
    }
    graphic->SetSprite(engine::Resources::Load<engine::Sprite>(PocketEventPaths::kPictureFolder + name));
    // Called after SetSprite because the native size is taken from the sprite now assigned.
    graphic->SetNativeSize();
}

}  // namespace

EventBase* BagEventFactory::CreateEventBaseComponent(const std::shared_ptr<BagEvent>& record) {
    if (!record) return nullptr;
    engine::GameObject* go = nullptr;
    // Id 5, for example, has no template name, so its object is made here and named
    // "SetTargetLine".
    if (record->SpriteName.empty()) {
        go = engine::GameObject::Create(record->EventName.empty() ? "BagEvent" : record->EventName);
        go->AddComponent<EventObject3D>();
    } else {
        const std::string path = PocketEventPaths::kEffectFolder + record->SpriteName;
        auto source = engine::Resources::Load<engine::GameObject>(path);
        if (!source) {
            engine::Log::Errorf("Pocket event {} has no template \"{}\": it is not put on the table",
                                record->ID, path);
            return nullptr;
        }
        // Works on a copy, so the components added below do not change the loaded template.
        go = engine::Instantiate(source.get());
    }
    // The object exists on both paths by now, as a failed load has already returned. The effect is
    // chosen by the event name, not by the id or the template.
    EventBase* effect = AddEffect(*go, EffectOf(record->EventName));
    effect->SetModel(record);
    return effect;
}

engine::GameObject* BagEventFactory::CreatePrediction2DComponent(int eventID, int bagSite) {
    // Unlike a missing effect template, a missing prediction template gives null without a log
    // line.
    auto source = engine::Resources::Load<engine::GameObject>(PocketEventPaths::kPredictionTemplate);
    if (!source) return nullptr;
    engine::GameObject* go = engine::Instantiate(source.get());
    go->AddComponent<PredictionObject>();
    // Ids 4 and 5 have no picture name, and neither has an unknown id, so their item image is
    // cleared.
    ShowSprite(go->transform()->Find("item/image"), RowOf(eventID).SpriteName);
    // The pocket is not checked as in CreateBagEvent: an index outside 0 to 5 only clears the
    // corner picture, and the view is still returned.
    ShowSprite(go->transform()->Find("corner"), PocketPictureName(bagSite));
    return go;
}

std::string BagEventFactory::PocketPictureName(int bagSite) {
    // Indexed by pocket: 0 and 5 take the middle-pocket pictures (中袋), 1 to 4 the corner ones
    // (角袋). The number in a name is not the index, as pocket 3 shows 角袋1, so the order here must
    // stay in step with the pocket numbering.
    static const char* const kPictures[6] = {"中袋1", "角袋2", "角袋3", "角袋1", "角袋4", "中袋2"};
    return bagSite >= 0 && bagSite < 6 ? kPictures[bagSite] : "";
}
