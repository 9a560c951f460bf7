#pragma once
// Network reachability, as Application.internetReachability reports it.
//
// The mode comes from the "reachability" setting ("reachable", "not-reachable" or "probe") unless
// SetMode overrides it. "probe" makes a TCP connection, with a short time-out, to the backend host
// (the "backendAddress" setting, or SetProbeTarget); its answer is kept for a few seconds of real
// time. An embedded backend (backendAddress "embedded") runs in this process and is always reachable.
// The override and the kept answer belong to the current runtime.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

enum class ReachabilityMode { Reachable, NotReachable, Probe };

class Reachability {
  public:
    static constexpr double kProbeTimeoutSeconds = 0.5;
    static constexpr double kProbeCacheSeconds = 3.0;

    static NetworkReachability internetReachability();

    static ReachabilityMode mode();
    static void SetMode(ReachabilityMode mode);
    // Back to the setting.
    static void ClearMode();
    static void SetProbeTarget(std::string host, int port);

    // "reachable", "not-reachable" (also "not_reachable", "notreachable", "unreachable"), "probe".
    static std::optional<ReachabilityMode> ParseMode(std::string_view text);
    // Whether a TCP connection to host:port opens within the time-out.
    static bool Probe(const std::string& host, int port, double timeoutSeconds = kProbeTimeoutSeconds);
};

}  // namespace engine
