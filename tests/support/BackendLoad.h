#pragma once
// A bounded load on backend processes over loopback, and the check of what it left. Clients spread
// over the processes send one signed request after another on a shared set of accounts: logins, gold,
// diamond and point additions, spending that never exceeds what the account surely holds, stage
// settlements, stage rewards offered and received, and exchanges of one goods row. Afterwards every
// account must hold its start plus the changes the clients were told succeeded, and the goods' stock
// its start minus the orders placed. A request that got no reply (its backend was killed) may or may
// not have been done: the check accepts either for each such request, and nothing else.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace test {

struct BackendLoadOptions {
    std::vector<std::string> baseUrls;  // "http://127.0.0.1:<port>/", loopback only
    std::string key;
    int clients = 50;
    double seconds = 30.0;
    int accounts = 20;
    // A goods row with stock enough for the run, and its price in points.
    int goodsId = 0;
    int goodsPrice = 0;
    // Stops the run early once this many requests were sent.
    uint64_t maxRequests = 10'000'000;
    uint64_t seed = 1;
    // When given, called once on the driver's thread halfway through the run to kill the backend of
    // index killedBackend: its requests may then go unanswered, and its clients move to the others.
    int killedBackend = -1;
    std::function<void()> midway;
};

struct BackendLoadResult {
    uint64_t answered = 0;
    uint64_t unanswered = 0;  // only to the killed backend, once it was killed
    uint64_t soldOut = 0;     // exchanges refused because the stock ran out: by design
    double seconds = 0;
    double requestsPerSecond = 0;
    double p50Milliseconds = 0;
    double p99Milliseconds = 0;
    // Requests that failed other than by design, and broken balance or stock rules; empty when all held.
    std::vector<std::string> faults;
};

BackendLoadResult RunBackendLoad(const BackendLoadOptions& options);

}  // namespace test
