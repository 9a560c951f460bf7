#pragma once
// The backend's store in an SQLite file: one connection, one request at a time in this process; a
// transaction holds the database's write lock (BEGIN IMMEDIATE), so that another process on the same
// file waits for it too.
#include <mutex>
#include <string>

#include "server/BackendStore.h"
#include "server/Sqlite.h"

namespace backend {

class SqliteStore : public BackendStore {
  public:
    // Creates the file readable by its owner only when it is missing; throws SqliteError.
    explicit SqliteStore(const std::string& path);

    void Migrate(const std::vector<Goods>& defaultGoods, const std::string& now) override;
    int SchemaVersion() override;
    std::unique_ptr<StoreTransaction> Begin() override;
    std::optional<Account> FindAccount(std::string_view uid) override;
    void AddAccount(const Account& account) override;
    size_t AccountCount() override;
    std::vector<GoodsRow> GoodsList() override;
    void PutGoods(const Goods& goods, const std::string& createTime) override;
    std::vector<Order> Orders(std::string_view uid) override;

  private:
    int ReadVersion();
    void PutGoodsLocked(const Goods& goods, const std::string& createTime);

    std::mutex mutex_;
    Database db_;
};

}  // namespace backend
