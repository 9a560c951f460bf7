/*
 * Checks the backend's request handling directly, without HTTP: accounts, signatures, balances,
 * goods and exchanges. A case hands an endpoint and a form to Call, which signs the form, passes
 * it to the service's Handle, compares the status and returns the parsed reply. Each case starts
 * with a service on a database of its own, and cases that need other limits open further services
 * beside it. The state under test lives in the store, so the steps within a case build on each
 * other and their order matters. The whole suite is repeated for every store the build offers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/json/Json.h"
#include "protocol/RequestSignature.h"
#include "server/BackendService.h"
#include "support/BackendStores.h"
#include "support/SignedForm.h"
#include "support/TempDataFolder.h"

using backend::BackendService;
using backend::Form;

namespace {

// The services and the signing in Call must use the same key, or every signed request would end in
// 403.
constexpr const char* kKey = "TestKey0123456789";

// Every case runs against each store.
class Backend : public ::testing::TestWithParam<std::string> {
  protected:
    // The service is held by pointer because it can only be opened here, once the check has found
    // the store available.
    void SetUp() override {
        BACKEND_STORE_OR_SKIP(GetParam());
        owned = std::make_unique<BackendService>(Database("backend"), kKey);
    }
    // The name keeps several databases of one case apart, such as backend, limited and top.
    std::string Database(const std::string& name) {
        return test::NewBackendDatabase(GetParam(), folder.Path(), name);
    }

    // Declared before the service and so destroyed after it: a database file is closed before its
    // folder goes.
    test::TempDataFolder folder;
    std::unique_ptr<BackendService> owned;
    BackendService& service() { return *owned; }

    // A signed request: the fields sorted by name, then Sign (a login's empty UID is not signed).
    engine::Json Call(std::string_view endpoint, Form form, int expectedStatus = 200,
                      BackendService* to = nullptr) {
        // Without a service given, the request goes to the fixture's own.
        auto reply =
            (to ? *to : service()).Handle(endpoint, test::SignedForm(endpoint, std::move(form), kKey));
        EXPECT_EQ(reply.status, expectedStatus) << endpoint << ": " << reply.body;
        // The parsed value is used unchecked, so Call suits only requests whose reply is JSON,
        // whatever its status.
        return *engine::ParseJson(reply.body);
    }
    std::string NewAccount(BackendService& to) {
        // An empty UID asks for a new account; the reply carries the id it was given.
        return Call("gateway/login", {{"Time", "2024-05-06 07:08:09"}, {"UID", ""}}, 200, &to)["UID"];
    }
    std::string NewAccount() { return NewAccount(service()); }
};

TEST_P(Backend, LoginCreatesKnowsAndRejectsAccounts) {
    auto created = Call("gateway/login", {{"Time", "t"}, {"UID", ""}});
    std::string uid = created["UID"];
    EXPECT_EQ(uid.size(), 32u);
    // This Status is a member of the body: 201 for a new account, 200 for a known one, 101 for an
    // unknown one. The HTTP status that Call checks is 200 in all three cases.
    EXPECT_EQ(created["Status"], 201);
    auto known = Call("gateway/login", {{"Time", "t"}, {"UID", uid}});
    EXPECT_EQ(known["Status"], 200);
    EXPECT_EQ(known["Gold"], 0);

    auto unknown = Call("gateway/login", {{"Time", "t"}, {"UID", "nobody"}});
    EXPECT_EQ(unknown["Status"], 101);
    // The reply for an unknown account is signed too, over its Status and the id as it was sent.
    EXPECT_EQ(unknown["Sign"], RequestSignature({{"Status", "101"}, {"UID", "nobody"}}, kKey));
}

TEST_P(Backend, RequestsWithoutAValidSignAreForbidden) {
    // No Sign at all, as against the wrong one that follows.
    EXPECT_EQ(service().Handle("gateway/login", {{"Time", "t"}, {"UID", ""}}).status, 403);
    Form wrong{{"Time", "t"}, {"UID", ""}, {"Sign", std::string(32, '0')}};
    EXPECT_EQ(service().Handle("gateway/login", wrong).status, 403);
    // A login without an id signs only its time; a Sign over the empty UID does not verify.
    Form emptyIdSigned{{"Time", "t"}, {"UID", ""}};
    // The signature is computed before the field is appended, so it does not cover itself.
    emptyIdSigned.emplace_back("Sign", RequestSignature(emptyIdSigned, kKey));
    EXPECT_EQ(service().Handle("gateway/login", emptyIdSigned).status, 403);
    // The system time is the exception: it is answered for an empty form without a Sign.
    auto time = service().Handle("gateway/getSystemTime", {});
    EXPECT_EQ(time.status, 200);
    std::string systemTime = (*engine::ParseJson(time.body))["SystemTime"];
    EXPECT_EQ(systemTime.size(), 19u);  // yyyy-MM-dd HH:mm:ss
    // None of the refused logins may have left an account behind.
    EXPECT_EQ(service().AccountCount(), 0u);
}

TEST_P(Backend, BalancesChangeSettleAndNeverGoNegative) {
    std::string uid = NewAccount();
    EXPECT_EQ(Call("gateway/addPoints",
                   {{"OpType", "1"}, {"Points", "50"}, {"Type", "1"}, {"UID", uid}})["TotalPoints"],
              50);
    // OpType 2 subtracts. Taking 80 from 50 succeeds and leaves 0, not -30.
    EXPECT_EQ(Call("gateway/addPoints",
                   {{"OpType", "2"}, {"Points", "80"}, {"Type", "1"}, {"UID", uid}})["TotalPoints"],
              0);
    // Text that is no number is a bad request, not an amount of zero.
    Call("gateway/addPoints", {{"OpType", "1"}, {"Points", "abc"}, {"Type", "1"}, {"UID", uid}}, 400);
    Call("gateway/sett", {{"Diamond", "30"}, {"Stage", "12"}, {"UID", uid}});
    auto account = Call("gateway/login", {{"Time", "t"}, {"UID", uid}});
    EXPECT_EQ(account["Diamond"], 30);
    EXPECT_EQ(account["CurrentStage"], 12);

    // A stage reward can be received once, and only as much as was offered.
    EXPECT_EQ(Call("gateway/getRewardGold", {{"UID", uid}})["Points"], BackendService::kStageRewardPoints);
    // The claim of 100000 is cut to the amount that getRewardGold offered just before; that call
    // has to come first.
    EXPECT_EQ(Call("gateway/receivePoints", {{"Points", "100000"}, {"UID", uid}})["Points"],
              BackendService::kStageRewardPoints);
    // The first claim used up the offer, so a second one succeeds but yields nothing.
    EXPECT_EQ(Call("gateway/receivePoints", {{"Points", "100"}, {"UID", uid}})["Points"], 0);
}

TEST_P(Backend, AmountsBeyondTheirCeilingOrPastTheLargestBalanceAreRefusedNotClamped) {
    // The ceilings are for gold, diamonds, points and stage, in the order of Type 1 to 4 in
    // addPoints.
    BackendService limited(Database("limited"), kKey, {100, 20, 30, 40});
    std::string uid = NewAccount(limited);
    struct Case {
        const char* endpoint;
        Form form;
        int status;
    };
    // The cases run in this order on one account. Each ceiling is tried at or just above its
    // value, and a subtraction is held to it as well as an addition.
    const Case cases[] = {
        {"gateway/addPoints", {{"OpType", "1"}, {"Points", "100"}, {"Type", "1"}, {"UID", uid}}, 200},
        {"gateway/addPoints", {{"OpType", "1"}, {"Points", "101"}, {"Type", "1"}, {"UID", uid}}, 403},
        {"gateway/addPoints", {{"OpType", "2"}, {"Points", "101"}, {"Type", "1"}, {"UID", uid}}, 403},
        {"gateway/addPoints", {{"OpType", "1"}, {"Points", "21"}, {"Type", "2"}, {"UID", uid}}, 403},
        {"gateway/addPoints", {{"OpType", "1"}, {"Points", "31"}, {"Type", "3"}, {"UID", uid}}, 403},
        {"gateway/addPoints", {{"OpType", "1"}, {"Points", "41"}, {"Type", "4"}, {"UID", uid}}, 403},
        {"gateway/sett",
         {{"Diamond", "20"}, {"Gold", "100"}, {"Points", "30"}, {"Stage", "40"}, {"UID", uid}},
         200},
        {"gateway/sett", {{"Diamond", "21"}, {"UID", uid}}, 403},
        {"gateway/sett", {{"Gold", "101"}, {"UID", uid}}, 403},
        {"gateway/sett", {{"Points", "31"}, {"UID", uid}}, 403},
        {"gateway/sett", {{"Stage", "41"}, {"UID", uid}}, 403},
        {"gateway/receivePoints", {{"Points", "31"}, {"UID", uid}}, 403},
    };
    for (const Case& c : cases)
        Call(c.endpoint, c.form, c.status, &limited);
    auto account = Call("gateway/login", {{"Time", "t"}, {"UID", uid}}, 200, &limited);
    // Only the accepted cases count: 100 gold from addPoints and 100 from sett. The sum of 200
    // shows that the ceiling of 100 limits a single change and not the balance.
    EXPECT_EQ(account["Gold"], 200);
    EXPECT_EQ(account["Diamond"], 20);
    EXPECT_EQ(account["TotalPoints"], 30);
    EXPECT_EQ(account["CurrentStage"], 40);

    // A balance is never carried past the largest 32-bit value, where it would have to be clamped.
    BackendService top(Database("top"), kKey, {INT32_MAX, 1, 1, 1});
    std::string rich = NewAccount(top);
    std::string most = std::to_string(INT32_MAX);
    Call("gateway/addPoints", {{"OpType", "1"}, {"Points", most}, {"Type", "1"}, {"UID", rich}}, 200, &top);
    // One gold is far below the ceiling, but 2,147,483,647 + 1 does not fit, so the change is
    // refused whole.
    Call("gateway/addPoints", {{"OpType", "1"}, {"Points", "1"}, {"Type", "1"}, {"UID", rich}}, 403, &top);
    Call("gateway/sett", {{"Gold", "1"}, {"UID", rich}}, 403, &top);
    // The balance still stands at the maximum after both refusals.
    EXPECT_EQ(Call("gateway/login", {{"Time", "t"}, {"UID", rich}}, 200, &top)["Gold"], INT32_MAX);
}

TEST_P(Backend, SuccessRepliesListTheirMembersInTheOrderOfTheClientsRecords) {
    std::string uid = NewAccount();
    // Gives the account enough points for the exchange below, which must succeed to show its
    // success reply.
    Call("gateway/addPoints", {{"OpType", "1"}, {"Points", "600"}, {"Type", "3"}, {"UID", uid}});
    service().PutGoods({7, "1", "g", 5, "d", "i", 10, 0});
    struct Case {
        const char* endpoint;
        Form form;
        std::vector<std::string> members;
    };
    // Names are compared letter by letter and in order, so Sing in the addPoints reply counts as
    // it is written.
    const Case cases[] = {
        {"gateway/login",
         {{"Time", "t"}, {"UID", uid}},
         {"State", "UID", "Gold", "Diamond", "TotalPoints", "CurrentStage", "Sign", "Status"}},
        {"gateway/addPoints",
         {{"OpType", "1"}, {"Points", "1"}, {"Type", "1"}, {"UID", uid}},
         {"Sing", "State", "TotalPoints"}},
        {"gateway/getUserRegTime", {{"UID", uid}}, {"UID", "Msg", "Sign", "State", "RegTime"}},
        {"gateway/getRewardGold", {{"UID", uid}}, {"Msg", "Sign", "State", "Points"}},
        {"gateway/receivePoints", {{"Points", "1"}, {"UID", uid}}, {"State", "Points"}},
        {"gateway/sett", {{"Gold", "1"}, {"UID", uid}}, {"State"}},
        {"gateway/goodsList", {{"Time", "t"}}, {"State", "Sign", "Data"}},
        {"gateway/exchange",
         {{"Address", "a"}, {"GoodsID", "7"}, {"PhoneNumber", "1"}, {"UID", uid}, {"UserName", "n"}},
         {"State", "Msg", "TotalPoints"}},
        {"gateway/exchangeOrderList", {{"Time", "t"}, {"UID", uid}}, {"State", "Sign", "Data"}},
    };
    // Works because engine::Json keeps members in the order of the text; a type that sorted its
    // keys would hide a wrong order.
    auto members = [](const engine::Json& reply) {
        std::vector<std::string> names;
        for (auto it = reply.begin(); it != reply.end(); ++it)
            names.push_back(it.key());
        return names;
    };
    for (const Case& c : cases) {
        auto reply = Call(c.endpoint, c.form);
        EXPECT_EQ(members(reply), c.members) << c.endpoint;
        EXPECT_EQ(reply["State"], "success") << c.endpoint;
    }
    // Sent without a signature, so it goes straight to Handle and not through the table.
    auto time = *engine::ParseJson(service().Handle("gateway/getSystemTime", {}).body);
    EXPECT_EQ(members(time), (std::vector<std::string>{"Msg", "Sign", "State", "SystemTime"}));
}

TEST_P(Backend, SqlLikeTextIsPlainData) {
    std::string uid = NewAccount();
    // Pasted into a query, this text would match every row, including the account just made.
    // Status 101 shows that it was compared as an id.
    auto reply = Call("gateway/login", {{"Time", "t"}, {"UID", "x' OR '1'='1"}});
    EXPECT_EQ(reply["Status"], 101);
    // An id with a NUL byte, or one that is not UTF-8, is an unknown account, never one cut short.
    for (std::string odd : {uid + std::string(1, '\0') + "x", std::string("\xff\xfe")})
        EXPECT_EQ(Call("gateway/login", {{"Time", "t"}, {"UID", odd}})["Status"], 101);
    // addPoints answers an unknown account with HTTP status 404, where login reports it in the
    // body.
    Call("gateway/addPoints", {{"OpType", "1"}, {"Points", "5"}, {"Type", "3"}, {"UID", "' OR 1=1 --"}}, 404);
    EXPECT_EQ(service().AccountCount(), 1u);
    // The goods with id 3 come with a new database and cost 5000 points, so this pays for exactly
    // two exchanges.
    Call("gateway/addPoints", {{"OpType", "1"}, {"Points", "10000"}, {"Type", "3"}, {"UID", uid}});
    Form order{{"Address", "'); DROP TABLE orders; --"},
               {"GoodsID", "3"},
               {"PhoneNumber", "1"},
               {"UID", uid},
               {"UserName", "Robert'); --"}};
    EXPECT_EQ(Call("gateway/exchange", order)["TotalPoints"], 5000);
    // Data is a JSON text inside the JSON reply, so it has to be parsed a second time.
    auto orders = *engine::ParseJson(
        Call("gateway/exchangeOrderList", {{"Time", "t"}, {"UID", uid}})["Data"].get<std::string>());
    ASSERT_EQ(orders.size(), 1u);
    // The address comes back unchanged, and the orders table is still there to return it.
    EXPECT_EQ(orders[0]["address"], "'); DROP TABLE orders; --");

    // An address with a NUL byte: SQLite keeps its bytes; PostgreSQL, whose text cannot hold it,
    // refuses the exchange whole (nothing spent, nothing ordered) rather than cutting it short.
    bool postgres = GetParam() == "postgresql";
    // Address is the first field of the form. The length of 7 is needed because a plain literal
    // would end at the NUL and give only Road.
    order[0].second = std::string("Road\0 1", 7);
    Call("gateway/exchange", order, postgres ? 500 : 200);
    auto account = Call("gateway/login", {{"Time", "t"}, {"UID", uid}});
    // With SQLite the second exchange takes the remaining 5000 points; with PostgreSQL they are
    // still there.
    EXPECT_EQ(account["TotalPoints"], postgres ? 5000 : 0);
}

TEST_P(Backend, GoodsTravelAsJsonTextAndExchangesSpendPoints) {
    // One piece in stock, a price of 30 and a sort value of 0. The quotes and the backslash have
    // to survive being escaped twice, as Data is JSON within JSON.
    service().PutGoods({9, "1", "Quote \"cue\"", 1, "back\\slash and \"quotes\"", "icon", 30, 0});
    auto list = Call("gateway/goodsList", {{"Time", "t"}});
    auto rows = *engine::ParseJson(list["Data"].get<std::string>());
    // Three goods are already in a new database; this one is the fourth.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["id"], 9);  // sorted by sort
    EXPECT_EQ(rows[0]["description"], "back\\slash and \"quotes\"");

    std::string uid = NewAccount();
    Form order{
        {"Address", "Road 1"}, {"GoodsID", "9"}, {"PhoneNumber", "123"}, {"UID", uid}, {"UserName", "Li"}};
    // The message says that there are not enough points. A refused exchange still has HTTP status
    // 200, so only the body tells it from a success.
    EXPECT_EQ(Call("gateway/exchange", order)["Msg"], "积分不足");
    Call("gateway/addPoints", {{"OpType", "1"}, {"Points", "40"}, {"Type", "3"}, {"UID", uid}});
    auto done = Call("gateway/exchange", order);
    EXPECT_EQ(done["State"], "success");
    // 40 points less the price of 30.
    EXPECT_EQ(done["TotalPoints"], 10);
    // The message says that the goods are sold out. The 10 points left would not suffice either,
    // so the stock is checked before the points.
    EXPECT_EQ(Call("gateway/exchange", order)["Msg"], "商品已兑完");
    auto orders = *engine::ParseJson(
        Call("gateway/exchangeOrderList", {{"Time", "t"}, {"UID", uid}})["Data"].get<std::string>());
    // Of three attempts only the successful one left an order.
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["goodsName"], "Quote \"cue\"");
    // An order gives the goods id as text, while the goods list gives it as a number.
    EXPECT_EQ(orders[0]["goodsId"], "9");
}

// Runs each case once for every store value and puts the store into the test's name, so a failure
// shows which one it concerns.
INSTANTIATE_TEST_SUITE_P(Stores, Backend, test::BackendStoreValues(), test::BackendStoreName);

}  // namespace
