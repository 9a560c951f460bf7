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
#include "server/Sqlite.h"

namespace backend {
namespace {

const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

std::string Now() {
    return engine::Clock::Now().ToString(kTimeFormat);
}

std::optional<std::string> Field(const Form& form, std::string_view name) {
    for (const auto& [k, v] : form)
        if (k == name) return v;
    return std::nullopt;
}

std::optional<int64_t> Number(const Form& form, std::string_view name) {
    auto text = Field(form, name);
    if (!text || text->empty()) return std::nullopt;
    int64_t value = 0;
    auto result = std::from_chars(text->data(), text->data() + text->size(), value);
    if (result.ec != std::errc() || result.ptr != text->data() + text->size() || value < 0 ||
        value > INT32_MAX)
        return std::nullopt;
    return value;
}

Reply Json(const engine::Json& body, int status = 200) {
    return {status, engine::DumpJson(body)};
}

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
    for (std::string_view member : SuccessMembers().at(endpoint)) {
        std::string name(member);
        if (auto it = values.find(name); it != values.end()) {
            body[name] = *it;
        } else if (name == "State") {
            body[name] = "success";
        } else if (name == "Sign" || name == "Sing" || name == "Msg") {
            body[name] = "";
        } else {
            throw std::logic_error("the " + std::string(endpoint) + " reply misses " + name);
        }
    }
    return Json(body);
}

struct Account {
    std::string uid;
    int64_t gold = 0, diamond = 0, points = 0, stage = 0, pending = 0;
    std::string regTime;
};

std::optional<Account> FindAccount(Database& db, std::string_view uid) {
    auto st = db.Prepare(
        "SELECT uid, gold, diamond, points, current_stage, pending_reward, reg_time FROM accounts WHERE uid "
        "= ?1");
    st.Bind(1, uid);
    if (!st.Step()) return std::nullopt;
    return Account{st.Text(0), st.Int(1), st.Int(2), st.Int(3), st.Int(4), st.Int(5), st.Text(6)};
}

Reply AccountReply(const Account& a, int status) {
    return Success("gateway/login", {{"UID", a.uid},
                                     {"Gold", a.gold},
                                     {"Diamond", a.diamond},
                                     {"TotalPoints", a.points},
                                     {"CurrentStage", a.stage},
                                     {"Status", status}});
}

}  // namespace

AmountCeilings AmountCeilings::FromSettings() {
    AmountCeilings ceilings;
    auto read = [](std::string_view key, int64_t& value) {
        int configured = engine::Settings::GetInt(key, 0);
        if (configured > 0) value = configured;
    };
    read("backendMaxGold", ceilings.gold);
    read("backendMaxDiamond", ceilings.diamond);
    read("backendMaxPoints", ceilings.points);
    read("backendMaxStage", ceilings.stage);
    return ceilings;
}

BackendService::BackendService(const std::string& databasePath, std::string signingKey,
                               AmountCeilings ceilings)
    : db_(std::make_unique<Database>(databasePath)), key_(std::move(signingKey)), ceilings_(ceilings) {
    CreateSchema();
}

BackendService::~BackendService() = default;

void BackendService::CreateSchema() {
    db_->Exec("PRAGMA journal_mode=WAL");
    db_->Exec(
        "CREATE TABLE IF NOT EXISTS accounts (uid TEXT PRIMARY KEY, gold INTEGER NOT NULL DEFAULT 0,"
        " diamond INTEGER NOT NULL DEFAULT 0, points INTEGER NOT NULL DEFAULT 0,"
        " current_stage INTEGER NOT NULL DEFAULT 0, pending_reward INTEGER NOT NULL DEFAULT 0,"
        " rewards_received INTEGER NOT NULL DEFAULT 0, reg_time TEXT NOT NULL)");
    db_->Exec(
        "CREATE TABLE IF NOT EXISTS goods (id INTEGER PRIMARY KEY, status TEXT NOT NULL, name TEXT NOT NULL,"
        " num INTEGER NOT NULL, description TEXT NOT NULL, icon TEXT NOT NULL, create_time TEXT NOT NULL,"
        " version INTEGER NOT NULL DEFAULT 1, price INTEGER NOT NULL, sort INTEGER NOT NULL)");
    db_->Exec(
        "CREATE TABLE IF NOT EXISTS orders (id INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL,"
        " goods_id INTEGER NOT NULL, goods_name TEXT NOT NULL, address TEXT NOT NULL, phone TEXT NOT NULL,"
        " user_name TEXT NOT NULL, status TEXT NOT NULL, version INTEGER NOT NULL DEFAULT 1,"
        " create_time TEXT NOT NULL)");
    auto count = db_->Prepare("SELECT COUNT(*) FROM goods");
    if (count.Step() && count.Int(0) == 0) {
        PutGoods({1, "1", "定制球杆", 20, "碳纤维定制球杆一支", "Shop/goods_cue", 50000, 1});
        PutGoods({2, "1", "话费充值卡", 100, "10元话费充值卡", "Shop/goods_card", 10000, 2});
        PutGoods({3, "1", "台球手套", 50, "专业台球手套一副", "Shop/goods_glove", 5000, 3});
    }
}

void BackendService::PutGoods(const Goods& g) {
    std::lock_guard lock(mutex_);
    auto st = db_->Prepare(
        "INSERT OR REPLACE INTO goods (id, status, name, num, description, icon, create_time, version, "
        "price, sort)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 1, ?8, ?9)");
    st.Bind(1, g.id).Bind(2, g.status).Bind(3, g.name).Bind(4, g.num).Bind(5, g.description).Bind(6, g.icon);
    st.Bind(7, Now()).Bind(8, g.price).Bind(9, g.sort);
    st.Run();
}

size_t BackendService::AccountCount() {
    std::lock_guard lock(mutex_);
    auto st = db_->Prepare("SELECT COUNT(*) FROM accounts");
    return st.Step() ? static_cast<size_t>(st.Int(0)) : 0;
}

bool BackendService::Verified(std::string_view endpoint, const Form& form) const {
    auto sign = Field(form, "Sign");
    if (!sign || key_.empty()) return false;
    SignedFields fields;
    for (const auto& [k, v] : form) {
        // A login without an account id sends UID as empty text but signs only the time.
        bool unsignedEmptyId = endpoint == "gateway/login" && k == "UID" && v.empty();
        if (k != "Sign" && !unsignedEmptyId) fields.emplace_back(k, v);
    }
    std::stable_sort(fields.begin(), fields.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return SignaturesEqual(RequestSignature(fields, key_), *sign);
}

Reply BackendService::Handle(std::string_view endpoint, const Form& form) {
    std::lock_guard lock(mutex_);
    try {
        if (endpoint != "gateway/getSystemTime" && !Verified(endpoint, form))
            return Fail(403, "bad signature");
        return Dispatch(endpoint, form);
    } catch (const std::exception& e) {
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

Reply BackendService::Login(const Form& form) {
    std::string uid = Field(form, "UID").value_or("");
    if (uid.empty()) {
        Account account;
        account.uid = engine::Guid::NewGuid().ToString("N");
        account.regTime = Now();
        auto st = db_->Prepare("INSERT INTO accounts (uid, reg_time) VALUES (?1, ?2)");
        st.Bind(1, account.uid).Bind(2, account.regTime);
        st.Run();
        return AccountReply(account, 201);
    }
    auto account = FindAccount(*db_, uid);
    if (!account) {
        // Unknown account: the client wipes its local state only when this reply verifies.
        engine::Json body = engine::Json::object();
        body["State"] = "fail";
        body["UID"] = uid;
        body["Sign"] = RequestSignature({{"Status", "101"}, {"UID", uid}}, key_);
        body["Status"] = 101;
        return Json(body);
    }
    return AccountReply(*account, 200);
}

Reply BackendService::AddPoints(const Form& form) {
    auto op = Number(form, "OpType");
    auto amount = Number(form, "Points");
    auto type = Number(form, "Type");
    std::string uid = Field(form, "UID").value_or("");
    if (!op || (*op != 1 && *op != 2) || !amount || !type || *type < 1 || *type > 4)
        return Fail(400, "bad request");
    const int64_t ceiling[] = {ceilings_.gold, ceilings_.diamond, ceilings_.points, ceilings_.stage};
    if (*amount > ceiling[*type - 1]) return OverTheLimit();
    Transaction tx(*db_);
    auto account = FindAccount(*db_, uid);
    if (!account) return Fail(404, "unknown account");
    int64_t delta = *op == 1 ? *amount : -*amount;
    int64_t value = 0;
    const char* column = "";
    switch (*type) {
        case 1:
            value = account->gold + delta, column = "gold";
            break;
        case 2:
            value = account->diamond + delta, column = "diamond";
            break;
        case 3:
            value = account->points + delta, column = "points";
            break;
        default:
            value = *amount, column = "current_stage";
            break;
    }
    if (value > INT32_MAX) return OverTheLimit();
    // Spending more than the balance leaves 0; the reply tells the client the value it now holds.
    value = std::max<int64_t>(value, 0);
    auto st = db_->Prepare(std::string("UPDATE accounts SET ") + column + " = ?1 WHERE uid = ?2");
    st.Bind(1, value).Bind(2, uid);
    st.Run();
    tx.Commit();
    return Success("gateway/addPoints", {{"TotalPoints", value}});
}

Reply BackendService::SystemTime() {
    return Success("gateway/getSystemTime", {{"SystemTime", Now()}});
}

Reply BackendService::RegistrationTime(const Form& form) {
    std::string uid = Field(form, "UID").value_or("");
    auto account = FindAccount(*db_, uid);
    if (!account) return Fail(404, "unknown account");
    return Success("gateway/getUserRegTime", {{"UID", uid}, {"RegTime", account->regTime}});
}

Reply BackendService::RewardPoints(const Form& form) {
    std::string uid = Field(form, "UID").value_or("");
    if (!FindAccount(*db_, uid)) return Fail(404, "unknown account");
    auto st = db_->Prepare("UPDATE accounts SET pending_reward = ?1 WHERE uid = ?2");
    st.Bind(1, kStageRewardPoints).Bind(2, uid);
    st.Run();
    return Success("gateway/getRewardGold", {{"Points", kStageRewardPoints}});
}

Reply BackendService::ReceivePoints(const Form& form) {
    auto points = Number(form, "Points");
    std::string uid = Field(form, "UID").value_or("");
    if (!points) return Fail(400, "bad request");
    if (*points > ceilings_.points) return OverTheLimit();
    Transaction tx(*db_);
    auto account = FindAccount(*db_, uid);
    if (!account) return Fail(404, "unknown account");
    // Only what the last reward offer granted can be received, once.
    int64_t granted = std::min(*points, account->pending);
    auto st = db_->Prepare(
        "UPDATE accounts SET points = points + ?1, pending_reward = 0,"
        " rewards_received = rewards_received + (?1 > 0) WHERE uid = ?2");
    st.Bind(1, granted).Bind(2, uid);
    st.Run();
    tx.Commit();
    return Success("gateway/receivePoints", {{"Points", granted}});
}

Reply BackendService::Settle(const Form& form) {
    std::string uid = Field(form, "UID").value_or("");
    auto amount = [&](std::string_view name) -> std::optional<int64_t> {
        if (!Field(form, name)) return int64_t{0};
        return Number(form, name);
    };
    auto diamond = amount("Diamond"), gold = amount("Gold"), points = amount("Points"),
         stage = amount("Stage");
    if (!diamond || !gold || !points || !stage) return Fail(400, "bad request");
    if (*diamond > ceilings_.diamond || *gold > ceilings_.gold || *points > ceilings_.points ||
        *stage > ceilings_.stage)
        return OverTheLimit();
    Transaction tx(*db_);
    auto account = FindAccount(*db_, uid);
    if (!account) return Fail(404, "unknown account");
    if (account->gold + *gold > INT32_MAX || account->diamond + *diamond > INT32_MAX ||
        account->points + *points > INT32_MAX)
        return OverTheLimit();
    auto st = db_->Prepare(
        "UPDATE accounts SET gold = gold + ?1, diamond = diamond + ?2, points = points + ?3,"
        " current_stage = CASE WHEN ?4 > 0 THEN ?4 ELSE current_stage END WHERE uid = ?5");
    st.Bind(1, *gold).Bind(2, *diamond).Bind(3, *points).Bind(4, *stage).Bind(5, uid);
    st.Run();
    tx.Commit();
    return Success("gateway/sett", engine::Json::object());
}

Reply BackendService::GoodsList() {
    engine::Json rows = engine::Json::array();
    auto st = db_->Prepare(
        "SELECT id, status, name, num, description, icon, create_time, version, price, sort FROM goods"
        " ORDER BY sort, id");
    while (st.Step()) {
        engine::Json row = engine::Json::object();
        row["id"] = st.Int(0);
        row["status"] = st.Text(1);
        row["name"] = st.Text(2);
        row["num"] = st.Int(3);
        row["description"] = st.Text(4);
        row["icon"] = st.Text(5);
        row["createTime"] = st.Text(6);
        row["version"] = st.Int(7);
        row["price"] = st.Int(8);
        row["sort"] = st.Int(9);
        rows.push_back(std::move(row));
    }
    return Success("gateway/goodsList", {{"Data", engine::DumpJson(rows)}});  // the list travels as JSON text
}

Reply BackendService::Exchange(const Form& form) {
    std::string uid = Field(form, "UID").value_or("");
    auto goodsId = Number(form, "GoodsID");
    if (!goodsId) return Fail(400, "bad request");
    Transaction tx(*db_);
    auto account = FindAccount(*db_, uid);
    if (!account) return Fail(404, "unknown account");
    auto goods = db_->Prepare("SELECT name, num, price, status FROM goods WHERE id = ?1");
    goods.Bind(1, *goodsId);
    if (!goods.Step()) return Fail(404, "unknown goods");
    std::string name = goods.Text(0);
    int64_t num = goods.Int(1), price = goods.Int(2);
    if (goods.Text(3) != "1" || num <= 0) return Fail(200, "商品已兑完");
    if (account->points < price) return Fail(200, "积分不足");
    db_->Prepare("UPDATE accounts SET points = points - ?1 WHERE uid = ?2").Bind(1, price).Bind(2, uid).Run();
    db_->Prepare("UPDATE goods SET num = num - 1 WHERE id = ?1").Bind(1, *goodsId).Run();
    auto insert = db_->Prepare(
        "INSERT INTO orders (uid, goods_id, goods_name, address, phone, user_name, status, create_time)"
        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, '0', ?7)");
    insert.Bind(1, uid).Bind(2, *goodsId).Bind(3, name).Bind(4, Field(form, "Address").value_or(""));
    insert.Bind(5, Field(form, "PhoneNumber").value_or("")).Bind(6, Field(form, "UserName").value_or(""));
    insert.Bind(7, Now());
    insert.Run();
    tx.Commit();
    return Success("gateway/exchange", {{"Msg", "兑换成功"}, {"TotalPoints", account->points - price}});
}

Reply BackendService::OrderList(const Form& form) {
    std::string uid = Field(form, "UID").value_or("");
    if (!FindAccount(*db_, uid)) return Fail(404, "unknown account");
    engine::Json rows = engine::Json::array();
    auto st = db_->Prepare(
        "SELECT id, address, uid, version, create_time, goods_id, status, goods_name FROM orders WHERE uid = "
        "?1"
        " ORDER BY id");
    st.Bind(1, uid);
    while (st.Step()) {
        engine::Json row = engine::Json::object();
        row["id"] = std::to_string(st.Int(0));
        row["address"] = st.Text(1);
        row["uid"] = st.Text(2);
        row["version"] = std::to_string(st.Int(3));
        row["createTime"] = st.Text(4);
        row["goodsId"] = std::to_string(st.Int(5));
        row["status"] = st.Text(6);
        row["goodsName"] = st.Text(7);
        rows.push_back(std::move(row));
    }
    return Success("gateway/exchangeOrderList", {{"Data", engine::DumpJson(rows)}});
}

}  // namespace backend
