// The game's own backend as a stand-alone service on the loopback interface:
//   billiards-backend [--port N] [--db FILE] [--data-dir DIR]
// The signing key is the "password" setting (settings.json of the data folder or the environment
// variable BILLIARDS_SETTING_PASSWORD), else the key file of the data folder (made when missing).
// Prints "listening on <url>" once it serves; SIGTERM or SIGINT stops it cleanly.
#include <pthread.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/res/Settings.h"
#include "engine/storage/DataFolder.h"
#include "protocol/BackendKey.h"
#include "server/BackendServer.h"
#include "server/EmbeddedBackend.h"

namespace {

struct Options {
    int port = 0;
    std::string database;
    std::string dataDir;
};

void PrintUsage() {
    std::fprintf(stderr,
                 "usage: billiards-backend [--port N] [--db FILE] [--data-dir DIR]\n"
                 "  --port N          listen on 127.0.0.1:N (0 or absent: a free port)\n"
                 "  --db FILE         the SQLite database (default: backend.db in the data folder)\n"
                 "  --data-dir DIR    the data folder (settings, key file)\n");
}

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        bool hasValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            std::exit(0);
        } else if (arg == "--port" && hasValue) {
            // Digits only: an empty text, a sign or spaces are no port.
            std::string_view text = argv[++i];
            int port = -1;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
            if (text.empty() || error != std::errc() || end != text.data() + text.size() || port < 0 ||
                port > 65535) {
                std::fprintf(stderr, "billiards-backend: --port needs a number from 0 to 65535\n");
                return false;
            }
            options.port = port;
        } else if (arg == "--db" && hasValue) {
            options.database = argv[++i];
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else {
            std::fprintf(stderr, "billiards-backend: unknown or incomplete argument '%s'\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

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
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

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
    if (options.database.empty())
        options.database = engine::DataFolder::FullPath(EmbeddedBackend::DatabaseFileName).string();

    int exitCode = 0;
    try {
        backend::BackendServer server(options.database, key);
        if (!server.Start(options.port)) return 1;
        std::printf("billiards-backend: listening on %s\n", server.BaseUrl().c_str());
        std::fflush(stdout);
        int signal = 0;
        sigwait(&stopSignals, &signal);
        engine::Log::Infof("billiards-backend: stopping on signal {}", signal);
        server.Stop();
    } catch (const std::exception& e) {
        engine::Log::Errorf("billiards-backend: cannot open {}: {}", options.database, e.what());
        exitCode = 1;
    }
    return exitCode;
}
