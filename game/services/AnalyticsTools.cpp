#include "services/AnalyticsTools.h"

#include "core/DebugTools.h"
#include "core/TimeTools.h"
#include "engine/core/Log.h"
#include "engine/sdk/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/AnalyticsKeyConstants.h"
#include "services/AnalyticsSDK.h"

namespace {

AnalyticsTools::EventValues LevelValues(const std::string& id) {
    AnalyticsTools::EventValues values;
    values["uid"] = engine::SystemInfo::deviceUniqueIdentifier();
    values["levelid"] = id;
    values["time"] = TimeTools::Instance().GetCurrentTime();
    return values;
}

}  // namespace

std::string AnalyticsTools::Summary(const EventValues& values) {
    sBuilder.clear();
    for (const auto& [key, value] : values) {
        sBuilder += key;
        sBuilder += ":";
        sBuilder += value;
        sBuilder += "and";
    }
    return sBuilder;
}

void AnalyticsTools::Send(const std::string& eventId, EventValues& values) {
    values["smsg"] = Summary(values);
    AnalyticsSDK* sdk = AnalyticsSDK::Instance();
    if (!sdk) {
        engine::Log::Warningf("No analytics wrapper is running; the event {} is dropped", eventId);
        return;
    }
    sdk->OnEvent(eventId, values);
}

void AnalyticsTools::OnEvent(const std::string& eventType) {
    EventValues values;
    values["uid"] = engine::SystemInfo::deviceUniqueIdentifier();
    values["time"] = TimeTools::Instance().GetCurrentTime();
    Send(eventType, values);
}

void AnalyticsTools::OnEvent(const std::string& eventType, const std::string& id) {
    EventValues values = LevelValues(id);
    Send(eventType, values);
}

void AnalyticsTools::OnEvent(const std::string& eventType, EventValues data) {
    data["uid"] = engine::SystemInfo::deviceUniqueIdentifier();
    data["time"] = TimeTools::Instance().GetCurrentTime();
    Send(eventType, data);
}

void AnalyticsTools::OnEventWithDistinct(const std::string& eventId, const std::string& id) {
    EventValues values = LevelValues(id);
    sBuilder.clear();
    sBuilder += eventId;
    sBuilder += id;
    const std::string marker = sBuilder;
    if (engine::PlayerPrefs::HasKey(marker)) return;
    Send(eventId, values);
    engine::PlayerPrefs::SetInt(marker, 1);
    engine::PlayerPrefs::Save();
}

void AnalyticsTools::OnEventLogIn() {
    DebugTools::Log(DebugLogType::EventTracking, "登陆游戏");
    OnEvent(std::string(AnalyticsKeyConstants::LOGIN));
}
