/*
 * Tells whether the network is reachable, either from a fixed mode or by opening a TCP connection
 * to the backend. internetReachability takes the mode set in code, else the setting, and in probe
 * mode reuses its last result for kProbeCacheSeconds. Mode, target and result share one state
 * object, got through RuntimeLocal. A probe blocks the calling thread until one address accepts or
 * all have failed.
 */
#include "engine/net/Reachability.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeLocal.h"
#include "engine/net/Url.h"
#include "engine/res/Settings.h"

namespace engine {
namespace {

struct ReachabilityState {
    explicit ReachabilityState(Runtime&) {}
    std::optional<ReachabilityMode> mode;
    std::optional<std::pair<std::string, int>> target;
    // Empty means that the next query in probe mode has to connect.
    std::optional<bool> lastProbe;
    double lastProbeTime = 0;
};

ReachabilityState& State() {
    return RuntimeLocal<ReachabilityState>::Get();
}

// host and port of the backend; nullopt for an embedded backend or one that cannot be read.
std::optional<std::pair<std::string, int>> ProbeTarget(bool& embedded) {
    auto& state = State();
    // This path leaves embedded unwritten, so the caller must initialise it to false.
    if (state.target) return state.target;
    std::string address = Settings::GetString("backendAddress");
    embedded = address.empty() || address == "embedded";
    if (embedded) return std::nullopt;
    auto url = Url::Parse(address);
    if (!url) return std::nullopt;
    std::string host = url->host;
    // The brackets belong to the URL, not to the address that getaddrinfo takes: [::1] has 5
    // characters, and the 3 after the first give ::1.
    if (host.starts_with('[')) host = host.substr(1, host.size() - 2);
    return std::make_pair(host, url->port);
}

bool ConnectOne(const addrinfo& address, int timeoutMs) {
    int fd = ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (fd < 0) return false;
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    // On a non-blocking socket connect usually fails at once with EINPROGRESS, and the attempt
    // goes on in the background.
    bool connected = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS) {
        pollfd watch{fd, POLLOUT, 0};
        if (::poll(&watch, 1, timeoutMs) == 1) {
            int error = 0;
            socklen_t size = sizeof(error);
            // Being writable only means that the attempt has ended; SO_ERROR tells whether it
            // succeeded or, for example, was refused.
            connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
    }
    ::close(fd);
    return connected;
}

}  // namespace

std::optional<ReachabilityMode> Reachability::ParseMode(std::string_view text) {
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "reachable") return ReachabilityMode::Reachable;
    if (lower == "not-reachable" || lower == "not_reachable" || lower == "notreachable" ||
        lower == "unreachable")
        return ReachabilityMode::NotReachable;
    if (lower == "probe") return ReachabilityMode::Probe;
    return std::nullopt;
}

ReachabilityMode Reachability::mode() {
    auto& state = State();
    if (state.mode) return *state.mode;
    std::string setting = Settings::GetString("reachability", "reachable");
    // A valid setting is not stored but read again on each call; an unknown one is stored as
    // Reachable below, so the warning isn't repeated until ClearMode.
    if (auto mode = ParseMode(setting)) return *mode;
    Log::Warning("Setting reachability has the unknown value '" + setting +
                 "'; the network counts as reachable");
    state.mode = ReachabilityMode::Reachable;
    return *state.mode;
}

void Reachability::SetMode(ReachabilityMode mode) {
    State().mode = mode;
}

void Reachability::ClearMode() {
    State().mode.reset();
}

void Reachability::SetProbeTarget(std::string host, int port) {
    auto& state = State();
    state.target = std::make_pair(std::move(host), port);
    // A result for the former target must not answer for the new one.
    state.lastProbe.reset();
}

NetworkReachability Reachability::internetReachability() {
    switch (mode()) {
        case ReachabilityMode::Reachable:
            return NetworkReachability::ReachableViaLocalAreaNetwork;
        case ReachabilityMode::NotReachable:
            return NetworkReachability::NotReachable;
        case ReachabilityMode::Probe:
            break;
    }
    auto& state = State();
    double now = Runtime::Current().time().realtimeSinceStartup;
    if (!state.lastProbe || now - state.lastProbeTime >= kProbeCacheSeconds) {
        bool embedded = false;
        auto target = ProbeTarget(embedded);
        // An embedded backend counts as reachable without connecting; an address that cannot be
        // parsed counts as not reachable.
        state.lastProbe = embedded || (target && Probe(target->first, target->second));
        state.lastProbeTime = now;
    }
    return *state.lastProbe ? NetworkReachability::ReachableViaLocalAreaNetwork
                            : NetworkReachability::NotReachable;
}

bool Reachability::Probe(const std::string& host, int port, double timeoutSeconds) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) return false;
    // Rounded up, so that 0.0004 seconds waits 1 millisecond instead of 0. The limit holds for
    // each address in turn: two silent ones at 0.5 seconds take about a second.
    int timeoutMs = static_cast<int>(std::ceil(timeoutSeconds * 1000.0));
    bool reachable = false;
    for (addrinfo* a = found; a && !reachable; a = a->ai_next)
        reachable = ConnectOne(*a, timeoutMs);
    ::freeaddrinfo(found);
    return reachable;
}

}  // namespace engine
