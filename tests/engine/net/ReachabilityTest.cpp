// Network reachability from the setting, an override, or a TCP probe of the backend (loopback only).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/net/HttpServer.h"
#include "engine/net/Reachability.h"
#include "engine/res/Settings.h"
#include "support/EngineFixture.h"
#include "support/TempDataFolder.h"

namespace {

using engine::NetworkReachability;
using engine::Reachability;
using engine::ReachabilityMode;
using engine::Settings;

class ReachabilityTest : public test::EngineTest {
  protected:
    test::TempDataFolder folder;
};

TEST_F(ReachabilityTest, TheSettingChoosesTheMode) {
    struct Case {
        const char* setting;
        NetworkReachability expected;
    };
    // "not-reachable" and "NotReachable" select the same mode, so two spellings are accepted.
    // "sometimes" names no mode: it falls back to reachable and logs one warning.
    for (const Case& c : {Case{"reachable", NetworkReachability::ReachableViaLocalAreaNetwork},
                          Case{"not-reachable", NetworkReachability::NotReachable},
                          Case{"NotReachable", NetworkReachability::NotReachable},
                          Case{"sometimes", NetworkReachability::ReachableViaLocalAreaNetwork}}) {
        // Each case gets a Runtime of its own. The new one is constructed before the assignment
        // destroys the old one, so two exist for a moment.
        runtime = std::make_unique<engine::Runtime>();
        Settings::Set("reachability", c.setting);
        // Cleared after the setting is stored, so the count below covers the query alone.
        engine::Log::ClearCounts();
        EXPECT_EQ(Reachability::internetReachability(), c.expected) << c.setting;
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning),
                  std::string(c.setting) == "sometimes" ? 1 : 0);
    }
}

TEST_F(ReachabilityTest, TestsOverrideTheSetting) {
    Settings::Set("reachability", "reachable");
    Reachability::SetMode(ReachabilityMode::NotReachable);
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::NotReachable);
    // Clearing hands the choice back to the setting, which still says reachable because the
    // override never changed it.
    Reachability::ClearMode();
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ReachabilityTest, ProbeConnectsToTheBackendHost) {
    engine::HttpServer backend;
    ASSERT_TRUE(backend.Start());
    Settings::Set("reachability", "probe");
    Settings::Set("backendAddress", backend.BaseUrl());
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);

    // The port is noted while the server runs and probed again after Stop. Nothing listens there
    // by then, so the same query that succeeded above now has to fail.
    int port = backend.port();
    backend.Stop();
    Reachability::SetProbeTarget("127.0.0.1", port);
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::NotReachable);

    Settings::Set("backendAddress", "embedded");
    runtime = std::make_unique<engine::Runtime>();
    EXPECT_EQ(Reachability::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork)
        << "an embedded backend runs in this process";
}

}  // namespace
