// The backend over HTTP while its PostgreSQL server stalls (every process of it stopped) for longer
// than a request's deadline: no worker waits without a bound, and afterwards each account holds
// exactly the changes whose success was answered: what was not answered was not done.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/json/Json.h"
#include "engine/net/Url.h"
#include "protocol/BackendKey.h"
#include "server/BackendServer.h"
#include "support/PostgresCluster.h"
#include "support/SignedForm.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Client {
    explicit Client(int port) : http("127.0.0.1", port) {
        http.set_keep_alive(true);
        // Longer than the server's deadline: only the server gives up on a request.
        http.set_read_timeout(15);
    }

    // The reply's JSON when it came with status 200; else null.
    engine::Json Post(const std::string& endpoint, engine::FormFields form, const std::string& key) {
        auto reply =
            http.Post(("/" + endpoint).c_str(), engine::EncodeForm(test::SignedForm(endpoint, form, key)),
                      "application/x-www-form-urlencoded");
        if (!reply || reply->status != 200) return nullptr;
        return engine::ParseJson(reply->body).value_or(engine::Json());
    }

    httplib::Client http;
};

TEST(BackendDatabaseStall, NoChangeIsCommittedThatWasNotAnswered) {
    // A cluster of its own: the test stops it.
    std::string error;
    auto cluster = test::PostgresCluster::Start(false, error);
    if (!cluster) {
        if (test::PostgresCluster::ServerPrograms().empty()) GTEST_SKIP() << error;
        FAIL() << error;
    }
    std::string key = BackendKey::Generate();
    engine::HttpServerLimits limits = backend::BackendLimits();
    limits.requestSeconds = 2;
    backend::BackendServer server(cluster->NewDatabase(), key, {}, limits);
    ASSERT_TRUE(server.Start());

    constexpr int kClients = 8;
    std::vector<std::string> uids;
    Client setup(server.port());
    for (int i = 0; i < kClients; ++i) {
        auto login = setup.Post("gateway/login", {{"Time", "t"}, {"UID", ""}}, key);
        ASSERT_TRUE(login.is_object());
        uids.push_back(login.value("UID", ""));
    }

    // Each client adds one gold at a time to its own account, counting the additions answered.
    std::atomic<bool> stop{false};
    std::vector<int> answered(kClients, 0), unanswered(kClients, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back([&, i] {
            Client client(server.port());
            while (!stop) {
                auto reply =
                    client.Post("gateway/addPoints",
                                {{"OpType", "1"}, {"Points", "1"}, {"Type", "1"}, {"UID", uids[i]}}, key);
                bool done = reply.is_object() && reply.value("State", "") == "success";
                ++(done ? answered : unanswered)[i];
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (!cluster->Pause()) {
        stop = true;
        for (auto& thread : threads)
            thread.join();
        FAIL() << "the database could not be stopped";
    }
    auto paused = Clock::now();
    // Meanwhile a request that needs no database is answered at once.
    Client other(server.port());
    EXPECT_TRUE(other.Post("gateway/getSystemTime", {{"Time", "t"}}, key).is_object());
    EXPECT_LT(Clock::now() - paused, std::chrono::seconds(1));
    std::this_thread::sleep_until(paused + std::chrono::seconds(5));
    cluster->Resume();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    stop = true;
    for (auto& thread : threads)
        thread.join();

    int lost = 0;
    for (int i = 0; i < kClients; ++i) {
        lost += unanswered[i];
        auto account = setup.Post("gateway/login", {{"Time", "t"}, {"UID", uids[i]}}, key);
        ASSERT_TRUE(account.is_object()) << i;
        // A COMMIT the database had already taken when it stopped ends when it resumes, and nothing
        // can take it back; every later change of a request past its deadline is rolled back, so a
        // client (one request at a time) holds at most that one unanswered addition.
        const int gold = account.value("Gold", -1);
        EXPECT_GE(gold, answered[i]) << "client " << i;
        EXPECT_LE(gold, answered[i] + 1)
            << "client " << i << ": " << answered[i] << " additions answered, " << unanswered[i] << " not";
    }
    EXPECT_GE(lost, kClients) << "every client had a request in the stall";
}

}  // namespace
