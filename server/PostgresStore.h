#pragma once
// The backend's store in a PostgreSQL database, shared by every backend process that names it. Each
// request borrows one connection of the pool; a transaction locks the rows it changes (SELECT ... FOR
// UPDATE), so concurrent requests of one account, in any process, take their turns on its row.
#include <string>

#include "server/BackendStore.h"
#include "server/PostgresPool.h"

namespace backend {

class PostgresStore : public BackendStore {
  public:
    // A "postgresql://" address or libpq connection string. Connects once at once, so that a database
    // that cannot be reached fails here; throws PostgresError.
    PostgresStore(const std::string& conninfo, const StoreOptions& options);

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
    PostgresPool pool_;
};

}  // namespace backend
