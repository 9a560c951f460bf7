// The backend over loopback: 10,000 sequential logins and 10,000 sequential point changes through the
// game's client (signed form POSTs, a worker thread per request, completion in the frame loop) against
// the in-process server, compared with the same requests handed to the backend service directly.
// Prints requests per second and the process's peak resident memory (client and server together).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "BenchTiming.h"
#include "core/SingletonBase.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/res/Settings.h"
#include "engine/storage/DataFolder.h"
#include "protocol/RequestSignature.h"
#include "server/BackendServer.h"
#include "services/NetWorkMgr.h"

namespace {

constexpr int kRequests = 10000;
// The server, the client's password setting and Signed all take this one key, so the signatures
// made on either path match what the service checks.
constexpr const char* kKey = "Bench0Key0123456";

// VmHWM of /proc/self/status in kB; 0 when unavailable.
long PeakResidentKb() {
    // The kernel keeps this figure as a high-water mark that does not fall, so a later reading
    // covers everything the process did before it. The offset 6 skips "VmHWM:", and atol passes
    // over the blanks and stops at the unit.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

template <typename Done>
void StepUntil(engine::Runtime& runtime, Done done) {
    // The client's callbacks run inside Step, so the loop must keep stepping for done to turn
    // true. A step of 0.0 advances no game time, and the yield gives the request's worker thread a
    // chance to run. There is no timeout: a request that calls neither callback hangs the run.
    while (!done()) {
        runtime.Step(0.0);
        std::this_thread::yield();
    }
}

backend::Form Signed(backend::Form fields) {
    // The signature is computed before the new field is appended, so it covers only the caller's
    // fields and not Sign itself.
    fields.emplace_back("Sign", RequestSignature(fields, kKey));
    return fields;
}

}  // namespace

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Exception);
    char folderTemplate[] = "/tmp/bench-backend-XXXXXX";
    if (!mkdtemp(folderTemplate)) return 1;
    std::filesystem::path folder = folderTemplate;
    engine::DataFolder::SetPath(folder);

    long peakBefore = PeakResidentKb();
    double clientLogin = 0, clientPoints = 0, directLogin = 0, directPoints = 0;
    {
        // The server is declared before the runtime and so outlives it when this scope closes;
        // both are gone before the folder is deleted.
        backend::BackendServer server((folder / "bench.db").string(), kKey);
        if (!server.Start()) return 1;
        engine::Settings::Set("backendAddress", server.BaseUrl());
        engine::Settings::Set("password", kKey);
        engine::Runtime runtime;
        NetWorkMgr& net = NetWorkMgr::Instance();

        std::string uid;
        // This untimed login without a UID obtains the account that every later request uses.
        net.Login(std::nullopt, [&](const UserNetData& account) { uid = account.UID; });
        StepUntil(runtime, [&] { return !uid.empty(); });

        // One run is enough at 10,000 requests, and for the points below a repeat would double the
        // balance that is checked afterwards.
        clientLogin = bench::BestSeconds(1, [&] {
            for (int i = 0; i < kRequests; ++i) {
                bool done = false;
                // Success and failure both set done, so a failed request ends its wait and still
                // counts in the time. The callbacks hold a reference to this local, which is why
                // the wait must finish within the same iteration.
                net.Login(
                    uid, [&](const UserNetData&) { done = true; }, [&] { done = true; });
                StepUntil(runtime, [&] { return done; });
            }
        });
        clientPoints = bench::BestSeconds(1, [&] {
            for (int i = 0; i < kRequests; ++i) {
                bool done = false;
                net.AddPoint(
                    uid, 1, [&](int) { done = true; }, [&] { done = true; });
                StepUntil(runtime, [&] { return done; });
            }
        });
        // Each request adds 1 point, so the balance equals the request count only if all succeeded
        // on an account that began at 0.
        if (net.GetPoint() != kRequests)
            std::printf("warning: %d points, expected %d\n", net.GetPoint(), kRequests);

        backend::BackendService& service = server.service();
        std::string time = engine::Clock::Now().ToString("yyyy-MM-dd HH:mm:ss");
        // Both forms are signed once, outside the timed loops, so the direct figures leave out the
        // cost of signing.
        backend::Form login = Signed({{"Time", time}, {"UID", uid}});
        backend::Form points = Signed({{"OpType", "1"}, {"Points", "1"}, {"Type", "3"}, {"UID", uid}});
        directLogin = bench::BestSeconds(1, [&] {
            for (int i = 0; i < kRequests; ++i)
                service.Handle("gateway/login", login);
        });
        directPoints = bench::BestSeconds(1, [&] {
            for (int i = 0; i < kRequests; ++i)
                service.Handle("gateway/addPoints", points);
        });
        // The singletons, the client among them, are reset while the runtime and server still
        // exist.
        SingletonBaseRegistry::ResetAll();
    }
    long peak = PeakResidentKb();

    // For example, 10,000 requests in 2 s give 5,000 per second.
    auto perSecond = [](double seconds) { return kRequests / seconds; };
    std::printf("logins through the client:      %8.0f requests/s   (service directly: %8.0f/s)\n",
                perSecond(clientLogin), perSecond(directLogin));
    std::printf("addPoints through the client:   %8.0f requests/s   (service directly: %8.0f/s)\n",
                perSecond(clientPoints), perSecond(directPoints));
    bench::Report("login, per request", clientLogin / kRequests, directLogin / kRequests);
    bench::Report("addPoints, per request", clientPoints / kRequests, directPoints / kRequests);
    std::printf("peak resident memory (VmHWM): %ld kB (%ld kB before the server started)\n", peak,
                peakBefore);

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
