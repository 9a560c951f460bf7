// A few seconds of the load test (bench/bench_backend_load runs it for longer): three backend
// processes on one PostgreSQL database under fifty clients, after which every balance and the stock
// add up; and the same while one of the processes is killed.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>

#include "protocol/BackendKey.h"
#include "server/BackendService.h"
#include "support/BackendFleet.h"
#include "support/BackendLoad.h"
#include "support/BackendStores.h"
#include "support/TempDataFolder.h"

namespace {

// Both the stored goods and the load's options take these values, so the price the load reckons
// with is the price charged.
constexpr int kGoods = 100, kPrice = 10;

class BackendLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        BACKEND_STORE_OR_SKIP(std::string("postgresql"));
        // Each test gets a new database, so the sums checked after one load hold nothing from
        // another.
        database = test::PostgresCluster::Shared()->NewDatabase();
        // A temporary service stores the goods and is gone before the backends start. Its stock of
        // 1,000,000 is five times maxRequests.
        backend::BackendService(database, key)
            .PutGoods({kGoods, "1", "load", 1'000'000, "d", "i", kPrice, 0});
    }

    test::BackendLoadOptions Options(const test::BackendFleet& fleet) {
        test::BackendLoadOptions options;
        options.baseUrls = fleet.BaseUrls();
        options.key = key;
        options.clients = 50;
        options.seconds = 3;
        options.goodsId = kGoods;
        options.goodsPrice = kPrice;
        options.maxRequests = 200'000;
        return options;
    }

    // Joins the faults into one text, so that comparing it with an empty one prints each of them
    // on failure.
    static std::string Faults(const test::BackendLoadResult& result) {
        std::string text;
        for (const auto& fault : result.faults)
            text += fault + "\n";
        return text;
    }

    test::TempDataFolder folder;
    std::string key = BackendKey::Generate();
    std::string database;
};

TEST_F(BackendLoad, ThreeProcessesOnOneDatabaseKeepEveryBalanceAndTheStock) {
    test::BackendFleet fleet(BILLIARDS_BACKEND_EXE, database, key, 3, folder.Path());
    ASSERT_EQ(fleet.error(), "");
    auto result = test::RunBackendLoad(Options(fleet));
    std::printf("three backends: %llu requests in %.1f s, %.0f/s, p99 %.1f ms\n",
                static_cast<unsigned long long>(result.answered), result.seconds, result.requestsPerSecond,
                result.p99Milliseconds);
    EXPECT_EQ(Faults(result), "");
    // A floor on the work done: balances that add up after hardly any requests would prove little.
    EXPECT_GT(result.answered, 500u);
    // No process dies here, so every request must be answered. The test with the kill only prints
    // this count.
    EXPECT_EQ(result.unanswered, 0u);
    // A clean stop: a sanitizer's report in a backend would show in its exit status.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(fleet.Process(i).StopWith(SIGTERM, 15000), 0) << "backend " << i;
}

TEST_F(BackendLoad, AProcessKilledDuringTheLoadLosesNoAcknowledgedChange) {
    test::BackendFleet fleet(BILLIARDS_BACKEND_EXE, database, key, 3, folder.Path());
    ASSERT_EQ(fleet.error(), "");
    auto options = Options(fleet);
    options.seconds = 4;
    // Must name the same process that midway kills.
    options.killedBackend = 1;
    // SIGKILL cannot be caught, so the process gets no chance to finish or roll back anything
    // itself.
    options.midway = [&] { ::kill(fleet.Process(1).Pid(), SIGKILL); };
    auto result = test::RunBackendLoad(options);
    std::printf("three backends, one killed halfway: %llu answered, %llu unanswered\n",
                static_cast<unsigned long long>(result.answered),
                static_cast<unsigned long long>(result.unanswered));
    EXPECT_EQ(Faults(result), "");
    EXPECT_GT(result.answered, 500u);
    // Death by a signal is reported as 128 plus its number, here 128 + 9 = 137.
    EXPECT_EQ(fleet.Process(1).WaitForExit(5000), 128 + SIGKILL);
    // The two survivors must still stop cleanly after losing their neighbour.
    for (int i : {0, 2})
        EXPECT_EQ(fleet.Process(i).StopWith(SIGTERM, 15000), 0) << "backend " << i;
}

}  // namespace
