/*
 * Starts the analytics SDK when the component wakes, then passes events and level progress
 * straight to it.
 */
#include "services/AnalyticsSDK.h"

#include "engine/core/GameObject.h"
#include "engine/res/Settings.h"
#include "engine/sdk/Analytics.h"

void AnalyticsSDK::Awake() {
    instance_ = this;
    // A key set on the component wins over the setting. This must come before Start, which takes
    // the key.
    if (appKey.empty()) appKey = engine::Settings::GetString(kAppKeySetting);
    engine::Analytics::Start(appKey, std::string(kChannel));
    engine::Analytics::SetLogEnabled(true);
    engine::DontDestroyOnLoad(gameObject());
}

void AnalyticsSDK::OnEvent(const std::string& eventID) {
    engine::Analytics::OnEvent(eventID);
}

void AnalyticsSDK::OnEvent(const std::string& eventID, const std::string& lable) {
    engine::Analytics::OnEvent(eventID, lable);
}

void AnalyticsSDK::OnEvent(const std::string& eventID,
                           const engine::OrderedMap<std::string, std::string>& dic) {
    engine::Analytics::OnEvent(eventID, dic);
}

// The SDK takes the level as text, so level 12 becomes "12"; finish and fail convert it alike and
// name the same level.
void AnalyticsSDK::StartLevel(int level) {
    engine::Analytics::StartLevel(std::to_string(level));
}

void AnalyticsSDK::FinishLevel(int level) {
    engine::Analytics::FinishLevel(std::to_string(level));
}

void AnalyticsSDK::FailLevel(int level) {
    engine::Analytics::FailLevel(std::to_string(level));
}
