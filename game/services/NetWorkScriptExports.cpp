/*
 * Opens the backend client to Lua scripts. The export function binds the account record and
 * NetWorkMgr into a Lua state, and one public function registers it under a name. A script call
 * passes its functions as optional references; small adapters turn them into std::function
 * objects, the client receives those with the other arguments, and the reply later travels back
 * through the same adapters. No state is kept here: account and request data stay in the client.
 */
#include "services/NetWorkScriptExports.h"

#include <map>
#include <optional>
#include <string>

#include "engine/script/LuaClass.h"
#include "script/LuaExternalExports.h"
#include "services/NetWorkMgr.h"

namespace {

using engine::LuaRef;
using OptionalFunction = std::optional<LuaRef>;

// A script function (or nil) as the client's callback; it does nothing once its environment is closed.
template <typename... A>
std::function<void(A...)> Callback(const OptionalFunction& function) {
    // Nil or a value that is not a function gives an empty std::function, which the client takes
    // as no callback.
    if (!function || !function->IsFunction()) return {};
    // The reference is captured by value because the reply arrives after the binding call has
    // returned and its arguments are gone.
    return [function = *function](A... args) {
        // Tested at call time, not when wrapping, since the environment can close while a request
        // is still under way.
        if (function.MainThread()) function.Call<void>(args...);
    };
}

// Scripts receive times as the text of DateTime::ToString, so no DateTime type has to be bound
// here.
std::function<void(engine::DateTime)> TimeCallback(const OptionalFunction& function) {
    auto call = Callback<const std::string&>(function);
    // Without this test a nil callback would become a non-empty lambda, and calling the empty
    // function inside it would throw std::bad_function_call.
    if (!call) return {};
    return [call](engine::DateTime time) { call(time.ToString()); };
}

using Change = void (NetWorkMgr::*)(const std::string&, int, NetWorkMgr::OnSuccess<int>, NetWorkMgr::OnFail);

// One adapter serves the four methods with the Change signature. AddGold called with amount 5 runs
// net.AddGold(uid, 5, ...). Default arguments do not apply through a member pointer, so both
// callbacks are always passed.
auto BalanceChange(Change change) {
    return [change](NetWorkMgr& net, const std::string& uid, int amount, OptionalFunction onSuccess,
                    OptionalFunction onFail) {
        (net.*change)(uid, amount, Callback<int>(onSuccess), Callback<>(onFail));
    };
}

void ExportNetWork(engine::LuaState& lua) {
    // The userNetData property and Login's success callback below hand this record to scripts, so
    // it is bound along with the manager.
    engine::LuaClass<UserNetData>(lua, "UserNetData")
        .Field("State", &UserNetData::State)
        .Field("UID", &UserNetData::UID)
        .Field("Gold", &UserNetData::Gold)
        .Field("Diamond", &UserNetData::Diamond)
        .Field("TotalPoints", &UserNetData::TotalPoints)
        .Field("CurrentStage", &UserNetData::CurrentStage)
        .Field("Sign", &UserNetData::Sign)
        .Field("Status", &UserNetData::Status);

    // Instance returns a pointer, so scripts work on the one client. The userNetData getter
    // returns a copy: a script must read the property again to see a balance changed by a later
    // reply.
    engine::LuaClass<NetWorkMgr>(lua, "NetWorkMgr")
        .StaticProperty("Instance", [] { return &NetWorkMgr::Instance(); })
        .Property("userNetData", [](const NetWorkMgr& net) { return net.userNetData; })
        .Method("LoginByLua",
                [](NetWorkMgr& net, OptionalFunction onSuccess, OptionalFunction onFail) {
                    // Success passes no arguments here; a script reads the account from
                    // userNetData, while Login passes the record itself.
                    net.LoginByLua(Callback<>(onSuccess), Callback<>(onFail));
                })
        .Method("Login",
                [](NetWorkMgr& net, std::optional<std::string> uid, OptionalFunction onSuccess,
                   OptionalFunction onFail) {
                    net.Login(uid, Callback<const UserNetData&>(onSuccess), Callback<>(onFail));
                })
        .Method("AddPoint", BalanceChange(&NetWorkMgr::AddPoint))
        .Method("AddGold", BalanceChange(&NetWorkMgr::AddGold))
        .Method("AddDiamond", BalanceChange(&NetWorkMgr::AddDiamond))
        .Method("ChangeStage", BalanceChange(&NetWorkMgr::ChangeStage))
        .Method("GetPoint", &NetWorkMgr::GetPoint)
        .Method("GetGold", &NetWorkMgr::GetGold)
        .Method("GetDiamond", &NetWorkMgr::GetDiamond)
        .Method("GetStage", &NetWorkMgr::GetStage)
        .Method("GetServiceTime",
                [](NetWorkMgr& net, OptionalFunction onSuccess, OptionalFunction onFail) {
                    net.GetServiceTime(TimeCallback(onSuccess), Callback<>(onFail));
                })
        .Method(
            "GetUserLoginTime",
            [](NetWorkMgr& net, const std::string& uid, OptionalFunction onSuccess, OptionalFunction onFail) {
                net.GetUserLoginTime(uid, TimeCallback(onSuccess), Callback<>(onFail));
            })
        .Method("IsUserCanExcange",
                [](NetWorkMgr& net, OptionalFunction onSuccess, OptionalFunction onFail) {
                    net.IsUserCanExcange(Callback<bool>(onSuccess), Callback<>(onFail));
                })
        .Method("GetStageRewordPoint",
                [](NetWorkMgr& net, OptionalFunction onSuccess, OptionalFunction onFail) {
                    net.GetStageRewordPoint(Callback<int>(onSuccess), Callback<>(onFail));
                })
        .Method("SetGetStagePoint",
                [](NetWorkMgr& net, int points, OptionalFunction onSuccess, OptionalFunction onFail) {
                    net.SetGetStagePoint(points, Callback<>(onSuccess), Callback<>(onFail));
                })
        .Method("Exchange",
                [](NetWorkMgr& net, const std::string& uid, int goodID, const std::string& phoneNumber,
                   const std::string& userName, const std::string& address, OptionalFunction onSuccess,
                   OptionalFunction onFail) {
                    // The last three texts share one type, so swapping them would still compile;
                    // keep this order in step with the client and the scripts.
                    net.Exchange(uid, goodID, phoneNumber, userName, address,
                                 Callback<const std::string&>(onSuccess), Callback<>(onFail));
                })
        // Post(url, fields, onSuccess, onFail): fields is a table of names to texts (sent in name
        // order) or nil for an empty body.
        .Method("Post",
                [](NetWorkMgr& net, const std::string& url,
                   std::optional<std::map<std::string, std::string>> fields, OptionalFunction onSuccess,
                   OptionalFunction onFail) {
                    // Stays empty for nil, whereas an empty table gives a form that is present but
                    // has no fields.
                    std::optional<engine::FormFields> form;
                    // A Lua table has no fixed order, so the map supplies one: uid and goods go
                    // out as goods, uid.
                    if (fields) form.emplace(fields->begin(), fields->end());
                    // isLogin keeps its default of false, so a failed script post also shows the
                    // no-network panel.
                    net.Post(url, std::move(form), Callback<const std::string&>(onSuccess),
                             Callback<>(onFail));
                })
        .Method("Get", [](NetWorkMgr& net, const std::string& url, OptionalFunction onSuccess,
                          OptionalFunction onFail) {
            // No panel appears for a failed Get, so onFail is how a script learns of it.
            net.Get(url, Callback<const std::string&>(onSuccess), Callback<>(onFail));
        });
}

}  // namespace

// ExportNetWork is local to this file, so other code reaches the bindings through this function.
void RegisterNetWorkScriptExports() {
    LuaExternalExports::Register("NetWorkMgr", ExportNetWork);
}
