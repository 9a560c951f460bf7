#pragma once
// The game's own backend run inside the game: when the backend address setting is "embedded" (the
// default), StartIfConfigured starts it on a free loopback port with its database in the data folder
// ("backend.db") and the data folder's signing key, and publishes its address to the backend client
// (BackendAddress). The program calls Stop before it exits. Main thread only.
#include <string>
#include <string_view>

class EmbeddedBackend {
  public:
    static constexpr std::string_view DatabaseFileName = "backend.db";

    // Starts it when configured and not running yet. False (logged) when it is configured but cannot
    // start; true otherwise.
    static bool StartIfConfigured();
    static void Stop();
    static bool IsRunning();
    // "http://127.0.0.1:<port>/" while running, else empty.
    static std::string BaseUrl();
};
