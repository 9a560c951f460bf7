#pragma once
// The game's wrapper of the attribution SDK: starts it once per run with the customer user id set to
// the SDK's own attribution id. Attribution events are built (as JSON text) but not sent.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/AttributionTypes.h"

class AttributionMgr : public engine::Behaviour {
  public:
    static constexpr std::string_view kCallbackObjectName = "AttributionTrackerCallbacks";
    static constexpr std::string_view kDevKeySetting = "attributionDevKey";
    static constexpr std::string_view kAppIdSetting = "attributionAppId";

    static AttributionMgr* Instance() { return instance_.Get(); }
    // Set once the SDK has been started in this run.
    static bool isInit() { return isInit_; }

    // The developer key and the application id; taken from the settings when left empty.
    std::string devKey;
    std::string appId;

    // A second instance (after the loading scene was loaded again) destroys its own object. The
    // first keeps its object across scene loads and starts the SDK.
    void Awake() override;

    // The event's JSON text: each parameter's key name mapped to its value. Nothing is sent; the
    // event id is not used.
    std::string AddEvent(AttributionEvent type, const std::vector<AttributionParameter>& parameters = {});

    // Hears every event built, with its text (diagnostics and tests: nothing else sees an event).
    using BuiltListener = std::function<void(AttributionEvent type, const std::string& text)>;
    static void SetBuiltListener(BuiltListener listener) { builtListener_ = std::move(listener); }

  private:
    static inline engine::Ref<AttributionMgr> instance_;
    static inline bool isInit_ = false;
    static inline BuiltListener builtListener_;
};
