#pragma once
// The game's wrapper of the analytics SDK: custom events by id, with a label or a map of texts, and
// level start, finish and fail. Each call only forwards to the SDK.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/OrderedMap.h"

class AnalyticsSDK : public engine::Behaviour {
  public:
    static constexpr std::string_view kChannel = "Official";
    static constexpr std::string_view kAppKeySetting = "analyticsAppKey";

    // The AnalyticsSDK woken last; null when none is alive.
    static AnalyticsSDK* Instance() { return instance_.Get(); }

    // The analytics application key; taken from the setting when left empty.
    std::string appKey;

    // Becomes the instance, starts the SDK with its key and the channel "Official", turns the SDK's
    // logging on and keeps its object across scene loads.
    void Awake() override;

    void OnEvent(const std::string& eventID);
    void OnEvent(const std::string& eventID, const std::string& lable);
    void OnEvent(const std::string& eventID, const engine::OrderedMap<std::string, std::string>& dic);
    void StartLevel(int level);
    void FinishLevel(int level);
    void FailLevel(int level);

  private:
    static inline engine::Ref<AnalyticsSDK> instance_;
};
