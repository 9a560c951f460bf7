#pragma once
// Where the backend client finds the game's own backend. The address setting names a backend
// elsewhere, or "embedded" (the default): then the game runs the backend in-process on a free
// loopback port, and that backend publishes its address here while it runs. Main thread only.
#include <string>
#include <string_view>

class BackendAddress {
  public:
    static constexpr std::string_view Setting = "backendAddress";
    static constexpr std::string_view Embedded = "embedded";

    // Whether the address setting asks for the in-process backend.
    static bool IsEmbedded();
    // "http://127.0.0.1:<port>/" while the in-process backend runs, else empty.
    static const std::string& EmbeddedBaseUrl();
    // Called by the in-process backend when it starts (its address) and stops (empty).
    static void PublishEmbedded(std::string baseUrl);
};
