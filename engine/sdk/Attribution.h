#pragma once
// A stand-in for the attribution SDK, with its calls: start with a developer key, an application id
// and the name of the object that hears its callbacks; set the customer user id; its own attribution
// id. It records the calls (tests read them) and sends nothing. The developer key is never recorded.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AttributionCall {
    std::string name;
    std::vector<std::string> arguments;
    bool operator==(const AttributionCall&) const = default;
};

class Attribution {
  public:
    static constexpr std::string_view IdFileName = "attribution_id";

    static void Start(const std::string& devKey, const std::string& appId,
                      const std::string& callbackObjectName);
    static void SetCustomerUserId(const std::string& id);
    // The SDK's id of this installation: made once and kept in the data folder.
    static std::string GetAttributionId();

    // ---- for tests (the current runtime's record) ----
    static bool IsStarted();
    static const std::string& appId();
    static const std::string& customerUserId();
    static const std::vector<AttributionCall>& Calls();
};

}  // namespace engine
