#pragma once
// Where the backend keeps accounts, goods and orders: an SQLite file (one process, the embedded
// default) or a PostgreSQL database (several backend processes on one database). Every value reaches
// SQL through bound parameters only.
//
// Every change of a balance or of stock runs in a StoreTransaction: the rows it locks stay locked
// against other transactions, in this process or another, until it commits or is dropped (which rolls
// it back), so two concurrent requests for one account never lose an update or grant a reward twice.
// A transaction locks at most one account, and an account before goods, so transactions never wait
// for each other in a circle.
//
// Thread-safe: each call, and each transaction, may run on any thread.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Account {
    std::string uid;
    int64_t gold = 0, diamond = 0, points = 0, stage = 0;
    // What the last stage reward offer granted and was not received yet; rewards received so far.
    int64_t pending = 0, rewardsReceived = 0;
    std::string regTime;
};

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

// A row of the goods list as stored.
struct GoodsRow {
    Goods goods;
    std::string createTime;
    int64_t version = 1;
};

struct Order {
    int64_t id = 0;
    std::string uid;
    int64_t goodsId = 0;
    std::string goodsName, address, phone, userName, status;
    int64_t version = 1;
    std::string createTime;
};

// The time by which the request answered on this thread must have its reply written: a change whose
// commit would come later is rolled back (StoreError), since its client would hear nothing, and waits
// for the database end by it. Outside a request there is none (max).
using Deadline = std::chrono::steady_clock::time_point;
Deadline RequestDeadline();

// Sets the request deadline of this thread for its scope.
class DeadlineScope {
  public:
    explicit DeadlineScope(Deadline deadline);
    ~DeadlineScope();
    DeadlineScope(const DeadlineScope&) = delete;
    DeadlineScope& operator=(const DeadlineScope&) = delete;

  private:
    Deadline previous_;
};

// What a commit leaves of the request's time for writing its reply.
inline constexpr std::chrono::milliseconds kReplyMargin{250};

// Whether a commit now would end too late for its reply: the latest moment to commit has passed.
bool TooLateToCommit();

class StoreTransaction {
  public:
    virtual ~StoreTransaction() = default;

    // The account, locked until the transaction ends; nullopt when there is none.
    virtual std::optional<Account> LockAccount(std::string_view uid) = 0;
    // Writes back the balances, stage and reward state of an account this transaction locked.
    virtual void SaveAccount(const Account& account) = 0;
    // The goods row, locked until the transaction ends.
    virtual std::optional<Goods> LockGoods(int64_t id) = 0;
    virtual void SaveGoodsStock(int64_t id, int64_t num) = 0;
    virtual void AddOrder(const Order& order) = 0;
    // Throws StoreError, the transaction rolled back, when the request's deadline leaves no time.
    virtual void Commit() = 0;
};

class BackendStore {
  public:
    // The schema this program writes; a database of a later version is refused.
    static constexpr int kSchemaVersion = 1;

    virtual ~BackendStore() = default;

    // Creates the schema or migrates it to kSchemaVersion (recorded in its version row), and puts
    // defaultGoods (created at now) when the goods list is empty; backend processes starting at once on
    // one database wait for each other here. Throws StoreError.
    virtual void Migrate(const std::vector<Goods>& defaultGoods, const std::string& now) = 0;
    // The version row; 0 for a database made before it existed, or an empty one.
    virtual int SchemaVersion() = 0;

    virtual std::unique_ptr<StoreTransaction> Begin() = 0;

    virtual std::optional<Account> FindAccount(std::string_view uid) = 0;
    virtual void AddAccount(const Account& account) = 0;
    virtual size_t AccountCount() = 0;
    // Sorted by sort, then id.
    virtual std::vector<GoodsRow> GoodsList() = 0;
    // Adds or replaces a goods row (its version starts again at 1).
    virtual void PutGoods(const Goods& goods, const std::string& createTime) = 0;
    // An account's orders, oldest first.
    virtual std::vector<Order> Orders(std::string_view uid) = 0;
};

struct StoreOptions {
    // The most database connections one PostgreSQL store keeps open (one per request answered at once).
    int connections = 16;
    // PostgreSQL's bounds: connecting (its connect_timeout), one statement (its statement_timeout; the
    // backend waits a second longer for a server that does not answer at all), and the wait for a
    // pooled connection. A request's deadline cuts each of them shorter.
    int connectSeconds = 5;
    int statementSeconds = 5;
    double acquireSeconds = 5.0;
};

// Whether database names a PostgreSQL database ("postgresql://..." or "postgres://...") rather than an
// SQLite file.
bool IsPostgresDatabase(std::string_view database);

// For logs: "the SQLite database FILE", or the PostgreSQL database, user, host and port of the parsed
// address without its password; an address that does not parse is "an unreadable database address"
// with the parser's reason, never its text.
std::string DescribeDatabase(std::string_view database);

// Opens the store (an SQLite file is created readable by its owner only); throws StoreError (SqliteError
// for a file) when it cannot. The schema is not touched until Migrate.
std::unique_ptr<BackendStore> OpenStore(const std::string& database, const StoreOptions& options = {});

}  // namespace backend
