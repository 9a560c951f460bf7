#pragma once
// The catalogue of analytics events: one method per event, each building a map of texts (device id,
// time, optional level id and attributes, and the summary "smsg"), writing its log line on the
// event-tracking channel and handing the event to AnalyticsSDK.
#include <string>

#include "core/SingletonBase.h"
#include "engine/core/OrderedMap.h"

class AnalyticsTools : public SingletonBase<AnalyticsTools> {
  public:
    using EventValues = engine::OrderedMap<std::string, std::string>;

    // The reusable text builder of "smsg" and of once-only marker keys.
    std::string sBuilder;

    // {"uid", "time", "smsg"}.
    void OnEvent(const std::string& eventType);
    // {"uid", "levelid" = id, "time", "smsg"}.
    void OnEvent(const std::string& eventType, const std::string& id);
    // The caller's map, then "uid" and "time" (an existing one is overwritten in place), then "smsg".
    void OnEvent(const std::string& eventType, EventValues data);
    // Like OnEvent(eventType, id), sent only the first time on this device for eventId + id: the
    // marker eventId + id (value 1) is kept in the preferences store.
    void OnEventWithDistinct(const std::string& eventId, const std::string& id);

    // "n_login": the loading scene has reached full progress and lets the main scene start.
    void OnEventLogIn();

    // "smsg" of a map: each entry as key + ":" + value + "and".
    std::string Summary(const EventValues& values);

  private:
    void Send(const std::string& eventId, EventValues& values);
};
