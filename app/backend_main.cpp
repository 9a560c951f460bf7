// The game's own backend as a stand-alone service:
//   billiards-backend [--port N] [--listen ADDR] [--workers N] [--db FILE|postgresql://...] [--data-dir DIR]
// The signing key is the "password" setting (settings.json of the data folder or the environment
// variable BILLIARDS_SETTING_PASSWORD), else the key file of the data folder (made when missing). The
// database is --db, else the "backendDatabase" setting, else backend.db in the data folder.
// Prints "listening on <url>" once it serves; SIGTERM or SIGINT stops it cleanly.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/resource.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/res/Settings.h"
#include "engine/storage/DataFolder.h"
#include "protocol/BackendKey.h"
#include "server/BackendServer.h"
#include "server/BackendStore.h"
#include "server/EmbeddedBackend.h"

namespace {

constexpr std::string_view kDatabaseSetting = "backendDatabase";
constexpr int kMaxWorkers = 1024;

// Parse fills this from the command line and main reads it once. An empty database or dataDir
// means that the option was not given, so main goes on to the setting and the default file, or
// leaves the data folder as it is.
struct Options {
    int port = 0;
    std::string listen = engine::HttpServer::kLoopback;
    int workers = 0;  // 0: the server's default
    std::string database;
    std::string dataDir;
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: billiards-backend [--port N] [--listen ADDR] [--workers N] [--db DATABASE]"
                 " [--data-dir DIR]\n"
                 "  --port N          listen on port N (0 or absent: a free port)\n"
                 "  --listen ADDR     the numeric IPv4 or IPv6 address to listen on (default 127.0.0.1;\n"
                 "                    any other belongs behind a reverse proxy that adds TLS)\n"
                 "  --workers N       threads answering requests (1 to 1024, default 128)\n"
                 "  --db DATABASE     an SQLite file, or postgresql://... for a PostgreSQL database that\n"
                 "                    several backends share (default: the backendDatabase setting,\n"
                 "                    else backend.db in the data folder)\n"
                 "  --data-dir DIR    the data folder (settings, key file)\n");
}

// Digits only: an empty text, a sign or spaces are no number.
std::optional<int> Whole(std::string_view text, int lowest, int highest) {
    int value = 0;
    // from_chars stops at the first character it can't use, so the check on end turns away "80x",
    // and a number too large for an int comes back as an error. A "-5" does parse and is refused
    // by the lower bound.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest)
        return std::nullopt;
    return value;
}

bool NumericAddress(const std::string& text) {
    // Large enough for either family: inet_pton writes 4 bytes for IPv4 and 16 for IPv6. Only the
    // result counts; the bytes are dropped.
    in6_addr scratch{};
    return ::inet_pton(AF_INET, text.c_str(), &scratch) == 1 ||
           ::inet_pton(AF_INET6, text.c_str(), &scratch) == 1;
}

// 127.0.0.0/8 or ::1.
bool Loopback(const std::string& text) {
    in_addr v4{};
    in6_addr v6{};
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return ::inet_pton(AF_INET6, text.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

// False means that the reason is already on stderr; main then adds the usage text and exits with
// 2. Options are stored as they are read, so a repeated one keeps its last value.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // An option that ends the line without its value matches none of the branches that ask for
        // hasValue and drops to the last one, which reports it as incomplete.
        bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            std::exit(0);
        } else if (arg == "--port" && hasValue) {
            // The increment consumes the value, so the loop doesn't read it again as an option.
            // The same holds for each option with a value below.
            auto port = Whole(argv[++i], 0, 65535);
            if (!port) {
                std::fprintf(stderr, "billiards-backend: --port needs a number from 0 to 65535\n");
                return false;
            }
            options.port = *port;
        } else if (arg == "--listen" && hasValue) {
            options.listen = argv[++i];
            if (!NumericAddress(options.listen)) {
                std::fprintf(stderr, "billiards-backend: --listen needs a numeric IPv4 or IPv6 address\n");
                return false;
            }
        } else if (arg == "--workers" && hasValue) {
            auto workers = Whole(argv[++i], 1, kMaxWorkers);
            if (!workers) {
                std::fprintf(stderr, "billiards-backend: --workers needs a number from 1 to %d\n",
                             kMaxWorkers);
                return false;
            }
            options.workers = *workers;
        } else if (arg == "--db" && hasValue) {
            options.database = argv[++i];
            // Refused here because main takes an empty database for an absent option and would
            // quietly use another one.
            if (options.database.empty()) {
                std::fprintf(stderr, "billiards-backend: --db needs a file or a postgresql:// address\n");
                return false;
            }
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else {
            std::fprintf(stderr, "billiards-backend: unknown or incomplete argument '%s'\n", argv[i]);
            return false;
        }
    }
    return true;
}

// Each connection takes a file descriptor: the soft limit goes up to the hard one, and the server keeps
// its connection bound below it.
void RaiseOpenFileLimit() {
    rlimit files{};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur >= files.rlim_max) return;
    // Kept for the warning, since the next line overwrites the field with the hard limit.
    rlim_t soft = files.rlim_cur;
    files.rlim_cur = files.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &files) != 0)
        engine::Log::Warningf("billiards-backend: the limit of open files stays at {}", soft);
}

}  // namespace

// Exit codes: 0 after a stop by signal, 1 when there is no key or the server can't be built or
// started, 2 for bad arguments.
int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        PrintUsage();
        return 2;
    }
    // Blocked before any thread starts, so that only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Threads started later inherit this mask. A signal that arrives during start-up stays
    // pending, and sigwait picks it up once the server runs.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Has to come before the lookups below: the settings, the key file and the default database
    // are all found through the data folder.
    if (!options.dataDir.empty()) engine::DataFolder::SetPath(options.dataDir);
    std::string key = engine::Settings::GetString("password");
    if (key.empty()) {
        auto fromFile = BackendKey::Embedded();
        if (!fromFile) {
            engine::Log::Error("billiards-backend: no signing key (setting \"password\" or key file)");
            return 1;
        }
        key = *fromFile;
        engine::Log::Infof("billiards-backend: signing with the key in {}",
                           BackendKey::EmbeddedPath().string());
    }
    if (options.database.empty()) options.database = engine::Settings::GetString(kDatabaseSetting);
    if (options.database.empty())
        options.database = engine::DataFolder::FullPath(EmbeddedBackend::DatabaseFileName).string();
    // The address may carry a password: the log names the database without it.
    std::string database = backend::DescribeDatabase(options.database);

    // Done before the server is built, so that its connection bound is set against the raised
    // limit.
    RaiseOpenFileLimit();
    engine::HttpServerLimits limits = backend::BackendLimits();
    // Zero, meaning no --workers, leaves the number that BackendLimits chose.
    if (options.workers > 0) limits.workers = options.workers;
    if (!Loopback(options.listen))
        engine::Log::Warningf(
            "billiards-backend: listening on {}, not loopback: keep it behind a reverse proxy "
            "that adds TLS",
            options.listen);

    int exitCode = 0;
    try {
        // The constructor stands inside the try because an exception from it, such as for a
        // database that doesn't open, has to end in a logged message and exit code 1.
        backend::BackendServer server(options.database, key, {}, limits);
        if (!server.Start(options.port, options.listen)) return 1;
        engine::Log::Infof("billiards-backend: {} with {} workers, at most {} connections ({} an address)",
                           database, limits.workers, limits.maxConnections, limits.connectionsPerAddress);
        std::printf("billiards-backend: listening on %s\n", server.BaseUrl().c_str());
        // Into a pipe or a file stdout is buffered in blocks; without the flush, a program waiting
        // for this line might not see it until the service ends.
        std::fflush(stdout);
        int signal = 0;
        // The main thread sleeps here while the server works. sigwait takes the pending signal
        // itself, so the default action, ending the process at once, doesn't happen and Stop below
        // gets its turn.
        sigwait(&stopSignals, &signal);
        engine::Log::Infof("billiards-backend: stopping on signal {}", signal);
        server.Stop();
    } catch (const std::exception& e) {
        engine::Log::Errorf("billiards-backend: cannot open {}: {}", database, e.what());
        exitCode = 1;
    }
    return exitCode;
}
