#pragma once
// A stand-in for the analytics SDK, with its calls: start with an app key and a channel, turn its
// logging on, custom events (an id, with a label or a map of texts), and level start, finish and fail.
//
// Each call appends one JSON line to "analytics.jsonl" in the data folder and to an in-memory record
// that tests read. Nothing is sent anywhere. The app key is never written or logged.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Json.h"

namespace engine {

using AnalyticsValues = std::vector<std::pair<std::string, std::string>>;

class Analytics {
  public:
    static constexpr std::string_view FileName = "analytics.jsonl";

    static void Start(const std::string& appKey, const std::string& channel);
    // Also writes each call to the engine log.
    static void SetLogEnabled(bool enabled);

    static void OnEvent(const std::string& eventId);
    static void OnEvent(const std::string& eventId, const std::string& label);
    static void OnEvent(const std::string& eventId, const AnalyticsValues& values);
    // Any map of texts (std::map, OrderedMap ...), in its iteration order.
    template <typename Map>
    requires requires { typename Map::mapped_type; }
    static void OnEvent(const std::string& eventId, const Map& values) {
        AnalyticsValues list;
        for (const auto& [key, value] : values)
            list.emplace_back(key, value);
        OnEvent(eventId, list);
    }

    static void StartLevel(const std::string& level);
    static void FinishLevel(const std::string& level);
    static void FailLevel(const std::string& level);

    // ---- for tests (the current runtime's record) ----
    static bool IsStarted();
    static const std::string& channel();
    // Every call so far, as written to the file.
    static const std::vector<Json>& Records();
    static void ClearRecords();
};

}  // namespace engine
