/*
 * Answers the game client's form requests with JSON replies. Handle sets this thread's deadline,
 * checks the signature and lets Dispatch pass the form to the endpoint's handler, and Success
 * builds the good replies from a fixed table of members. Handlers that change an existing account
 * keep one order: parse and refuse bad input, begin a transaction, lock the account, change the
 * loaded copy, save it, commit, and only then reply. A return before Commit drops the transaction
 * and so rolls it back. Standard exceptions end in Handle as a 500 reply.
 */
#include "server/BackendService.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/res/Settings.h"
#include "protocol/RequestSignature.h"

namespace backend {
namespace {

// Shared by the times put into the store and the time sent to clients, so changing it would leave
// a filled database with two formats.
const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

std::string Now() {
    return engine::Clock::Now().ToString(kTimeFormat);
}

// The first field of that name wins when a name is repeated. A missing field gives nullopt and an
// empty one gives empty text, a difference that Settle relies on.
std::optional<std::string> Field(const Form& form, std::string_view name) {
    for (const auto& [k, v] : form)
        if (k == name) return v;
    return std::nullopt;
}

// Accepts only a whole decimal number from 0 to INT32_MAX. Missing, empty, negative or too large
// input gives nullopt, and so does text with anything around the digits, such as "12a", " 5" or
// "+5".
std::optional<int64_t> Number(const Form& form, std::string_view name) {
    auto text = Field(form, name);
    if (!text || text->empty()) return std::nullopt;
    int64_t value = 0;
    auto result = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars stops at the first character it cannot use, so "12a" would pass as 12 without the
    // comparison of result.ptr with the end of the text.
    if (result.ec != std::errc() || result.ptr != text->data() + text->size() || value < 0 ||
        value > INT32_MAX)
        return std::nullopt;
    return value;
}

Reply Json(const engine::Json& body, int status = 200) {
    return {status, engine::DumpJson(body)};
}

// The body says "fail" whatever the HTTP status is. Exchange relies on this to send a refusal with
// status 200.
Reply Fail(int status, std::string_view message) {
    engine::Json body = engine::Json::object();
    body["State"] = "fail";
    body["Msg"] = message;
    return Json(body, status);
}

// Refused like a bad Sign, so that the client runs its failure path and changes nothing.
Reply OverTheLimit() {
    return Fail(403, "amount over the limit");
}

// The members of each endpoint's success reply, in the order of the record the client reads it into.
const std::map<std::string_view, std::vector<std::string_view>>& SuccessMembers() {
    // Built once, on first use, and then only read, so threads can share it. The views point at
    // string literals, which live as long as the program.
    static const std::map<std::string_view, std::vector<std::string_view>> members{
        {"gateway/login",
         {"State", "UID", "Gold", "Diamond", "TotalPoints", "CurrentStage", "Sign", "Status"}},
        {"gateway/addPoints", {"Sing", "State", "TotalPoints"}},
        {"gateway/getSystemTime", {"Msg", "Sign", "State", "SystemTime"}},
        {"gateway/getUserRegTime", {"UID", "Msg", "Sign", "State", "RegTime"}},
        {"gateway/getRewardGold", {"Msg", "Sign", "State", "Points"}},
        {"gateway/receivePoints", {"State", "Points"}},
        {"gateway/sett", {"State"}},
        {"gateway/goodsList", {"State", "Sign", "Data"}},
        {"gateway/exchange", {"State", "Msg", "TotalPoints"}},
        {"gateway/exchangeOrderList", {"State", "Sign", "Data"}},
    };
    return members;
}

// Every success reply is built here: "State" is "success", the reply signatures ("Sign", and "Sing"
// as the client spells it) and "Msg" are empty unless given; every other member must be given.
Reply Success(std::string_view endpoint, const engine::Json& values) {
    engine::Json body = engine::Json::object();
    // The table decides what is sent, not the values: a value whose name is not listed for the
    // endpoint is left out. With {"Points": 40}, "gateway/receivePoints" gives State "success" and
    // Points 40.
    for (std::string_view member : SuccessMembers().at(endpoint)) {
        std::string name(member);
        if (auto it = values.find(name); it != values.end()) {
            body[name] = *it;
        } else if (name == "State") {
            body[name] = "success";
        } else if (name == "Sign" || name == "Sing" || name == "Msg") {
            body[name] = "";
        } else {
            // Handle turns this into a 500 reply. The handlers that write call Success after
            // Commit, so their change would stay stored; keep the table and the handlers' values
            // in step.
            throw std::logic_error("the " + std::string(endpoint) + " reply misses " + name);
        }
    }
    return Json(body);
}

// The goods list of a new database.
std::vector<Goods> DefaultGoods() {
    // Each row follows the field order of Goods: id, status, name, stock, description, icon, price
    // in points, sort. The first row therefore has 20 pieces at 50000 points each.
    return {{1, "1", "定制球杆", 20, "碳纤维定制球杆一支", "Shop/goods_cue", 50000, 1},
            {2, "1", "话费充值卡", 100, "10元话费充值卡", "Shop/goods_card", 10000, 2},
            {3, "1", "台球手套", 50, "专业台球手套一副", "Shop/goods_glove", 5000, 3}};
}

// The status given here goes into the body's "Status" member: 201 for an account just created, 200
// for one that was found. The HTTP status is 200 in both cases.
Reply AccountReply(const Account& a, int status) {
    return Success("gateway/login", {{"UID", a.uid},
                                     {"Gold", a.gold},
                                     {"Diamond", a.diamond},
                                     {"TotalPoints", a.points},
                                     {"CurrentStage", a.stage},
                                     {"Status", status}});
}

}  // namespace

// Starts from the defaults in the struct and replaces only those with a usable setting.
AmountCeilings AmountCeilings::FromSettings() {
    AmountCeilings ceilings;
    auto read = [](std::string_view key, int64_t& value) {
        int configured = engine::Settings::GetInt(key, 0);
        // 0 is also the fallback for a missing key, so a ceiling cannot be configured as 0: such a
        // setting keeps the default.
        if (configured > 0) value = configured;
    };
    read("backendMaxGold", ceilings.gold);
    read("backendMaxDiamond", ceilings.diamond);
    read("backendMaxPoints", ceilings.points);
    read("backendMaxStage", ceilings.stage);
    return ceilings;
}

BackendService::BackendService(const std::string& database, std::string signingKey, AmountCeilings ceilings,
                               const StoreOptions& options)
    : BackendService(OpenStore(database, options), std::move(signingKey), ceilings) {}

BackendService::BackendService(std::unique_ptr<BackendStore> store, std::string signingKey,
                               AmountCeilings ceilings)
    : store_(std::move(store)), key_(std::move(signingKey)), ceilings_(ceilings) {
    // Runs before the constructor ends, so no request is answered on a schema that is not migrated
    // yet. If it throws, no service exists.
    store_->Migrate(DefaultGoods(), Now());
}

BackendService::~BackendService() = default;

void BackendService::PutGoods(const Goods& goods) {
    store_->PutGoods(goods, Now());
}

size_t BackendService::AccountCount() {
    return store_->AccountCount();
}

// Recomputes the signature over the received fields and compares it with the one sent. The field
// names and values must be exactly those the client signed, so an extra field makes the check fail
// too.
bool BackendService::Verified(std::string_view endpoint, const Form& form) const {
    auto sign = Field(form, "Sign");
    // Without a signing key every signed endpoint is refused, rather than checked against an empty
    // key.
    if (!sign || key_.empty()) return false;
    SignedFields fields;
    for (const auto& [k, v] : form) {
        // A login without an account id sends UID as empty text but signs only the time.
        bool unsignedEmptyId = endpoint == "gateway/login" && k == "UID" && v.empty();
        if (k != "Sign" && !unsignedEmptyId) fields.emplace_back(k, v);
    }
    // The signature needs one fixed field order whatever order the form came in. The stable sort
    // keeps fields of the same name in the order they were sent, so repeated names also give a
    // repeatable result.
    std::stable_sort(fields.begin(), fields.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return SignaturesEqual(RequestSignature(fields, key_), *sign);
}

Reply BackendService::Handle(std::string_view endpoint, const Form& form, Deadline deadline) {
    // Must come before any call into the store, which reads the deadline from this thread. The
    // previous deadline returns when Handle ends, on every path.
    DeadlineScope scope(deadline);
    try {
        // The signature is checked before the endpoint is looked up, so an unknown endpoint gets
        // 403 without a valid Sign and 404 only with one.
        if (endpoint != "gateway/getSystemTime" && !Verified(endpoint, form))
            return Fail(403, "bad signature");
        return Dispatch(endpoint, form);
    } catch (const std::exception& e) {
        // The exception's text goes to the log only; the client gets a fixed message.
        engine::Log::Errorf("backend: {} failed: {}", endpoint, e.what());
        return Fail(500, "internal error");
    }
}

Reply BackendService::Dispatch(std::string_view endpoint, const Form& form) {
    if (endpoint == "gateway/login") return Login(form);
    if (endpoint == "gateway/addPoints") return AddPoints(form);
    if (endpoint == "gateway/getSystemTime") return SystemTime();
    if (endpoint == "gateway/getUserRegTime") return RegistrationTime(form);
    if (endpoint == "gateway/getRewardGold") return RewardPoints(form);
    if (endpoint == "gateway/receivePoints") return ReceivePoints(form);
    if (endpoint == "gateway/sett") return Settle(form);
    if (endpoint == "gateway/goodsList") return GoodsList();
    if (endpoint == "gateway/exchange") return Exchange(form);
    if (endpoint == "gateway/exchangeOrderList") return OrderList(form);
    return Fail(404, "unknown endpoint");
}

// An empty or missing UID creates an account, and a known UID returns the stored one. An unknown
// UID gets a signed refusal instead of a new account.
Reply BackendService::Login(const Form& form) {
    std::string uid = Field(form, "UID").value_or("");
    if (uid.empty()) {
        Account account;
        account.uid = engine::Guid::NewGuid().ToString("N");
        account.regTime = Now();
        // The balances and the stage start at 0 from the defaults of Account. No transaction is
        // opened, since there is no existing row to lock.
        store_->AddAccount(account);
        return AccountReply(account, 201);
    }
    auto account = store_->FindAccount(uid);
    if (!account) {
        // Unknown account: the client wipes its local state only when this reply verifies.
        engine::Json body = engine::Json::object();
        // Built by hand because Success would demand the balances, which do not exist here. The
        // HTTP status stays 200; the body's State and Status carry the refusal.
        body["State"] = "fail";
        body["UID"] = uid;
        // Signs Status as the text "101" although the body holds the number 101. The two fields
        // are listed in name order, the order Verified uses for requests.
        body["Sign"] = RequestSignature({{"Status", "101"}, {"UID", uid}}, key_);
        body["Status"] = 101;
        return Json(body);
    }
    return AccountReply(*account, 200);
}

// OpType 1 adds and 2 takes away; Type 1 to 4 picks gold, diamond, points or stage. The reply's
// TotalPoints holds the new value of the field that was changed, not always the points.
Reply BackendService::AddPoints(const Form& form) {
    auto op = Number(form, "OpType");
    auto amount = Number(form, "Points");
    auto type = Number(form, "Type");
    std::string uid = Field(form, "UID").value_or("");
    if (!op || (*op != 1 && *op != 2) || !amount || !type || *type < 1 || *type > 4)
        return Fail(400, "bad request");
    // Must keep the same order as the array of pointers below, since both are indexed by Type - 1.
    // Type 3, for example, reads index 2: the points ceiling and the points balance.
    const int64_t ceiling[] = {ceilings_.gold, ceilings_.diamond, ceilings_.points, ceilings_.stage};
    if (*amount > ceiling[*type - 1]) return OverTheLimit();
    auto tx = store_->Begin();
    auto account = tx->LockAccount(uid);
    // This return and the later refusal happen before Commit, so the transaction is dropped with
    // nothing changed.
    if (!account) return Fail(404, "unknown account");
    int64_t delta = *op == 1 ? *amount : -*amount;
    // Types 1 to 3 change a balance; type 4 sets the stage reached.
    int64_t* changed[] = {&account->gold, &account->diamond, &account->points, &account->stage};
    // A reference into the loaded account, so that the assignment below reaches SaveAccount.
    int64_t& field = *changed[*type - 1];
    // For the stage the amount replaces the old value and OpType has no effect. For a balance of
    // 300 and a spend of 500 the sum is -200, which becomes 0 below. The sum is made in 64 bits,
    // so it can pass INT32_MAX and be refused instead of wrapping.
    int64_t value = *type == 4 ? *amount : field + delta;
    if (value > INT32_MAX) return OverTheLimit();
    // Spending more than the balance leaves 0; the reply tells the client the value it now holds.
    value = std::max<int64_t>(value, 0);
    field = value;
    tx->SaveAccount(*account);
    tx->Commit();
    return Success("gateway/addPoints", {{"TotalPoints", value}});
}

Reply BackendService::SystemTime() {
    return Success("gateway/getSystemTime", {{"SystemTime", Now()}});
}

Reply BackendService::RegistrationTime(const Form& form) {
    std::string uid = Field(form, "UID").value_or("");
    auto account = store_->FindAccount(uid);
    if (!account) return Fail(404, "unknown account");
    return Success("gateway/getUserRegTime", {{"UID", uid}, {"RegTime", account->regTime}});
}

Reply BackendService::RewardPoints(const Form& form) {
    std::string uid = Field(form, "UID").value_or("");
    auto tx = store_->Begin();
    auto account = tx->LockAccount(uid);
    if (!account) return Fail(404, "unknown account");
    // Set, not added: asking twice before receiving still leaves one offer of 100 points.
    account->pending = kStageRewardPoints;
    tx->SaveAccount(*account);
    tx->Commit();
    return Success("gateway/getRewardGold", {{"Points", kStageRewardPoints}});
}

// Pays out at most what RewardPoints left pending. With 100 pending and 40 asked for, 40 are
// granted and the other 60 lapse; asking again grants 0 and still succeeds.
Reply BackendService::ReceivePoints(const Form& form) {
    auto points = Number(form, "Points");
    std::string uid = Field(form, "UID").value_or("");
    if (!points) return Fail(400, "bad request");
    if (*points > ceilings_.points) return OverTheLimit();
    auto tx = store_->Begin();
    auto account = tx->LockAccount(uid);
    if (!account) return Fail(404, "unknown account");
    // Only what the last reward offer granted can be received, once.
    int64_t granted = std::min(*points, account->pending);
    account->points += granted;
    // Cleared in the same transaction that pays the points, under the account's lock, so a second
    // request cannot be paid from the same offer.
    account->pending = 0;
    // The comparison counts as 1 or 0, so a request that was granted nothing is not counted as a
    // reward.
    account->rewardsReceived += granted > 0;
    tx->SaveAccount(*account);
    tx->Commit();
    // Replies with the amount granted, which can be less than the amount asked for.
    return Success("gateway/receivePoints", {{"Points", granted}});
}

// Adds several balances and sets the stage in one transaction: either all of it is stored or none.
Reply BackendService::Settle(const Form& form) {
    std::string uid = Field(form, "UID").value_or("");
    auto amount = [&](std::string_view name) -> std::optional<int64_t> {
        // A missing field counts as 0, while one that is present but malformed must fail the
        // request. Number alone gives nullopt for both, hence the separate look at Field.
        if (!Field(form, name)) return int64_t{0};
        return Number(form, name);
    };
    auto diamond = amount("Diamond"), gold = amount("Gold"), points = amount("Points"),
         stage = amount("Stage");
    if (!diamond || !gold || !points || !stage) return Fail(400, "bad request");
    if (*diamond > ceilings_.diamond || *gold > ceilings_.gold || *points > ceilings_.points ||
        *stage > ceilings_.stage)
        return OverTheLimit();
    auto tx = store_->Begin();
    auto account = tx->LockAccount(uid);
    if (!account) return Fail(404, "unknown account");
    // One balance that would pass the limit refuses the whole request. Gold of 2147483600 plus 100
    // gives 2147483700, above 2147483647, so diamond and points stay as they were too.
    if (account->gold + *gold > INT32_MAX || account->diamond + *diamond > INT32_MAX ||
        account->points + *points > INT32_MAX)
        return OverTheLimit();
    account->gold += *gold;
    account->diamond += *diamond;
    account->points += *points;
    // The stage is replaced, not added to, and 0 or a missing field leaves it alone.
    if (*stage > 0) account->stage = *stage;
    tx->SaveAccount(*account);
    tx->Commit();
    return Success("gateway/sett", engine::Json::object());
}

Reply BackendService::GoodsList() {
    engine::Json rows = engine::Json::array();
    for (const auto& [goods, createTime, version] : store_->GoodsList()) {
        engine::Json row = engine::Json::object();
        row["id"] = goods.id;
        row["status"] = goods.status;
        row["name"] = goods.name;
        row["num"] = goods.num;
        row["description"] = goods.description;
        row["icon"] = goods.icon;
        row["createTime"] = createTime;
        row["version"] = version;
        row["price"] = goods.price;
        row["sort"] = goods.sort;
        rows.push_back(std::move(row));
    }
    return Success("gateway/goodsList", {{"Data", engine::DumpJson(rows)}});  // the list travels as JSON text
}

// Trades points for one piece of goods. The points, the stock and the order are written in one
// transaction, so none of them is stored without the others.
Reply BackendService::Exchange(const Form& form) {
    std::string uid = Field(form, "UID").value_or("");
    auto goodsId = Number(form, "GoodsID");
    if (!goodsId) return Fail(400, "bad request");
    auto tx = store_->Begin();
    auto account = tx->LockAccount(uid);
    if (!account) return Fail(404, "unknown account");
    // Taken after the account, the lock order the store requires so that transactions cannot wait
    // for each other in a circle.
    auto goods = tx->LockGoods(*goodsId);
    if (!goods) return Fail(404, "unknown goods");
    // This refusal and the next are ordinary outcomes, so they go out with HTTP status 200 and
    // State "fail". A balance equal to the price is enough.
    if (goods->status != "1" || goods->num <= 0) return Fail(200, "商品已兑完");
    if (account->points < goods->price) return Fail(200, "积分不足");
    account->points -= goods->price;
    tx->SaveAccount(*account);
    // The stock was seen to be at least 1 under the lock still held here, so it cannot fall below
    // 0.
    tx->SaveGoodsStock(goods->id, goods->num - 1);
    Order order;
    order.uid = uid;
    order.goodsId = goods->id;
    order.goodsName = goods->name;
    order.address = Field(form, "Address").value_or("");
    order.phone = Field(form, "PhoneNumber").value_or("");
    order.userName = Field(form, "UserName").value_or("");
    order.status = "0";
    order.createTime = Now();
    tx->AddOrder(order);
    tx->Commit();
    // TotalPoints is the balance after the price was taken off.
    return Success("gateway/exchange", {{"Msg", "兑换成功"}, {"TotalPoints", account->points}});
}

Reply BackendService::OrderList(const Form& form) {
    std::string uid = Field(form, "UID").value_or("");
    // Tells an unknown account, answered with 404, from a known one without orders, which gets an
    // empty list.
    if (!store_->FindAccount(uid)) return Fail(404, "unknown account");
    engine::Json rows = engine::Json::array();
    for (const Order& order : store_->Orders(uid)) {
        engine::Json row = engine::Json::object();
        // The id, version and goodsId travel as text here, while GoodsList sends its numbers as
        // numbers. The order's phone and userName are stored but not sent.
        row["id"] = std::to_string(order.id);
        row["address"] = order.address;
        row["uid"] = order.uid;
        row["version"] = std::to_string(order.version);
        row["createTime"] = order.createTime;
        row["goodsId"] = std::to_string(order.goodsId);
        row["status"] = order.status;
        row["goodsName"] = order.goodsName;
        rows.push_back(std::move(row));
    }
    return Success("gateway/exchangeOrderList", {{"Data", engine::DumpJson(rows)}});
}

}  // namespace backend
