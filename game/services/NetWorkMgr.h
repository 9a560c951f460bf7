#pragma once
// The client of the game's own backend: login (registering a new account for a player without an
// id), balance changes, stage rewards and settlements, server and registration times, and the
// points shop. Every request is a form POST to baseUrl + "gateway/...", signed with SingTools; it
// runs on a worker thread and completes, as a routine of the ComponentTools host, on the main thread,
// where callbacks run, events are raised and state is stored. Every callback is optional.
//
// A failed request (HTTP error, transport failure, time-out, no signing key) runs its failure
// callback and, except for the login, shows the no-network panel (NetWorkHooks). A reply that cannot
// be read runs no callback, except for the login, whose failure callback runs so that start-up can
// offer a retry. Account ids appear in the log masked (MaskAccountId).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/SingletonBase.h"
#include "engine/core/DateTime.h"
#include "engine/net/HttpClient.h"
#include "services/NetWorkRecords.h"
#include "services/SingTools.h"

class NetWorkMgr : public SingletonBase<NetWorkMgr> {
  public:
    using OnFail = std::function<void()>;
    template <typename T>
    using OnSuccess = std::function<void(T)>;

    // The preferences key of this device's account id.
    static constexpr const char* NetWorkUIDKey = "NetWorkUID";
    // The longest account id the client sends (the backend's ids have 32 characters).
    static constexpr size_t MaxAccountIdLength = 128;
    static constexpr const char* RegisterTimeTip = "新用户注册24小时后可以兑换商品";
    static constexpr const char* StageTip = "闯关通过100关后可以进行商品兑换";
    static constexpr const char* AllComboTip = "一杆清台通过90关后可以进行商品兑换";

    // The backend address, ending in "/": the embedded backend's while the backend address setting
    // is "embedded", else the setting.
    std::string baseUrl;
    // The account as last reported by the login and updated by later replies.
    std::optional<UserNetData> userNetData;
    std::optional<Shop> shop;
    std::optional<Order> order;

    // Reads the address, the signing key and the request time-out from the settings.
    void Init() override;

    // Logs in with UID (none or empty: registers a new account). A verified status 101 (the backend
    // no longer knows the account) clears the local saved state and registers a new account once,
    // whose id is stored under "NetWorkUID" before onSuccess runs. On success raises LogInSuccess,
    // ReflashPoints and ReflashGoldAndDiamond, in this order.
    void Login(const std::optional<std::string>& UID, OnSuccess<const UserNetData&> onSuccess = {},
               OnFail onFail = {});
    // Login with the id stored under "NetWorkUID"; a new account's id is stored there.
    void LoginByLua(std::function<void()> onSuccess = {}, OnFail onFail = {});

    // Whether text can go out as an account id: 1 to MaxAccountIdLength printable ASCII characters
    // without spaces.
    static bool IsUsableAccountId(std::string_view text);
    // The id stored under "NetWorkUID"; none when the key is absent. An unusable value (empty, not
    // text, too long for the login form, or with other characters) counts as absent, so that a new
    // account is registered and its id stored; it is kept under a renamed key and logged, and the
    // saved state stays as it is.
    static std::optional<std::string> SavedAccountId();

    // OpType "1" adds, "2" subtracts; Type is a ChangeUserDataMode; onSuccess gets the new value.
    void ChangeUserData(const std::string& OpType, const std::string& Points, const std::string& Type,
                        const std::string& UID, OnSuccess<int> onSuccess = {}, OnFail onFail = {});
    // An amount of 0 sends nothing.
    void AddPoint(const std::string& UID, int point, OnSuccess<int> onSuccess = {}, OnFail onFail = {});
    void AddGold(const std::string& UID, int golds, OnSuccess<int> onSuccess = {}, OnFail onFail = {});
    void AddDiamond(const std::string& UID, int diamond, OnSuccess<int> onSuccess = {}, OnFail onFail = {});
    void ChangeStage(const std::string& UID, int stage, OnSuccess<int> onSuccess = {}, OnFail onFail = {});

    // 0 before the first login reply.
    int GetPoint() const;
    int GetGold() const;
    int GetDiamond() const;
    int GetStage() const;

    void GetServiceTime(OnSuccess<engine::DateTime> onSuccess = {}, OnFail onFail = {});
    void GetUserLoginTime(const std::string& UID, OnSuccess<engine::DateTime> onSuccess = {},
                          OnFail onFail = {});
    // These three use the id of userNetData; before a login reply they fail at once (logged).
    void GetStageRewordPoint(OnSuccess<int> onSuccess = {}, OnFail onFail = {});
    void SetGetStagePoint(int points, std::function<void()> onSuccess = {}, OnFail onFail = {});
    // Only the amounts above 0 are sent; CurrentStage becomes stage.
    void StageSettlement(int stage, int diamond, int points, int gold, std::function<void()> onSuccess = {},
                         OnFail onFail = {});

    // The goods list, sorted by sort; stored in shop, then UpdateShopInfo.
    void GetShopData(OnSuccess<const Shop&> onSuccess = {}, OnFail onFail = {});
    // onSuccess gets the reply text; then CommitOrderSuccess.
    void Exchange(const std::string& UID, int goodID, const std::string& phoneNumber,
                  const std::string& userName, const std::string& address,
                  OnSuccess<const std::string&> onSuccess = {}, OnFail onFail = {});
    // Stored in order, then GetOrdersSuccess.
    void GetOrders(const std::string& UID, OnSuccess<const Order&> onSuccess = {}, OnFail onFail = {});

    // Whether the player may exchange points for goods: registered 24 hours ago or more, stage 100
    // reached and 90 stages in the all-combo record; each refusal shows its tip first.
    void IsUserCanExcange(OnSuccess<bool> onSuccess = {}, OnFail onFail = {});

    // The request routine: POSTs formData (none: an empty body) and passes the reply text on. An
    // empty url does nothing.
    void Post(const std::string& url, std::optional<engine::FormFields> formData,
              OnSuccess<const std::string&> onSuccess = {}, OnFail onFail = {}, bool isLogin = false);
    // A GET without logging and without the no-network panel.
    void Get(const std::string& url, OnSuccess<const std::string&> onSuccess = {}, OnFail onFail = {});

  private:
    void LoginOnce(const std::string& uid, OnSuccess<const UserNetData&> onSuccess, OnFail onFail);
    void OnLoginReply(const std::string& text, const std::string& uid,
                      OnSuccess<const UserNetData&> onSuccess, OnFail onFail);
    // Signs fields and posts them followed by Sign; without a signing key nothing is sent.
    void PostSigned(const std::string& endpoint, const SingTools::Values& fields,
                    OnSuccess<const std::string&> onSuccess, OnFail onFail, bool isLogin = false);
    bool HasSigningKey(const std::string& endpoint, const OnFail& onFail, bool isLogin) const;
    std::optional<std::string> AccountId(const std::string& endpoint, const OnFail& onFail) const;

    engine::HttpClient client_;
    // Routines resumed after this client is gone find it expired and drop their reply.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};
