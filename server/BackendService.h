#pragma once
// The game's own backend: accounts with gold, diamond and point balances, stage rewards, a goods
// list and exchange orders, kept in SQLite. Every request but "gateway/getSystemTime" must carry a
// valid "Sign" over its other fields (sorted by name) and the shared key; a missing or wrong Sign is
// answered with HTTP 403, and so is an amount beyond its ceiling or one that would carry a balance past
// the largest 32-bit value (never clamped: the client adds what it sent when it hears success).
// Thread-safe: one request at a time.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backend {

class Database;

struct Reply {
    int status = 200;
    std::string body;
};

using Form = std::vector<std::pair<std::string, std::string>>;

struct Goods {
    int id = 0;
    std::string status = "1";
    std::string name;
    int num = 0;
    std::string description;
    std::string icon;
    int price = 0;
    int sort = 0;
};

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

    BackendService(const std::string& databasePath, std::string signingKey,
                   AmountCeilings ceilings = AmountCeilings::FromSettings());
    ~BackendService();

    // endpoint: the path after the address, such as "gateway/login".
    Reply Handle(std::string_view endpoint, const Form& form);

    // Adds or replaces a row of the goods list (seeding and tests).
    void PutGoods(const Goods& goods);
    size_t AccountCount();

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
    void CreateSchema();

    std::mutex mutex_;
    std::unique_ptr<Database> db_;
    std::string key_;
    AmountCeilings ceilings_;
};

}  // namespace backend
