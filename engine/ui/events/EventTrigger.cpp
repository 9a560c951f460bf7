/*
 * Keeps callbacks grouped by event type and runs those that match when an event arrives.
 */
#include "engine/ui/events/EventTrigger.h"

namespace engine::ui {

// Takes the first entry of the type, so callbacks gather there; Fire still runs duplicates that
// were put into triggers directly.
EventTrigger::Entry& EventTrigger::EntryFor(EventTriggerType type) {
    for (Entry& e : triggers)
        if (e.eventID == type) return e;
    triggers.push_back({type, {}});
    return triggers.back();
}

HandlerKey EventTrigger::AddListener(EventTriggerType type, std::function<void(BaseEventData&)> callback) {
    return EntryFor(type).callback.AddListener(std::move(callback));
}

void EventTrigger::Fire(EventTriggerType type, BaseEventData& data) {
    // Callbacks may add entries; index so that growth is safe.
    for (size_t i = 0; i < triggers.size(); ++i)
        if (triggers[i].eventID == type) triggers[i].callback.Invoke(data);
}

}  // namespace engine::ui
