// The backend under load over loopback: fifty clients for 30 s against one backend process, then
// against three processes on separate ports, all on one PostgreSQL database (a temporary cluster of
// the run's own, flushing to disk as a server does), then three again with one killed by SIGKILL
// halfway, then one process again (its connection bounds on) while it is attacked: 256 slow clients
// from 127.0.0.2-5 send a request head a byte at a time, and 4,000 idle ones from 127.0.0.6-9 connect
// and send nothing, each reconnecting a second after the server closes it. Every run ends with the
// balance and stock checks of the load (test::RunBackendLoad); the attacked process's open descriptors
// and resident memory are sampled. Prints requests per second and latencies side by side; exits 1 when
// a check fails, or the attack pushes the legitimate p99 to 200 ms, its descriptors to the connection
// bound or its memory to 100 MB.
//   bench_backend_load [--seconds N] [--clients N] [--accounts N] [--no-fsync]
// --no-fsync: the cluster does not flush to disk, so that the figures show the backends rather than
// the disk's flushes.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BenchTiming.h"
#include "engine/core/Log.h"
#include "protocol/BackendKey.h"
#include "server/BackendService.h"
#include "support/BackendFleet.h"
#include "support/BackendLoad.h"
#include "support/PostgresCluster.h"

namespace {

constexpr int kGoods = 100, kPrice = 10;
constexpr int kSlowClients = 256, kIdleClients = 4000;
// The backend's own bounds (BackendLimits, HttpServerLimits).
constexpr int kConnectionsPerAddress = 64, kMaxConnections = 1024;

using Clock = std::chrono::steady_clock;

// What the attacked process held at most.
struct Footprint {
    int descriptors = 0;
    long residentKb = 0;
    long slowCut = 0;  // slow connections the server closed
    long idleClosed = 0;
};

int OpenDescriptors(pid_t pid) {
    std::error_code error;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

long StatusKilobytes(pid_t pid, std::string_view field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field)) return std::atol(line.c_str() + field.size());
    return -1;
}

// Slow and idle connections against one port, each from its source address, from one thread that polls
// them all; a connection the server closes is opened again a second later. Samples the server process.
class Attack {
  public:
    Attack(int port, pid_t server) : port_(port), server_(server) {
        for (int i = 0; i < kSlowClients; ++i)
            attackers_.push_back({true, "127.0.0." + std::to_string(2 + i % 4)});
        for (int i = 0; i < kIdleClients; ++i)
            attackers_.push_back({false, "127.0.0." + std::to_string(6 + i % 4)});
        thread_ = std::thread([this] { Run(); });
    }
    ~Attack() {
        stop_ = true;
        thread_.join();
        for (auto& a : attackers_)
            if (a.fd >= 0) ::close(a.fd);
    }
    Footprint footprint() const { return footprint_; }

  private:
    struct Attacker {
        bool slow;
        std::string source;
        int fd = -1;
        size_t sent = 0;
        Clock::time_point next{};
    };

    void Open(Attacker& a) {
        a.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in local{}, remote{};
        local.sin_family = remote.sin_family = AF_INET;
        ::inet_pton(AF_INET, a.source.c_str(), &local.sin_addr);
        ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
        remote.sin_port = htons(static_cast<uint16_t>(port_));
        if (a.fd < 0 || ::bind(a.fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
            (::connect(a.fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0 &&
             errno != EINPROGRESS)) {
            Drop(a);
            return;
        }
        a.sent = 0;
    }

    void Drop(Attacker& a) {
        if (a.fd >= 0) ::close(a.fd);
        a.fd = -1;
        a.next = Clock::now() + std::chrono::seconds(1);
    }

    void Run() {
        // A head that never ends: one byte every half second.
        static const std::string head =
            "POST /gateway/login HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(1 << 16, 'a');
        std::vector<pollfd> polled;
        std::vector<Attacker*> owners;
        auto nextSample = Clock::now();
        while (!stop_) {
            auto now = Clock::now();
            polled.clear();
            owners.clear();
            for (auto& a : attackers_) {
                if (a.fd < 0 && now >= a.next) Open(a);
                if (a.fd < 0) continue;
                if (a.slow && now >= a.next && a.sent < head.size()) {
                    if (::send(a.fd, head.data() + a.sent, 1, MSG_NOSIGNAL) == 1) ++a.sent;
                    a.next = now + std::chrono::milliseconds(500);
                }
                polled.push_back({a.fd, POLLIN, 0});
                owners.push_back(&a);
            }
            ::poll(polled.data(), polled.size(), 50);
            for (size_t i = 0; i < polled.size(); ++i) {
                if (!(polled[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                char scratch[4096];
                if (::recv(polled[i].fd, scratch, sizeof scratch, MSG_DONTWAIT) > 0) continue;
                ++(owners[i]->slow ? footprint_.slowCut : footprint_.idleClosed);
                Drop(*owners[i]);
            }
            if (Clock::now() >= nextSample) {
                footprint_.descriptors = std::max(footprint_.descriptors, OpenDescriptors(server_));
                footprint_.residentKb = std::max(footprint_.residentKb, StatusKilobytes(server_, "VmRSS:"));
                nextSample = Clock::now() + std::chrono::milliseconds(200);
            }
        }
    }

    const int port_;
    const pid_t server_;
    std::vector<Attacker> attackers_;
    std::atomic<bool> stop_{false};
    Footprint footprint_;
    std::thread thread_;
};

int PortOf(const std::string& url) {
    return std::atoi(url.c_str() + url.rfind(':') + 1);
}

struct Run {
    const char* name;
    int processes;
    bool kill;
    double seconds;
    bool attacked = false;
    test::BackendLoadResult result;
    Footprint footprint;
};

bool Measure(test::PostgresCluster& cluster, const std::string& folder, int clients, int accounts, Run& run) {
    std::string database = cluster.NewDatabase();
    std::string key = BackendKey::Generate();
    backend::BackendService(database, key).PutGoods({kGoods, "1", "load", 10'000'000, "d", "i", kPrice, 0});
    test::BackendFleet fleet(BILLIARDS_BACKEND_EXE, database, key, run.processes, folder,
                             run.attacked ? kConnectionsPerAddress : 0);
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
    std::unique_ptr<Attack> attack;
    if (run.attacked) {
        attack = std::make_unique<Attack>(PortOf(fleet.BaseUrls()[0]), fleet.Process(0).Pid());
        std::this_thread::sleep_for(std::chrono::seconds(2));  // the attack in full swing first
    }
    run.result = test::RunBackendLoad(options);
    if (attack) {
        run.footprint = attack->footprint();
        attack.reset();
    }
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
    // The attack's sockets beside the clients'.
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) == 0) {
        files.rlim_cur = files.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur < static_cast<rlim_t>(kSlowClients + kIdleClients + 512)) {
        std::printf("backend load: the attack needs %d open files, the limit is %llu\n",
                    kSlowClients + kIdleClients + 512, static_cast<unsigned long long>(files.rlim_cur));
        return 1;
    }
    std::string error;
    auto cluster = test::PostgresCluster::Start(durable, error);
    if (!cluster) {
        bool missing = test::PostgresCluster::ServerPrograms().empty();
        std::printf("backend load: %s\n", error.c_str());
        return missing ? 0 : 1;
    }
    char folderTemplate[] = "/tmp/bench-backend-load-XXXXXX";
    if (!mkdtemp(folderTemplate)) return 1;

    Run runs[] = {{"one process", 1, false, seconds},
                  {"three processes", 3, false, seconds},
                  {"three, one killed halfway", 3, true, std::min(seconds, 10.0)},
                  {"one process, attacked", 1, false, seconds, true}};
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
    const Run& attacked = runs[3];
    const auto& one = runs[0].result;
    const auto& hit = attacked.result;
    std::printf("\nlegitimate requests, one process: %-14s %-14s\n", "no attack", "attacked");
    std::printf("  %-30s %14.2f %14.2f\n", "p50 ms", one.p50Milliseconds, hit.p50Milliseconds);
    std::printf("  %-30s %14.2f %14.2f\n", "p99 ms", one.p99Milliseconds, hit.p99Milliseconds);
    std::printf("  %-30s %14llu %14llu\n", "unanswered", static_cast<unsigned long long>(one.unanswered),
                static_cast<unsigned long long>(hit.unanswered));
    const Footprint& f = attacked.footprint;
    std::printf(
        "attack: %d slow clients (127.0.0.2-5), %d idle (127.0.0.6-9); the server cut %ld slow "
        "connections and closed %ld idle ones; at most %d open descriptors (bound %d), %.1f MB "
        "resident\n",
        kSlowClients, kIdleClients, f.slowCut, f.idleClosed, f.descriptors, kMaxConnections,
        static_cast<double>(f.residentKb) / 1024.0);
    bool withstood = hit.p99Milliseconds < 200 && hit.unanswered == 0 && f.descriptors < kMaxConnections &&
                     f.residentKb < 100 * 1024;
    if (!withstood)
        std::printf("attack: FAIL (p99 under 200 ms, no reply lost, descriptors and memory bounded)\n");
    held = held && withstood;

    // Baseline: the one process; a ratio above 1 for requests/s, below 1 for latency, is a gain.
    const auto& three = runs[1].result;
    bench::Report("three processes: seconds per request", 1.0 / three.requestsPerSecond,
                  1.0 / one.requestsPerSecond);
    bench::Report("three processes: p99 latency", three.p99Milliseconds, one.p99Milliseconds, "ms");
    bench::Report("one process attacked: p99 latency", hit.p99Milliseconds, one.p99Milliseconds, "ms");

    std::error_code ignored;
    std::filesystem::remove_all(folderTemplate, ignored);
    return held ? 0 : 1;
}
