#pragma once
// The pocket-event catalogue: an event id and a pocket index make a record. Every record has one
// enabled trigger on TargetBallIntoBag for its own pocket (the blocked pocket's is disabled at once,
// so it never pays), a deadline of one step and the name, template and hit count of its row.
#include <memory>
#include <optional>
#include <string>

#include "match/events/BagEvent.h"
#include "stages/config/BagType.h"

// The effect class that executes a record, chosen by the record's EventName alone.
enum class BagEventEffect {
    Base,
    RandomPunish,
    AddHp,
    PunishForbidenBag,
    SetTargetLine,
    AddRegret,
    PunishTargetLine,
    PunishBall,
    AddTelecope,
    AddCoin,
    AddMainTelecope,
    SetMainLine,
    AddFreeBall,
    AddForbidenBag,
    Hammer,
};

class EventBase;
namespace engine {
class GameObject;
}

struct BagEventRow {
    std::string EventName;
    std::string SpriteName;
    int count = 1;
};

class BagEventFactory {
  public:
    static constexpr int ForbidenBagID = 3;
    static constexpr int HammerID = 9;
    static constexpr int TelescopeID = 10;
    static constexpr int GoldID = 11;

    // Null (with a log line) for a pocket index outside 0 to 5.
    static std::shared_ptr<BagEvent> CreateBagEvent(int eventID, int bagSiteIndex);
    static std::optional<BagType> GetBagType(int index);
    // The display name of an id, as the schedule editor labels it.
    static std::string GetEventName(int eventID);
    // The catalogue row of an id; an id outside the table has empty names and a count of 1.
    static BagEventRow RowOf(int eventID);
    static BagEventEffect EffectOf(const std::string& eventName);

    // The table object of a record: its template (an empty object with an EventObject3D when the
    // record names none) with the effect bound to its name, whose model is the record. Placing and
    // starting it is the caller's. Null (logged) when the template does not load.
    static EventBase* CreateEventBaseComponent(const std::shared_ptr<BagEvent>& record);
    // The HUD view of a prediction: the event's picture and its pocket's corner picture.
    static engine::GameObject* CreatePrediction2DComponent(int eventID, int bagSite);
    // The picture of a pocket on a prediction's corner.
    static std::string PocketPictureName(int bagSite);
};
