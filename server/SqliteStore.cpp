/*
 * Keeps accounts, goods and orders in one SQLite file over a single connection guarded by mutex_.
 * The constructor settles the file's mode before SQLite opens it; Migrate then has to create the
 * tables before the other calls can use them. Simple calls hold the mutex for one statement or
 * query, while Begin returns a transaction that holds it, and SQLite's write lock, until it is
 * destroyed. Within this process requests therefore run one after another, and other processes'
 * writers wait on SQLite's lock.
 */
#include "server/SqliteStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/Log.h"

namespace backend {
namespace {

// The database holds the account ids, which are credentials: a new file is readable by its owner
// only (SQLite gives its journal files the same mode), and an existing one made open to others (such as
// 644) is narrowed to that, its journal files too. O_EXCL and O_NOFOLLOW never follow a link.
const std::string& PrivateFile(const std::string& path) {
    // The open fails when the file exists, which leads to the loop below. It also fails when the
    // folder is missing; nothing is reported here then, and opening the database gives the error.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return path;
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::string file = path + suffix;
        // O_NONBLOCK keeps the open from hanging if the name belongs to a FIFO. The checks and the
        // mode change go through this descriptor, so they concern the same file even if the name
        // is replaced meanwhile.
        int existing = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        struct stat info {};
        // Only a regular file of the current user with some group or other bit is changed: 0644 &
        // 077 is 044, so it becomes 0600, while 0600 & 077 is 0 and is left alone. info keeps the
        // earlier mode for the log.
        if (existing >= 0 && ::fstat(existing, &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && (info.st_mode & 077) != 0 && ::fchmod(existing, 0600) == 0)
            engine::Log::Infof("backend: {} is now for its owner only (mode 600, was {:o})", file,
                               info.st_mode & 0777);
        if (existing >= 0) ::close(existing);
    }
    return path;
}

// The steps from each schema version to the next; a database from before the version row holds the
// tables of version 1 already, which the first step then leaves as they are.
const char* const kMigrations[] = {
    "CREATE TABLE IF NOT EXISTS accounts (uid TEXT PRIMARY KEY, gold INTEGER NOT NULL DEFAULT 0,"
    " diamond INTEGER NOT NULL DEFAULT 0, points INTEGER NOT NULL DEFAULT 0,"
    " current_stage INTEGER NOT NULL DEFAULT 0, pending_reward INTEGER NOT NULL DEFAULT 0,"
    " rewards_received INTEGER NOT NULL DEFAULT 0, reg_time TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS goods (id INTEGER PRIMARY KEY, status TEXT NOT NULL, name TEXT NOT NULL,"
    " num INTEGER NOT NULL, description TEXT NOT NULL, icon TEXT NOT NULL, create_time TEXT NOT NULL,"
    " version INTEGER NOT NULL DEFAULT 1, price INTEGER NOT NULL, sort INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS orders (id INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL,"
    " goods_id INTEGER NOT NULL, goods_name TEXT NOT NULL, address TEXT NOT NULL, phone TEXT NOT NULL,"
    " user_name TEXT NOT NULL, status TEXT NOT NULL, version INTEGER NOT NULL DEFAULT 1,"
    " create_time TEXT NOT NULL)",
};
// Entry N leads from version N to N + 1, so raising kSchemaVersion without adding a step does not
// compile.
static_assert(std::size(kMigrations) == BackendStore::kSchemaVersion);

// ReadAccount picks these columns by position; a change of order here must be made there too.
constexpr const char* kAccountColumns =
    "SELECT uid, gold, diamond, points, current_stage, pending_reward, rewards_received, reg_time FROM "
    "accounts"
    " WHERE uid = ?1";
// ReadGoods relies on this order, in which create_time and version (6 and 7) stand before price
// and sort (8 and 9). There is no WHERE, so callers append their own or an ORDER BY.
constexpr const char* kGoodsColumns =
    "SELECT id, status, name, num, description, icon, create_time, version, price, sort FROM goods";

// The caller holds the store's mutex. uid is the primary key, so one Step finds the only possible
// row.
std::optional<Account> ReadAccount(Database& db, std::string_view uid) {
    auto st = db.Prepare(kAccountColumns);
    st.Bind(1, uid);
    if (!st.Step()) return std::nullopt;
    return Account{st.Text(0), st.Int(1), st.Int(2), st.Int(3), st.Int(4), st.Int(5), st.Int(6), st.Text(7)};
}

GoodsRow ReadGoods(const Statement& st) {
    auto number = [&](int column) { return static_cast<int>(st.Int(column)); };
    return GoodsRow{
        {number(0), st.Text(1), st.Text(2), number(3), st.Text(4), st.Text(5), number(8), number(9)},
        st.Text(6),
        st.Int(7)};
}

// Members are built in the order mutex, then BEGIN IMMEDIATE, and destroyed in reverse, so a
// rollback finishes before another thread can use the connection. BEGIN IMMEDIATE takes the write
// lock for the whole database up front, which is why LockAccount and LockGoods are plain SELECTs:
// no other writer can change the row between reading and saving.
class SqliteTransaction : public StoreTransaction {
  public:
    SqliteTransaction(std::mutex& mutex, Database& db) : lock_(mutex), db_(db), tx_(db) {}

    std::optional<Account> LockAccount(std::string_view uid) override { return ReadAccount(db_, uid); }

    // Writes totals, not differences, so they should come from a LockAccount of the same
    // transaction. The registration time is left as it is, and an unknown uid updates no row
    // without an error.
    void SaveAccount(const Account& a) override {
        auto st = db_.Prepare(
            "UPDATE accounts SET gold = ?1, diamond = ?2, points = ?3, current_stage = ?4, pending_reward = "
            "?5,"
            " rewards_received = ?6 WHERE uid = ?7");
        st.Bind(1, a.gold).Bind(2, a.diamond).Bind(3, a.points).Bind(4, a.stage).Bind(5, a.pending);
        st.Bind(6, a.rewardsReceived).Bind(7, a.uid);
        st.Run();
    }

    std::optional<Goods> LockGoods(int64_t id) override {
        auto st = db_.Prepare(std::string(kGoodsColumns) + " WHERE id = ?1");
        st.Bind(1, id);
        if (!st.Step()) return std::nullopt;
        return ReadGoods(st).goods;
    }

    // num is the new stock itself: after reading 10 and selling one, the caller passes 9.
    void SaveGoodsStock(int64_t id, int64_t num) override {
        db_.Prepare("UPDATE goods SET num = ?1 WHERE id = ?2").Bind(1, num).Bind(2, id).Run();
    }

    // The order's own id and version are not written: SQLite assigns the next id, and version
    // takes its default of 1.
    void AddOrder(const Order& o) override {
        auto st = db_.Prepare(
            "INSERT INTO orders (uid, goods_id, goods_name, address, phone, user_name, status, create_time)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        st.Bind(1, o.uid).Bind(2, o.goodsId).Bind(3, o.goodsName).Bind(4, o.address).Bind(5, o.phone);
        st.Bind(6, o.userName).Bind(7, o.status).Bind(8, o.createTime);
        st.Run();
    }

    void Commit() override {
        // Throwing leaves tx_ open; the rollback comes when this object is destroyed, and the
        // mutex is held until then.
        if (TooLateToCommit()) throw SqliteError("the request passed its deadline; rolled back");
        tx_.Commit();
    }

  private:
    std::unique_lock<std::mutex> lock_;
    Database& db_;
    Transaction tx_;
};

}  // namespace

SqliteStore::SqliteStore(const std::string& path) : db_(PrivateFile(path)) {}

int SqliteStore::ReadVersion() {
    // Preparing a SELECT on a missing table is an error, so the table is looked up first. No table
    // and an empty table both count as version 0.
    auto table = db_.Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'");
    if (!table.Step()) return 0;
    auto st = db_.Prepare("SELECT version FROM schema_version");
    return st.Step() ? static_cast<int>(st.Int(0)) : 0;
}

void SqliteStore::Migrate(const std::vector<Goods>& defaultGoods, const std::string& now) {
    std::lock_guard lock(mutex_);
    // Switching a new file to WAL needs it to itself, and SQLite fails at once rather than waiting when
    // another process opens it at that moment. The mode stays once set, so a few tries do.
    for (int attempt = 1;; ++attempt) {
        try {
            // This has to come before the transaction, since SQLite cannot switch to WAL inside
            // one.
            db_.Exec("PRAGMA journal_mode=WAL");
            break;
        } catch (const SqliteError&) {
            // The 50th failure is passed on, after 49 pauses of 20 ms, just under a second of
            // sleeping.
            if (attempt == 50) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    Transaction tx(db_);
    // The version is read under the write lock: of two processes starting together on a new file,
    // the second waits, then reads 1 and repeats no step.
    int version = ReadVersion();
    if (version > kSchemaVersion)
        throw SqliteError("the database's schema version " + std::to_string(version) +
                          " is newer than this program's " + std::to_string(kSchemaVersion) + "; refused");
    // Version 0 runs kMigrations[0]; version 1 runs nothing.
    for (int step = version; step < kSchemaVersion; ++step)
        db_.Exec(kMigrations[step]);
    if (version != kSchemaVersion) {
        // The old row is deleted first, so that the table holds exactly one version.
        db_.Exec(
            "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL); DELETE FROM "
            "schema_version");
        db_.Prepare("INSERT INTO schema_version (version) VALUES (?1)").Bind(1, kSchemaVersion).Run();
    }
    auto count = db_.Prepare("SELECT COUNT(*) FROM goods");
    // Checked at each call, not just for a new database, so an emptied goods table is filled
    // again. PutGoodsLocked is used because mutex_ is already held and PutGoods would lock it a
    // second time.
    if (count.Step() && count.Int(0) == 0) {
        for (const Goods& goods : defaultGoods)
            PutGoodsLocked(goods, now);
    }
    // Tables, version and default goods become visible together; an exception before this undoes
    // them all.
    tx.Commit();
}

int SqliteStore::SchemaVersion() {
    std::lock_guard lock(mutex_);
    return ReadVersion();
}

std::unique_ptr<StoreTransaction> SqliteStore::Begin() {
    // Waits for the mutex. Until the transaction is destroyed, its thread must not call the
    // store's other methods, which would lock the same mutex again.
    return std::make_unique<SqliteTransaction>(mutex_, db_);
}

std::optional<Account> SqliteStore::FindAccount(std::string_view uid) {
    std::lock_guard lock(mutex_);
    return ReadAccount(db_, uid);
}

void SqliteStore::AddAccount(const Account& account) {
    std::lock_guard lock(mutex_);
    // Only the uid and registration time are taken from account; its balances and stage start at
    // the column defaults of 0. A uid that already exists violates the primary key, and Run
    // throws.
    auto st = db_.Prepare("INSERT INTO accounts (uid, reg_time) VALUES (?1, ?2)");
    st.Bind(1, account.uid).Bind(2, account.regTime);
    st.Run();
}

size_t SqliteStore::AccountCount() {
    std::lock_guard lock(mutex_);
    auto st = db_.Prepare("SELECT COUNT(*) FROM accounts");
    return st.Step() ? static_cast<size_t>(st.Int(0)) : 0;
}

std::vector<GoodsRow> SqliteStore::GoodsList() {
    std::lock_guard lock(mutex_);
    std::vector<GoodsRow> list;
    // Goods with equal sort values are ordered by id, which keeps the list stable between calls.
    auto st = db_.Prepare(std::string(kGoodsColumns) + " ORDER BY sort, id");
    while (st.Step())
        list.push_back(ReadGoods(st));
    return list;
}

void SqliteStore::PutGoods(const Goods& goods, const std::string& createTime) {
    std::lock_guard lock(mutex_);
    PutGoodsLocked(goods, createTime);
}

// The caller holds mutex_. An existing row with this id is replaced whole, so its version returns
// to 1 and its create_time becomes the one given.
void SqliteStore::PutGoodsLocked(const Goods& g, const std::string& createTime) {
    auto st = db_.Prepare(
        "INSERT OR REPLACE INTO goods (id, status, name, num, description, icon, create_time, version, price,"
        " sort) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 1, ?8, ?9)");
    st.Bind(1, g.id).Bind(2, g.status).Bind(3, g.name).Bind(4, g.num).Bind(5, g.description).Bind(6, g.icon);
    st.Bind(7, createTime).Bind(8, g.price).Bind(9, g.sort);
    st.Run();
}

std::vector<Order> SqliteStore::Orders(std::string_view uid) {
    std::lock_guard lock(mutex_);
    std::vector<Order> orders;
    // Ids grow with each insert, so the oldest order comes first; an unknown uid gives an empty
    // list. The indexes below follow this column list.
    auto st = db_.Prepare(
        "SELECT id, address, uid, version, create_time, goods_id, status, goods_name, phone, user_name"
        " FROM orders WHERE uid = ?1 ORDER BY id");
    st.Bind(1, uid);
    while (st.Step()) {
        Order o;
        o.id = st.Int(0);
        o.address = st.Text(1);
        o.uid = st.Text(2);
        o.version = st.Int(3);
        o.createTime = st.Text(4);
        o.goodsId = st.Int(5);
        o.status = st.Text(6);
        o.goodsName = st.Text(7);
        o.phone = st.Text(8);
        o.userName = st.Text(9);
        orders.push_back(std::move(o));
    }
    return orders;
}

}  // namespace backend
