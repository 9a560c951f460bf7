/*
 * Starts the attribution SDK from the first component to awake in a run, and turns an event's
 * parameters into JSON text for the caller and an optional listener.
 */
#include "services/AttributionMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "engine/res/Settings.h"
#include "engine/sdk/Attribution.h"

void AttributionMgr::Awake() {
    // The flag is static and outlives any one object, so a later instance returns before it can
    // replace instance_ or start the SDK again.
    if (isInit_) {
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    isInit_ = true;
    instance_ = this;
    // The run ends with its runtime.
    engine::Runtime::Current().AddDestroyListener([] { isInit_ = false; });
    if (devKey.empty()) devKey = engine::Settings::GetString(kDevKeySetting);
    if (appId.empty()) appId = engine::Settings::GetString(kAppIdSetting);
    engine::Attribution::SetCustomerUserId(engine::Attribution::GetAttributionId());
    engine::Attribution::Start(devKey, appId, std::string(kCallbackObjectName));
}

std::string AttributionMgr::AddEvent(AttributionEvent type,
                                     const std::vector<AttributionParameter>& parameters) {
    AttributionEventObject event{parameters};
    engine::Json values = engine::Json::object();
    // Parameters sharing a key leave one member, holding the last value.
    for (const AttributionParameter& parameter : event.Parameters)
        values[std::string(AttributionKeyName(parameter.Key))] = parameter.Value;
    std::string text = engine::DumpJson(values);
    if (builtListener_) builtListener_(type, text);
    return text;
}
