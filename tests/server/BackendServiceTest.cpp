#include <gtest/gtest.h>

#include <algorithm>

#include "engine/json/Json.h"
#include "protocol/RequestSignature.h"
#include "server/BackendService.h"
#include "support/TempDataFolder.h"

using backend::BackendService;
using backend::Form;

namespace {

constexpr const char* kKey = "TestKey0123456789";

class Backend : public ::testing::Test {
  protected:
    test::TempDataFolder folder;
    BackendService service{(folder.Path() / "backend.db").string(), kKey};

    // A signed request: the fields sorted by name, then Sign (a login's empty UID is not signed).
    engine::Json Call(std::string_view endpoint, Form form, int expectedStatus = 200) {
        std::sort(form.begin(), form.end());
        Form signedFields;
        for (const auto& field : form)
            if (endpoint != "gateway/login" || field.first != "UID" || !field.second.empty())
                signedFields.push_back(field);
        form.emplace_back("Sign", RequestSignature(signedFields, kKey));
        auto reply = service.Handle(endpoint, form);
        EXPECT_EQ(reply.status, expectedStatus) << endpoint << ": " << reply.body;
        return *engine::ParseJson(reply.body);
    }
    std::string NewAccount() {
        return Call("gateway/login", {{"Time", "2024-05-06 07:08:09"}, {"UID", ""}})["UID"];
    }
};

TEST_F(Backend, LoginCreatesKnowsAndRejectsAccounts) {
    auto created = Call("gateway/login", {{"Time", "t"}, {"UID", ""}});
    std::string uid = created["UID"];
    EXPECT_EQ(uid.size(), 32u);
    EXPECT_EQ(created["Status"], 201);
    auto known = Call("gateway/login", {{"Time", "t"}, {"UID", uid}});
    EXPECT_EQ(known["Status"], 200);
    EXPECT_EQ(known["Gold"], 0);

    auto unknown = Call("gateway/login", {{"Time", "t"}, {"UID", "nobody"}});
    EXPECT_EQ(unknown["Status"], 101);
    EXPECT_EQ(unknown["Sign"], RequestSignature({{"Status", "101"}, {"UID", "nobody"}}, kKey));
}

TEST_F(Backend, RequestsWithoutAValidSignAreForbidden) {
    EXPECT_EQ(service.Handle("gateway/login", {{"Time", "t"}, {"UID", ""}}).status, 403);
    Form wrong{{"Time", "t"}, {"UID", ""}, {"Sign", std::string(32, '0')}};
    EXPECT_EQ(service.Handle("gateway/login", wrong).status, 403);
    // A login without an id signs only its time; a Sign over the empty UID does not verify.
    Form emptyIdSigned{{"Time", "t"}, {"UID", ""}};
    emptyIdSigned.emplace_back("Sign", RequestSignature(emptyIdSigned, kKey));
    EXPECT_EQ(service.Handle("gateway/login", emptyIdSigned).status, 403);
    auto time = service.Handle("gateway/getSystemTime", {});
    EXPECT_EQ(time.status, 200);
    std::string systemTime = (*engine::ParseJson(time.body))["SystemTime"];
    EXPECT_EQ(systemTime.size(), 19u);  // yyyy-MM-dd HH:mm:ss
    EXPECT_EQ(service.AccountCount(), 0u);
}

TEST_F(Backend, BalancesChangeSettleAndNeverGoNegative) {
    std::string uid = NewAccount();
    EXPECT_EQ(Call("gateway/addPoints",
                   {{"OpType", "1"}, {"Points", "50"}, {"Type", "1"}, {"UID", uid}})["TotalPoints"],
              50);
    EXPECT_EQ(Call("gateway/addPoints",
                   {{"OpType", "2"}, {"Points", "80"}, {"Type", "1"}, {"UID", uid}})["TotalPoints"],
              0);
    Call("gateway/addPoints", {{"OpType", "1"}, {"Points", "abc"}, {"Type", "1"}, {"UID", uid}}, 400);
    Call("gateway/sett", {{"Diamond", "30"}, {"Stage", "12"}, {"UID", uid}});
    auto account = Call("gateway/login", {{"Time", "t"}, {"UID", uid}});
    EXPECT_EQ(account["Diamond"], 30);
    EXPECT_EQ(account["CurrentStage"], 12);

    // A stage reward can be received once, and only as much as was offered.
    EXPECT_EQ(Call("gateway/getRewardGold", {{"UID", uid}})["Points"], BackendService::kStageRewardPoints);
    EXPECT_EQ(Call("gateway/receivePoints", {{"Points", "100000"}, {"UID", uid}})["Points"],
              BackendService::kStageRewardPoints);
    EXPECT_EQ(Call("gateway/receivePoints", {{"Points", "100"}, {"UID", uid}})["Points"], 0);
}

TEST_F(Backend, SqlLikeTextIsPlainData) {
    std::string uid = NewAccount();
    auto reply = Call("gateway/login", {{"Time", "t"}, {"UID", "x' OR '1'='1"}});
    EXPECT_EQ(reply["Status"], 101);
    Call("gateway/addPoints", {{"OpType", "1"}, {"Points", "5"}, {"Type", "3"}, {"UID", "' OR 1=1 --"}}, 404);
    EXPECT_EQ(service.AccountCount(), 1u);
    Call("gateway/exchange", {{"Address", "'); DROP TABLE orders; --"},
                              {"GoodsID", "1"},
                              {"PhoneNumber", "1"},
                              {"UID", uid},
                              {"UserName", "Robert'); --"}});
    EXPECT_EQ(Call("gateway/exchangeOrderList", {{"Time", "t"}, {"UID", uid}})["State"], "success");
}

TEST_F(Backend, GoodsTravelAsJsonTextAndExchangesSpendPoints) {
    service.PutGoods({9, "1", "Quote \"cue\"", 1, "back\\slash and \"quotes\"", "icon", 30, 0});
    auto list = Call("gateway/goodsList", {{"Time", "t"}});
    auto rows = *engine::ParseJson(list["Data"].get<std::string>());
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["id"], 9);  // sorted by sort
    EXPECT_EQ(rows[0]["description"], "back\\slash and \"quotes\"");

    std::string uid = NewAccount();
    Form order{
        {"Address", "Road 1"}, {"GoodsID", "9"}, {"PhoneNumber", "123"}, {"UID", uid}, {"UserName", "Li"}};
    EXPECT_EQ(Call("gateway/exchange", order)["Msg"], "积分不足");
    Call("gateway/addPoints", {{"OpType", "1"}, {"Points", "40"}, {"Type", "3"}, {"UID", uid}});
    auto done = Call("gateway/exchange", order);
    EXPECT_EQ(done["State"], "success");
    EXPECT_EQ(done["TotalPoints"], 10);
    EXPECT_EQ(Call("gateway/exchange", order)["Msg"], "商品已兑完");
    auto orders = *engine::ParseJson(
        Call("gateway/exchangeOrderList", {{"Time", "t"}, {"UID", uid}})["Data"].get<std::string>());
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["goodsName"], "Quote \"cue\"");
    EXPECT_EQ(orders[0]["goodsId"], "9");
}

}  // namespace
