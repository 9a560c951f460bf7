#pragma once
// The game's own backend: accounts with gold, diamond and point balances, stage rewards, a goods
// list and exchange orders, kept in a BackendStore (an SQLite file or a PostgreSQL database). Every
// request but "gateway/getSystemTime" must carry a valid "Sign" over its other fields (sorted by name)
// and the shared key; a missing or wrong Sign is answered with HTTP 403, and so is an amount beyond its
// ceiling or one that would carry a balance past the largest 32-bit value (never clamped: the client adds
// what it sent when it hears success). Thread-safe: requests are answered at once on any threads; every
// balance change is one transaction of the store, committed only within the request's deadline.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/BackendStore.h"

namespace backend {

struct Reply {
    int status = 200;
    std::string body;
};

using Form = std::vector<std::pair<std::string, std::string>>;

// The most one request may grant or take of each kind, far above what the game's tables grant at once.
struct AmountCeilings {
    int64_t gold = 10'000'000;
    int64_t diamond = 1'000'000;
    int64_t points = 1'000'000;
    int64_t stage = 100'000;

    // The settings "backendMaxGold", "backendMaxDiamond", "backendMaxPoints" and "backendMaxStage";
    // the defaults above where one is missing or not a positive number.
    static AmountCeilings FromSettings();
};

class BackendService {
  public:
    // Points a stage reward offers when the client asks for it.
    static constexpr int kStageRewardPoints = 100;

    // Opens the database (OpenStore) and creates or migrates its schema; throws StoreError when it cannot.
    BackendService(const std::string& database, std::string signingKey,
                   AmountCeilings ceilings = AmountCeilings::FromSettings(),
                   const StoreOptions& options = {});
    BackendService(std::unique_ptr<BackendStore> store, std::string signingKey,
                   AmountCeilings ceilings = AmountCeilings::FromSettings());
    ~BackendService();
    BackendService(const BackendService&) = delete;
    BackendService& operator=(const BackendService&) = delete;

    // endpoint: the path after the address, such as "gateway/login". deadline: when the reply must have
    // been written; a change that would commit later is rolled back and answered 500.
    Reply Handle(std::string_view endpoint, const Form& form, Deadline deadline = Deadline::max());

    // Adds or replaces a row of the goods list (seeding and tests); its creation time is now.
    void PutGoods(const Goods& goods);
    size_t AccountCount();
    BackendStore& store() { return *store_; }

  private:
    Reply Dispatch(std::string_view endpoint, const Form& form);
    Reply Login(const Form& form);
    Reply AddPoints(const Form& form);
    Reply SystemTime();
    Reply RegistrationTime(const Form& form);
    Reply RewardPoints(const Form& form);
    Reply ReceivePoints(const Form& form);
    Reply Settle(const Form& form);
    Reply GoodsList();
    Reply Exchange(const Form& form);
    Reply OrderList(const Form& form);
    bool Verified(std::string_view endpoint, const Form& form) const;

    std::unique_ptr<BackendStore> store_;
    std::string key_;
    AmountCeilings ceilings_;
};

}  // namespace backend
