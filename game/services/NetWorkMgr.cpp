/*
 * Talks to the game's backend over HTTP: an operation gathers form fields, signs them unless the
 * endpoint needs no signature, and posts them from a coroutine that later hands the reply text to
 * a reader. A login reply fills the cached account, which the balance getters read, later changes
 * update, and the stage-reward calls need for their account id. Init must run before requests, as
 * it sets the base address, signing key and limits. Successful replies generally update the cache
 * first, then call the caller back, then raise bus events, so listeners find current values.
 */
#include "services/NetWorkMgr.h"

#include <algorithm>
#include <cstdlib>

#include "core/ComponentController.h"
#include "core/EventMgr.h"
#include "data/PlayerData.h"
#include "data/UserDataMgr.h"
#include "data/UserDataTools.h"
#include "data/io/SavedFiles.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/json/JsonSerialize.h"
#include "engine/net/Url.h"
#include "engine/res/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "protocol/BackendAddress.h"
#include "protocol/RequestSignature.h"
#include "services/LogMasking.h"
#include "services/NetWorkHooks.h"

namespace {

constexpr double kDefaultTimeoutSeconds = 10.0;

std::string NowText() {
    return engine::Clock::Now().ToString("yyyy-MM-dd HH:mm:ss");
}

// The endpoint part of a request URL, for log lines.
std::string EndpointOf(const std::string& url) {
    // Cuts off everything before "gateway/", which leaves for example "gateway/login"; a URL
    // without that part is returned whole.
    size_t at = url.find("gateway/");
    return at == std::string::npos ? url : url.substr(at);
}

void ReportFailure(const NetWorkMgr::OnFail& onFail, bool isLogin) {
    // The caller's callback runs before the panel opens. A failed login opens no panel and leaves
    // the reaction to its caller.
    if (onFail) onFail();
    if (!isLogin) NetWorkHooks::ShowNoWifiPanel();
}

template <typename T>
std::optional<T> ReadReply(const std::string& text, std::string_view endpoint) {
    auto result = engine::TryFromJson<T>(text);
    if (!result.value) engine::Log::Errorf("NetWorkMgr: the {} reply cannot be read", endpoint);
    return std::move(result.value);
}

// The list replies carry "Data" as JSON text: it is parsed as JSON, then its content as the rows.
template <typename T>
std::optional<T> ReadListReply(const std::string& text, std::string_view endpoint) {
    auto document = engine::ParseJson(text);
    if (document && document->is_object()) {
        auto data = document->find("Data");
        bool readable = true;
        // Turns a Data member such as "[1,2]" in quotes into the array it describes, so T can be
        // read from one ordinary document. Data that is already an array is left as it is.
        if (data != document->end() && data->is_string()) {
            auto rows = engine::ParseJson(data->get_ref<const std::string&>());
            readable = rows.has_value();
            if (rows) *data = std::move(*rows);
        }
        // Comes after the text step on purpose: a Data text of "null" has by now become a real
        // null, and it too ends as an empty list.
        if (data != document->end() && data->is_null()) *data = engine::Json::array();
        if (readable) {
            if (auto result = engine::TryFromJsonValue<T>(*document); result.value)
                return std::move(result.value);
        }
    }
    engine::Log::Errorf("NetWorkMgr: the {} reply cannot be read", endpoint);
    return std::nullopt;
}

// The number of stages in the player's all-combo record (0 before the record is loaded).
size_t AllComboStageCount() {
    const auto& player = UserDataMgr::PlayerData();
    return player ? player->NormalStarStageAllCombo.size() : 0;
}

std::string ResolveBaseUrl() {
    if (BackendAddress::IsEmbedded()) {
        std::string url = BackendAddress::EmbeddedBaseUrl();
        if (url.empty()) engine::Log::Warning("NetWorkMgr: the embedded backend is not running");
        return url;
    }
    std::string address = engine::Settings::GetString(BackendAddress::Setting);
    if (address.empty()) {
        engine::Log::Warning("NetWorkMgr: no backend address is set");
        return address;
    }
    // Endpoints are appended directly, as in baseUrl + "gateway/login", so the address has to end
    // in a slash.
    if (address.back() != '/') address.push_back('/');
    // Parsing serves only the warnings: the address is returned whatever the outcome. Plain http
    // draws no warning when it points at this machine.
    auto url = engine::Url::Parse(address);
    if (!url) {
        engine::Log::Warningf("NetWorkMgr: the backend address {} is not an http or https URL", address);
    } else if (url->scheme == "http" && !url->IsLoopback()) {
        engine::Log::Warningf("NetWorkMgr: the backend address {} needs https; requests will fail", address);
    }
    return address;
}

// Waits for the reply on the main thread and hands it on; dropped once the client is gone.
engine::Routine PostRoutine(engine::HttpRequest request, std::string endpoint,
                            NetWorkMgr::OnSuccess<const std::string&> onSuccess, NetWorkMgr::OnFail onFail,
                            bool isLogin, bool quiet, std::weak_ptr<int> life) {
    // The parameters are taken by value because they must live in the coroutine's frame across
    // this wait; the function that started the request has long returned when the reply arrives.
    engine::HttpResponse reply = co_await request;
    // Many reply callbacks hold a pointer to the client, so neither callback may run once its life
    // token is gone.
    if (life.expired()) co_return;
    if (reply.isError) {
        if (!quiet) engine::Log::Warningf("NetWorkMgr: {} failed: {}", endpoint, reply.error);
        // Quiet requests write no log lines and never open the no-network panel; a failure reaches
        // only the caller's callback.
        if (quiet) {
            if (onFail) onFail();
        } else {
            ReportFailure(onFail, isLogin);
        }
        co_return;
    }
    // Replies can hold account ids and order details, so only the masked text is logged; the
    // caller gets the full one.
    if (!quiet) engine::Log::Infof("NetWorkMgr: {} reply: {}", endpoint, MaskReplyForLog(reply.text));
    if (onSuccess) onSuccess(reply.text);
}

}  // namespace

void NetWorkMgr::Init() {
    baseUrl = ResolveBaseUrl();
    // The key is static in SingTools, so it is shared by all code that signs and not kept per
    // client.
    SingTools::password = SingTools::ConfiguredPassword();
    double timeout = engine::Settings::GetDouble("requestTimeoutSeconds", kDefaultTimeoutSeconds);
    // Zero, a negative number and NaN all fail the comparison and give the default of 10 seconds.
    client_.SetTimeout(timeout > 0 ? timeout : kDefaultTimeoutSeconds);
    double maxReply = engine::Settings::GetDouble("maxReplyBytes", engine::HttpClient::kDefaultMaxReplyBytes);
    // The range is checked before the cast, since converting a negative number or NaN to size_t is
    // undefined. A setting of 0.5 or 1e15 gives the default limit.
    client_.SetMaxReplyBytes(maxReply >= 1 && maxReply < 1e15 ? static_cast<size_t>(maxReply)
                                                              : engine::HttpClient::kDefaultMaxReplyBytes);
}

void NetWorkMgr::Post(const std::string& url, std::optional<engine::FormFields> formData,
                      OnSuccess<const std::string&> onSuccess, OnFail onFail, bool isLogin) {
    // An empty URL starts nothing and calls neither callback.
    if (url.empty()) return;
    // No form at all differs from a form without fields: only the former becomes a body-less
    // PostEmpty.
    engine::HttpRequest request = formData ? client_.PostForm(url, *formData) : client_.PostEmpty(url);
    // life_ arrives in the routine as a weak reference, so a pending request does not keep the
    // token alive after the client has gone.
    ComponentTools::Instance().StartRoutine(PostRoutine(request, EndpointOf(url), std::move(onSuccess),
                                                        std::move(onFail), isLogin, false, life_));
}

void NetWorkMgr::Get(const std::string& url, OnSuccess<const std::string&> onSuccess, OnFail onFail) {
    if (url.empty()) return;
    // The quiet flag is set here, so the isLogin value of false has no effect: the branch that
    // would read it is not taken.
    ComponentTools::Instance().StartRoutine(
        PostRoutine(client_.Get(url), url, std::move(onSuccess), std::move(onFail), false, true, life_));
}

// On a missing key this reports the failure itself, so callers just return. The failure callback
// therefore runs at once, before the requesting call has returned.
bool NetWorkMgr::HasSigningKey(const std::string& endpoint, const OnFail& onFail, bool isLogin) const {
    if (!SingTools::password.empty()) return true;
    engine::Log::Errorf(
        "NetWorkMgr: {} not sent: no request-signing key is set for the backend at {} (setting \"password\")",
        endpoint, baseUrl);
    ReportFailure(onFail, isLogin);
    return false;
}

// Like HasSigningKey it has already called onFail when it gives nullopt, but it opens no panel,
// because being logged out is not a network failure.
std::optional<std::string> NetWorkMgr::AccountId(const std::string& endpoint, const OnFail& onFail) const {
    if (userNetData) return userNetData->UID;
    engine::Log::Errorf("NetWorkMgr: {} needs a logged-in account; not sent", endpoint);
    if (onFail) onFail();
    return std::nullopt;
}

void NetWorkMgr::PostSigned(const std::string& endpoint, const SingTools::Values& fields,
                            OnSuccess<const std::string&> onSuccess, OnFail onFail, bool isLogin) {
    if (!HasSigningKey(endpoint, onFail, isLogin)) return;
    engine::FormFields form(fields.begin(), fields.end());
    // Appended after the signature is computed, since the signature covers the other fields and
    // cannot include itself.
    form.emplace_back("Sign", SingTools::Sign(fields));
    Post(baseUrl + endpoint, std::move(form), std::move(onSuccess), std::move(onFail), isLogin);
}

// ---- login

void NetWorkMgr::Login(const std::optional<std::string>& UID, OnSuccess<const UserNetData&> onSuccess,
                       OnFail onFail) {
    // No id and an empty id mean the same from here on: the backend is asked for a new account.
    LoginOnce(UID.value_or(""), std::move(onSuccess), std::move(onFail));
}

void NetWorkMgr::LoginOnce(const std::string& uid, OnSuccess<const UserNetData&> onSuccess, OnFail onFail) {
    const std::string endpoint = "gateway/login";
    if (!HasSigningKey(endpoint, onFail, true)) return;
    // Taken once and used twice: the signed time and the sent time must be the same text, and a
    // second call could fall into the next second.
    std::string time = NowText();
    SingTools::Values signedFields{{"Time", time}};
    // An empty id stays out of the signed fields although the form below still sends the UID field
    // with an empty value. Signing it as well would change the signature.
    if (!uid.empty()) signedFields.insert_or_assign("UID", uid);
    engine::FormFields form{{"Time", time}, {"Sign", SingTools::Sign(signedFields)}, {"UID", uid}};
    // The lambda keeps its own copy of the id that was sent, because OnLoginReply must know it to
    // judge a status-101 answer.
    Post(
        baseUrl + endpoint, std::move(form),
        [this, uid, onSuccess, onFail](const std::string& text) {
            OnLoginReply(text, uid, onSuccess, onFail);
        },
        onFail, true);
}

void NetWorkMgr::OnLoginReply(const std::string& text, const std::string& uid,
                              OnSuccess<const UserNetData&> onSuccess, OnFail onFail) {
    engine::Log::Error("NetWorkMgr: login reply: " + MaskReplyForLog(text));
    auto reply = ReadReply<UserNetData>(text, "gateway/login");
    // An unreadable reply leaves the account of an earlier login in place.
    if (!reply) {
        if (onFail) onFail();
        return;
    }
    // Every reply is stored, a status-101 one too.
    userNetData = *reply;
    if (reply->Status == 101) {
        // Only the backend's own signature may make the client wipe the local saved state.
        // The new account is registered without an id, so a second 101 ends here: one re-login at most.
        if (uid.empty()) {
            engine::Log::Error("NetWorkMgr: a login without an account id answered status 101; login failed");
            if (onFail) onFail();
            return;
        }
        // Computed from the id that was sent, not from one in the reply, so a 101 signed for
        // another account does not match.
        std::string expected = SingTools::Sign({{"Status", "101"}, {"UID", uid}});
        if (!SignaturesEqual(reply->Sign, expected)) {
            engine::Log::Error(
                "NetWorkMgr: login answered status 101 without a valid signature; login failed");
            if (onFail) onFail();
            return;
        }
        engine::Log::Warningf(
            "NetWorkMgr: the backend does not know account {}; clearing the saved state and "
            "registering a new account",
            MaskAccountId(uid));
        // The order matters: the state is cleared first, an id that survived is then moved aside,
        // and only afterwards is the new account requested, whose id will be written under the
        // same key.
        UserDataTools::Instance().ClearUserConfig();
        // Preferences that could not go into a backup still hold the old id: it is kept aside, not
        // overwritten by the new account's.
        if (engine::PlayerPrefs::HasKey(NetWorkUIDKey))
            SavedFiles::MovePreferenceAside(NetWorkUIDKey, uid,
                                            "the backend does not know it and no backup holds it");
        // The empty id makes the nested reply take the registration path. That nested call also
        // raises the login events, which is why this one returns straight after it.
        LoginOnce(
            "",
            [onSuccess](const UserNetData& account) {
                // Stored here because the original caller sent a saved id and does not expect a
                // new one; LoginByLua, for instance, writes the id only if it had none. It is
                // saved before the caller hears of the account.
                engine::PlayerPrefs::SetString(NetWorkUIDKey, account.UID);
                engine::PlayerPrefs::Save();
                if (onSuccess) onSuccess(account);
            },
            onFail);
        return;
    }
    // The callback runs before the events, so work done in it, such as saving a new id, is
    // finished when listeners react.
    if (onSuccess) onSuccess(*userNetData);
    EventMgr::Tigger(GameEvent::LogInSuccess);
    EventMgr::Tigger(GameEvent::ReflashPoints);
    EventMgr::Tigger(GameEvent::ReflashGoldAndDiamond);
}

bool NetWorkMgr::IsUsableAccountId(std::string_view text) {
    if (text.empty() || text.size() > MaxAccountIdLength) return false;
    // Accepts the characters from '!' to '~', so spaces, control characters and DEL fail. Bytes of
    // 0x80 and above fail whether char is signed (negative, below the space) or unsigned (not
    // below 0x7f).
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

std::optional<std::string> NetWorkMgr::SavedAccountId() {
    auto text = engine::PlayerPrefs::GetAsText(NetWorkUIDKey);
    if (!text) return std::nullopt;
    // GetString gives its fallback for a value of another kind.
    bool isText = engine::PlayerPrefs::GetString(NetWorkUIDKey, "-") == *text;
    // A stored number 5 reads as "5" through GetAsText but as "-" through GetString, so the two
    // differ and it counts as not text.
    if (isText && IsUsableAccountId(*text)) return text;
    // The bad value is moved aside and not just ignored, since the id of the newly registered
    // account will be written to the same key.
    SavedFiles::MovePreferenceAside(
        NetWorkUIDKey, *text,
        isText ? "not an account id (" + std::to_string(text->size()) + " bytes); a new account is registered"
               : "not text; a new account is registered");
    return std::nullopt;
}

void NetWorkMgr::LoginByLua(std::function<void()> onSuccess, OnFail onFail) {
    std::optional<std::string> uid = SavedAccountId();
    // Remembered before the request, because by the time of the reply the preference may have
    // changed.
    bool isNew = !uid;
    Login(
        uid,
        [isNew, onSuccess](const UserNetData& account) {
            if (isNew) {
                // Only a first registration is written here. For a saved id the preference already
                // holds it, or OnLoginReply has replaced it after a status 101.
                engine::PlayerPrefs::SetString(NetWorkUIDKey, account.UID);
                engine::PlayerPrefs::Save();
            }
            if (onSuccess) onSuccess();
        },
        std::move(onFail));
}

// ---- balances

void NetWorkMgr::ChangeUserData(const std::string& OpType, const std::string& Points, const std::string& Type,
                                const std::string& UID, OnSuccess<int> onSuccess, OnFail onFail) {
    PostSigned(
        "gateway/addPoints", {{"OpType", OpType}, {"Points", Points}, {"Type", Type}, {"UID", UID}},
        [onSuccess](const std::string& text) {
            auto reply = ReadReply<ChangeData>(text, "gateway/addPoints");
            // TotalPoints carries the new value of whichever balance Type named, so gold, diamond
            // and stage changes read their result from it as well.
            if (reply && onSuccess) onSuccess(reply->TotalPoints);
        },
        std::move(onFail));
}

namespace {

// Sends a change of amount (0: nothing) and stores the new value through apply.
void Change(NetWorkMgr& mgr, const std::string& uid, int amount, const char* type,
            std::function<void(NetWorkMgr&, int)> apply, NetWorkMgr::OnSuccess<int> onSuccess,
            NetWorkMgr::OnFail onFail) {
    // A change of 0 sends no request and calls neither callback, so callers must not wait for an
    // answer to it.
    if (amount == 0) return;
    // Widened before taking the absolute value, because the smallest int has no positive
    // counterpart: -2147483648 becomes "2147483648".
    std::string points = std::to_string(std::llabs(static_cast<long long>(amount)));
    // The sign travels in OpType and the size in Points: +30 is sent as "1" and "30", -30 as "2"
    // and "30".
    mgr.ChangeUserData(
        amount > 0 ? "1" : "2", points, type, uid,
        [&mgr, apply, onSuccess](int value) {
            // The value reported by the backend replaces the cached one; nothing is added locally,
            // so a stale cache is corrected. The reference to mgr holds because PostRoutine drops
            // replies once the client is gone.
            apply(mgr, value);
            if (onSuccess) onSuccess(value);
        },
        std::move(onFail));
}

}  // namespace

void NetWorkMgr::AddPoint(const std::string& UID, int point, OnSuccess<int> onSuccess, OnFail onFail) {
    auto apply = [](NetWorkMgr& mgr, int value) {
        // Checked when the reply arrives: the caller supplies the account id, so a change can be
        // sent without a cached account, and then there is nothing to update.
        if (mgr.userNetData) mgr.userNetData->TotalPoints = value;
    };
    Change(
        *this, UID, point, ChangeUserDataMode::Point, apply,
        [onSuccess](int value) {
            // By now Change has stored the new total. The caller hears it first, then the bus
            // event lets listeners read it through GetPoint.
            if (onSuccess) onSuccess(value);
            EventMgr::Tigger(GameEvent::ReflashPoints);
        },
        std::move(onFail));
}

void NetWorkMgr::AddGold(const std::string& UID, int golds, OnSuccess<int> onSuccess, OnFail onFail) {
    auto apply = [](NetWorkMgr& mgr, int value) {
        if (mgr.userNetData) mgr.userNetData->Gold = value;
    };
    Change(
        *this, UID, golds, ChangeUserDataMode::Gold, apply,
        [onSuccess](int value) {
            if (onSuccess) onSuccess(value);
            // Gold and diamonds share this event, so a listener has to read both values to learn
            // which one changed.
            EventMgr::Tigger(GameEvent::ReflashGoldAndDiamond);
        },
        std::move(onFail));
}

void NetWorkMgr::AddDiamond(const std::string& UID, int diamond, OnSuccess<int> onSuccess, OnFail onFail) {
    auto apply = [](NetWorkMgr& mgr, int value) {
        if (mgr.userNetData) mgr.userNetData->Diamond = value;
    };
    Change(
        *this, UID, diamond, ChangeUserDataMode::Diamond, apply,
        [onSuccess](int value) {
            if (onSuccess) onSuccess(value);
            EventMgr::Tigger(GameEvent::ReflashGoldAndDiamond);
        },
        std::move(onFail));
}

void NetWorkMgr::ChangeStage(const std::string& UID, int stage, OnSuccess<int> onSuccess, OnFail onFail) {
    auto apply = [](NetWorkMgr& mgr, int value) {
        if (mgr.userNetData) mgr.userNetData->CurrentStage = value;
    };
    // The caller's callback is passed on unwrapped, since a stage change raises no bus event.
    Change(*this, UID, stage, ChangeUserDataMode::Stage, apply, std::move(onSuccess), std::move(onFail));
}

int NetWorkMgr::GetPoint() const {
    // Before the first login reply this gives 0, which callers cannot tell from a real balance of
    // 0; the other getters do the same.
    return userNetData ? userNetData->TotalPoints : 0;
}

int NetWorkMgr::GetGold() const {
    return userNetData ? userNetData->Gold : 0;
}

int NetWorkMgr::GetDiamond() const {
    return userNetData ? userNetData->Diamond : 0;
}

int NetWorkMgr::GetStage() const {
    return userNetData ? userNetData->CurrentStage : 0;
}

// ---- times and stage rewards

void NetWorkMgr::GetServiceTime(OnSuccess<engine::DateTime> onSuccess, OnFail onFail) {
    // Sent without form or signature, so it works even when no signing key is set and nobody is
    // logged in.
    Post(
        baseUrl + "gateway/getSystemTime", std::nullopt,
        [onSuccess](const std::string& text) {
            auto reply = ReadReply<ServerTime>(text, "gateway/getSystemTime");
            if (reply && onSuccess) onSuccess(reply->SystemTime);
        },
        std::move(onFail));
}

void NetWorkMgr::GetUserLoginTime(const std::string& UID, OnSuccess<engine::DateTime> onSuccess,
                                  OnFail onFail) {
    // The id comes from the caller and not from the cached account, so a saved id can be asked
    // about before login.
    PostSigned(
        "gateway/getUserRegTime", {{"UID", UID}},
        [onSuccess](const std::string& text) {
            auto reply = ReadReply<UserLoginTime>(text, "gateway/getUserRegTime");
            if (reply && onSuccess) onSuccess(reply->RegTime);
        },
        std::move(onFail));
}

void NetWorkMgr::GetStageRewordPoint(OnSuccess<int> onSuccess, OnFail onFail) {
    const std::string endpoint = "gateway/getRewardGold";
    auto uid = AccountId(endpoint, onFail);
    // AccountId has already logged the problem and called onFail.
    if (!uid) return;
    PostSigned(
        endpoint, {{"UID", *uid}},
        [onSuccess, endpoint](const std::string& text) {
            engine::Log::Error("NetWorkMgr: stage reward reply: " + MaskReplyForLog(text));
            auto reply = ReadReply<StagePoint>(text, endpoint);
            // The amount is only handed to the caller; the cached points stay as they are until
            // SetGetStagePoint succeeds.
            if (reply && onSuccess) onSuccess(reply->Points);
        },
        std::move(onFail));
}

void NetWorkMgr::SetGetStagePoint(int points, std::function<void()> onSuccess, OnFail onFail) {
    const std::string endpoint = "gateway/receivePoints";
    auto uid = AccountId(endpoint, onFail);
    if (!uid) return;
    PostSigned(
        endpoint, {{"Points", std::to_string(points)}, {"UID", *uid}},
        [this, points, onSuccess](const std::string&) {
            // The reply text is not read: its arrival without an error counts as success, and the
            // amount that was sent is added to the cached total.
            if (userNetData) userNetData->TotalPoints += points;
            EventMgr::Tigger(GameEvent::ReflashGoldAndDiamond);
            EventMgr::Tigger(GameEvent::ReflashPoints);
            if (onSuccess) onSuccess();
        },
        std::move(onFail));
}

void NetWorkMgr::StageSettlement(int stage, int diamond, int points, int gold,
                                 std::function<void()> onSuccess, OnFail onFail) {
    const std::string endpoint = "gateway/sett";
    auto uid = AccountId(endpoint, onFail);
    if (!uid) return;
    SingTools::Values fields;
    // Amounts that are not positive are left out of the form and so out of the signature. Gold 50
    // and stage 12 with no diamonds or points sends just Gold, Stage and UID.
    if (diamond > 0) fields.insert_or_assign("Diamond", std::to_string(diamond));
    if (gold > 0) fields.insert_or_assign("Gold", std::to_string(gold));
    if (points > 0) fields.insert_or_assign("Points", std::to_string(points));
    if (stage > 0) fields.insert_or_assign("Stage", std::to_string(stage));
    fields.insert_or_assign("UID", *uid);
    PostSigned(
        endpoint, fields,
        [this, stage, diamond, points, gold, onSuccess](const std::string&) {
            if (userNetData) {
                // Gold, diamonds and points are rewards added to the cache, while the stage is a
                // position that replaces the old one. From 200 gold at stage 11, the example of 50
                // gold and stage 12 leads to 250 gold at stage 12.
                userNetData->Gold += gold;
                userNetData->Diamond += diamond;
                userNetData->CurrentStage = stage;
                userNetData->TotalPoints += points;
            }
            EventMgr::Tigger(GameEvent::ReflashGoldAndDiamond);
            EventMgr::Tigger(GameEvent::ReflashPoints);
            if (onSuccess) onSuccess();
        },
        std::move(onFail));
}

// ---- points shop

void NetWorkMgr::GetShopData(OnSuccess<const Shop&> onSuccess, OnFail onFail) {
    PostSigned(
        "gateway/goodsList", {{"Time", NowText()}},
        [this, onSuccess](const std::string& text) {
            auto reply = ReadListReply<Shop>(text, "gateway/goodsList");
            // The list of an earlier call stays in place when the reply cannot be read.
            if (!reply) return;
            // The stable sort keeps rows with equal sort values in the order the backend sent
            // them, so the shop does not reshuffle between refreshes.
            std::stable_sort(reply->Data.begin(), reply->Data.end(),
                             [](const ShopItem& a, const ShopItem& b) { return a.sort < b.sort; });
            // Stored before the callback and the event, as the callback receives a reference to
            // this member and listeners may read it.
            shop = std::move(*reply);
            if (onSuccess) onSuccess(*shop);
            EventMgr::Tigger(GameEvent::UpdateShopInfo);
        },
        std::move(onFail));
}

void NetWorkMgr::Exchange(const std::string& UID, int goodID, const std::string& phoneNumber,
                          const std::string& userName, const std::string& address,
                          OnSuccess<const std::string&> onSuccess, OnFail onFail) {
    PostSigned(
        "gateway/exchange",
        {{"Address", address},
         {"GoodsID", std::to_string(goodID)},
         {"PhoneNumber", phoneNumber},
         {"UID", UID},
         {"UserName", userName}},
        [onSuccess](const std::string& text) {
            // The reply is handed on as raw text, without being read here, so its content is the
            // caller's to interpret.
            if (onSuccess) onSuccess(text);
            EventMgr::Tigger(GameEvent::CommitOrderSuccess);
        },
        std::move(onFail));
}

void NetWorkMgr::GetOrders(const std::string& UID, OnSuccess<const Order&> onSuccess, OnFail onFail) {
    PostSigned(
        "gateway/exchangeOrderList", {{"Time", NowText()}, {"UID", UID}},
        [this, onSuccess](const std::string& text) {
            auto reply = ReadListReply<Order>(text, "gateway/exchangeOrderList");
            if (!reply) return;
            // Replaces the whole earlier list; orders are not merged.
            order = std::move(*reply);
            if (onSuccess) onSuccess(*order);
            EventMgr::Tigger(GameEvent::GetOrdersSuccess);
        },
        std::move(onFail));
}

void NetWorkMgr::IsUserCanExcange(OnSuccess<bool> onSuccess, OnFail onFail) {
    // Two requests in a row: the registration time is asked for only after the server time has
    // arrived. Both get the same onFail, and as the second starts only if the first succeeds, it
    // is called at most once.
    GetServiceTime(
        [this, onSuccess, onFail](engine::DateTime serverTime) {
            GetUserLoginTime(
                engine::PlayerPrefs::GetString(NetWorkUIDKey),
                [this, onSuccess, serverTime](engine::DateTime registered) {
                    bool allowed = false;
                    // The rules are tried in order and the first one broken shows its tip. At 20
                    // hours the registration tip appears whatever the progress; at 30 hours, stage
                    // 99 gives the stage tip, stage 100 with 89 all-combo stages the combo tip,
                    // and with 90 the exchange is allowed. Both times come from the backend, so
                    // the device clock plays no part.
                    if ((serverTime - registered).TotalHours() < 24.0) {
                        NetWorkHooks::ShowTips(RegisterTimeTip);
                    } else if (GetStage() < 100) {
                        NetWorkHooks::ShowTips(StageTip);
                    } else if (AllComboStageCount() >= 90) {
                        allowed = true;
                    } else {
                        NetWorkHooks::ShowTips(AllComboTip);
                    }
                    // A refusal is still a successful answer and arrives as false; onFail is kept
                    // for requests that failed.
                    if (onSuccess) onSuccess(allowed);
                },
                onFail);
        },
        onFail);
}
