// The stores under the backend: the schema and its version row, and concurrent requests of several
// services (as of several backend processes) on one database.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/json/Json.h"
#include "server/BackendService.h"
#include "server/Postgres.h"
#include "server/Sqlite.h"
#include "support/BackendStores.h"
#include "support/SignedForm.h"
#include "support/TempDataFolder.h"

using backend::BackendService;
using backend::Form;

namespace {

// Each service here is built with this key and Signed signs with it, so the two sides agree on
// every request.
constexpr const char* kKey = "TestKey0123456789";

// Signs the form for this endpoint and passes it straight to Handle, so a request needs no socket.
// The form is taken by value and moved on, which lets callers write it as a braced list.
backend::Reply Signed(BackendService& service, std::string_view endpoint, Form form) {
    return service.Handle(endpoint, test::SignedForm(endpoint, std::move(form), kKey));
}

// A body that does not parse becomes a default Json, so callers never dereference an empty
// optional.
engine::Json Body(const backend::Reply& reply) {
    return engine::ParseJson(reply.body).value_or(engine::Json());
}

// The parameter names the kind of store. Exec compares it with "postgresql" and treats every other
// value as SQLite.
class BackendStores : public ::testing::TestWithParam<std::string> {
  protected:
    // The check belongs in SetUp because a skip raised there keeps the test body from running,
    // while one raised in a helper of the body would merely leave that helper.
    void SetUp() override { BACKEND_STORE_OR_SKIP(GetParam()); }
    std::string NewDatabase(const std::string& name) {
        return test::NewBackendDatabase(GetParam(), folder.Path(), name);
    }
    // Runs sql on the database directly, as an older or newer program would have left it.
    void Exec(const std::string& database, const char* sql) {
        if (GetParam() == "postgresql") {
            // The connection is a temporary that closes at the end of the statement, so nothing of
            // the test's own stays open beside the services.
            backend::PgConnection(database).Exec(sql);
        } else {
            backend::Database(database).Exec(sql);
        }
    }
    // A fixture member outlives the locals of a test body, so the services are destroyed before
    // the folder is.
    test::TempDataFolder folder;
};

TEST_P(BackendStores, TheSchemaIsMadeOnceWithItsVersionRowAndANewerOneIsRefused) {
    std::string database = NewDatabase("schema");
    // Three services starting at once on a new database, as three processes would.
    std::vector<std::unique_ptr<BackendService>> services(3);
    std::vector<std::thread> starts;
    // Each thread fills its own element of the vector, so no lock is needed. The captured
    // reference names the element itself and stays valid after the loop moves on.
    for (auto& service : services)
        starts.emplace_back([&] {
            // An exception that leaves a thread function ends the whole program, so it is turned
            // into a test failure here.
            try {
                service = std::make_unique<BackendService>(database, kKey);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "a service did not start: " << e.what();
            }
        });
    // The pointers are read after the joins, when no thread can still be writing them.
    for (auto& start : starts)
        start.join();
    for (auto& service : services)
        ASSERT_TRUE(service);
    // The checks go through services 0, 1 and 2 in turn, so each of the three racing starts is
    // shown to have left a usable service.
    EXPECT_EQ(services[0]->store().SchemaVersion(), backend::BackendStore::kSchemaVersion);
    EXPECT_EQ(services[1]->store().GoodsList().size(), 3u) << "the default goods are put once";
    // The empty UID asks for a new account, answered with 201. It is the one account counted after
    // the restart below.
    EXPECT_EQ(Body(Signed(*services[2], "gateway/login", {{"Time", "t"}, {"UID", ""}}))["Status"], 201);
    // Every service of the first start is gone before the next one opens the database.
    services.clear();

    BackendService again(database, kKey);
    EXPECT_EQ(again.AccountCount(), 1u) << "a second start keeps what the database holds";

    // Version 2 plays the newer program, which holds while kSchemaVersion is below 2. Raising that
    // constant means raising this number too.
    Exec(database, "UPDATE schema_version SET version = 2");
    EXPECT_THROW(BackendService(database, kKey), backend::StoreError);
}

// A plain TEST, so it runs once on SQLite instead of once for each store.
TEST(BackendStore, AnSqliteDatabaseFromBeforeTheVersionRowIsMigratedInPlace) {
    test::TempDataFolder folder;
    std::string database = folder.File("old.db").string();
    {
        // The tables as the backend made them before it kept a schema version.
        backend::Database old(database);
        // There is no schema_version table here. The account row names three columns and leaves
        // the rest to their defaults, and the single goods row gives the seeding check something
        // to find. The connection closes with the block, before the service opens the file.
        old.Exec(
            "CREATE TABLE accounts (uid TEXT PRIMARY KEY, gold INTEGER NOT NULL DEFAULT 0,"
            " diamond INTEGER NOT NULL DEFAULT 0, points INTEGER NOT NULL DEFAULT 0,"
            " current_stage INTEGER NOT NULL DEFAULT 0, pending_reward INTEGER NOT NULL DEFAULT 0,"
            " rewards_received INTEGER NOT NULL DEFAULT 0, reg_time TEXT NOT NULL);"
            "CREATE TABLE goods (id INTEGER PRIMARY KEY, status TEXT NOT NULL, name TEXT NOT NULL,"
            " num INTEGER NOT NULL, description TEXT NOT NULL, icon TEXT NOT NULL, create_time TEXT NOT NULL,"
            " version INTEGER NOT NULL DEFAULT 1, price INTEGER NOT NULL, sort INTEGER NOT NULL);"
            "CREATE TABLE orders (id INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL,"
            " goods_id INTEGER NOT NULL, goods_name TEXT NOT NULL, address TEXT NOT NULL, phone TEXT NOT "
            "NULL,"
            " user_name TEXT NOT NULL, status TEXT NOT NULL, version INTEGER NOT NULL DEFAULT 1,"
            " create_time TEXT NOT NULL);"
            "INSERT INTO accounts (uid, gold, reg_time) VALUES ('old', 42, '2020-01-02 03:04:05');"
            "INSERT INTO goods VALUES (5, '1', 'kept', 3, 'd', 'i', '2020-01-02 03:04:05', 1, 10, 0)");
    }
    BackendService service(database, kKey);
    EXPECT_EQ(service.store().SchemaVersion(), 1);
    // A known UID returns the stored account, so the 42 gold must have come through the migration.
    auto account = Body(Signed(service, "gateway/login", {{"Time", "t"}, {"UID", "old"}}));
    EXPECT_EQ(account["Gold"], 42);
    auto goods = service.store().GoodsList();
    ASSERT_EQ(goods.size(), 1u) << "a goods list that was there is not seeded again";
    EXPECT_EQ(goods[0].goods.name, "kept");
}

TEST_P(BackendStores, ConcurrentRequestsOfTwoServicesOnOneDatabaseLoseNothingAndGrantOnce) {
    std::string database = NewDatabase("shared");
    BackendService first(database, kKey), second(database, kKey);
    BackendService* services[] = {&first, &second};
    std::string uid = Body(Signed(first, "gateway/login", {{"Time", "t"}, {"UID", ""}}))["UID"];
    // Five in stock at a price of 1 point: five exchanges take 5 of the 100 points granted next.
    first.PutGoods({8, "1", "scarce", 5, "d", "i", 1, 0});
    Signed(first, "gateway/addPoints", {{"OpType", "1"}, {"Points", "100"}, {"Type", "3"}, {"UID", uid}});

    // These give 160 rounds in all, hence 160 gold and 320 diamonds, and 8 * 3 = 24 tries for the
    // five goods.
    constexpr int kThreads = 8, kRounds = 20;
    std::atomic<int> grants{0}, exchanged{0}, soldOut{0}, failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The counter t is copied because the loop goes on changing it. The rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            // Even threads use the first service and odd ones the second, four each, so the same
            // account is changed through both at once.
            BackendService& service = *services[t % 2];
            for (int round = 0; round < kRounds; ++round) {
                // The comparison adds 0 or 1, so failures counts the replies that were not 200.
                failures += Signed(service, "gateway/addPoints",
                                   {{"OpType", "1"}, {"Points", "1"}, {"Type", "1"}, {"UID", uid}})
                                .status != 200;
                failures += Signed(service, "gateway/sett", {{"Diamond", "2"}, {"UID", uid}}).status != 200;
                if (round < 3) {
                    auto reply = Body(Signed(service, "gateway/exchange",
                                             {{"Address", "a"},
                                              {"GoodsID", "8"},
                                              {"PhoneNumber", "1"},
                                              {"UID", uid},
                                              {"UserName", "n"}}));
                    exchanged += reply["State"] == "success";
                    soldOut += reply["Msg"] == "商品已兑完";
                }
            }
            // One offer, then every thread tries to receive it.
            if (t == 0) Signed(service, "gateway/getRewardGold", {{"UID", uid}});
        });
    }
    // The offer made by thread 0 must be stored before any receiver starts, or an early receiver
    // could find nothing to receive.
    for (auto& thread : threads)
        thread.join();
    std::vector<std::thread> receivers;
    for (int t = 0; t < kThreads; ++t) {
        receivers.emplace_back([&, t] {
            auto reply =
                Body(Signed(*services[t % 2], "gateway/receivePoints", {{"Points", "100"}, {"UID", uid}}));
            grants += reply["Points"] == BackendService::kStageRewardPoints;
        });
    }
    for (auto& thread : receivers)
        thread.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(grants, 1) << "one offer is received once";
    EXPECT_EQ(exchanged, 5) << "five in stock";
    // 24 tries less 5 successes leave 19, and each of them must carry the sold-out message.
    EXPECT_EQ(soldOut, kThreads * 3 - 5);
    // Read through the second service, so the totals include what was written through the first.
    auto account = Body(Signed(second, "gateway/login", {{"Time", "t"}, {"UID", uid}}));
    EXPECT_EQ(account["Gold"], kThreads * kRounds);
    EXPECT_EQ(account["Diamond"], 2 * kThreads * kRounds);
    EXPECT_EQ(account["TotalPoints"], 100 - 5 + BackendService::kStageRewardPoints);
    // The Data field is itself JSON text inside the JSON body, so it is parsed a second time.
    auto orders = engine::ParseJson(
        Body(Signed(first, "gateway/exchangeOrderList", {{"Time", "t"}, {"UID", uid}}))["Data"]
            .get<std::string>());
    // One order for each successful exchange; the 19 refused ones leave none.
    EXPECT_EQ(orders->size(), 5u);
    EXPECT_EQ(second.store().GoodsList().front().goods.num, 0);
}

// The TEST_P cases above run once for each value given here; without an instantiation they would
// not run at all.
INSTANTIATE_TEST_SUITE_P(Stores, BackendStores, test::BackendStoreValues(), test::BackendStoreName);

}  // namespace
