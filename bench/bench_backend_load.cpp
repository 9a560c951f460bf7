// The backend under load over loopback: fifty clients for 30 s against one backend process, then
// against three processes on separate ports, all on one PostgreSQL database (a temporary cluster of
// the run's own, flushing to disk as a server does), then three again with one killed by SIGKILL
// halfway. Every run ends with the balance and stock checks of the load (test::RunBackendLoad).
// Prints requests per second and latencies side by side; exits 1 when a check fails.
//   bench_backend_load [--seconds N] [--clients N] [--accounts N] [--no-fsync]
// --no-fsync: the cluster does not flush to disk, so that the figures show the backends rather than
// the disk's flushes.
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "BenchTiming.h"
#include "engine/core/Log.h"
#include "protocol/BackendKey.h"
#include "server/BackendService.h"
#include "support/BackendFleet.h"
#include "support/BackendLoad.h"
#include "support/PostgresCluster.h"

namespace {

constexpr int kGoods = 100, kPrice = 10;

struct Run {
    const char* name;
    int processes;
    bool kill;
    double seconds;
    test::BackendLoadResult result;
};

bool Measure(test::PostgresCluster& cluster, const std::string& folder, int clients, int accounts, Run& run) {
    std::string database = cluster.NewDatabase();
    std::string key = BackendKey::Generate();
    backend::BackendService(database, key).PutGoods({kGoods, "1", "load", 10'000'000, "d", "i", kPrice, 0});
    test::BackendFleet fleet(BILLIARDS_BACKEND_EXE, database, key, run.processes, folder);
    if (!fleet.error().empty()) {
        std::printf("%s: %s\n", run.name, fleet.error().c_str());
        return false;
    }
    test::BackendLoadOptions options;
    options.baseUrls = fleet.BaseUrls();
    options.key = key;
    options.clients = clients;
    options.accounts = accounts;
    options.seconds = run.seconds;
    options.goodsId = kGoods;
    options.goodsPrice = kPrice;
    if (run.kill) {
        options.killedBackend = run.processes - 1;
        options.midway = [&] { ::kill(fleet.Process(options.killedBackend).Pid(), SIGKILL); };
    }
    run.result = test::RunBackendLoad(options);
    for (const auto& fault : run.result.faults)
        std::printf("%s: %s\n", run.name, fault.c_str());
    return run.result.faults.empty();
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 30;
    int clients = 50;
    int accounts = 20;
    bool durable = true;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : "";
        if (arg == "--no-fsync") durable = false;
        if (arg == "--seconds") seconds = std::clamp(std::atof(value), 1.0, 300.0);
        if (arg == "--clients") clients = std::clamp(std::atoi(value), 1, 200);
        if (arg == "--accounts") accounts = std::clamp(std::atoi(value), 1, 1000);
    }
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    std::string error;
    auto cluster = test::PostgresCluster::Start(durable, error);
    if (!cluster) {
        bool missing = test::PostgresCluster::ServerPrograms().empty();
        std::printf("backend load: %s\n", error.c_str());
        return missing ? 0 : 1;
    }
    char folderTemplate[] = "/tmp/bench-backend-load-XXXXXX";
    if (!mkdtemp(folderTemplate)) return 1;

    Run runs[] = {{"one process", 1, false, seconds, {}},
                  {"three processes", 3, false, seconds, {}},
                  {"three, one killed halfway", 3, true, std::min(seconds, 10.0), {}}};
    bool held = true;
    for (Run& run : runs)
        held = Measure(*cluster, folderTemplate, clients, accounts, run) && held;

    std::printf("backend load: %d clients on %d shared accounts of one PostgreSQL database over loopback\n",
                clients, accounts);
    std::printf("%-28s %8s %12s %9s %9s %11s %10s\n", "", "seconds", "requests/s", "p50 ms", "p99 ms",
                "unanswered", "checks");
    for (const Run& run : runs) {
        const auto& r = run.result;
        std::printf("%-28s %8.1f %12.0f %9.2f %9.2f %11llu %10s\n", run.name, r.seconds, r.requestsPerSecond,
                    r.p50Milliseconds, r.p99Milliseconds, static_cast<unsigned long long>(r.unanswered),
                    r.faults.empty() ? "hold" : "FAIL");
    }
    // Baseline: the one process; a ratio above 1 for requests/s, below 1 for latency, is a gain.
    const auto& one = runs[0].result;
    const auto& three = runs[1].result;
    bench::Report("three processes: seconds per request", 1.0 / three.requestsPerSecond,
                  1.0 / one.requestsPerSecond);
    bench::Report("three processes: p99 latency", three.p99Milliseconds, one.p99Milliseconds, "ms");

    std::error_code ignored;
    std::filesystem::remove_all(folderTemplate, ignored);
    return held ? 0 : 1;
}
