#pragma once
// The connections of one PostgreSQL store: opened as requests need them, up to a maximum; a request
// that finds none free waits for one, up to StoreOptions::acquireSeconds and never past its deadline.
// A connection that is lost, or left inside a transaction, is closed instead of being handed out again.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Postgres.h"

namespace backend {

class PostgresPool {
  public:
    PostgresPool(std::string conninfo, const StoreOptions& options);

    // A connection for the lease's scope.
    class Lease {
      public:
        Lease(PostgresPool& pool, std::unique_ptr<PgConnection> connection)
            : pool_(pool), connection_(std::move(connection)) {}
        ~Lease() { pool_.Return(std::move(connection_)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PgConnection& operator*() const { return *connection_; }
        PgConnection* operator->() const { return connection_.get(); }

      private:
        PostgresPool& pool_;
        std::unique_ptr<PgConnection> connection_;
    };

    // Throws PostgresError when a new connection cannot be opened, or none came free in time.
    Lease Acquire();

  private:
    void Return(std::unique_ptr<PgConnection> connection);

    const std::string conninfo_;
    const StoreOptions options_;
    const int maxConnections_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<PgConnection>> idle_;
    int open_ = 0;
};

}  // namespace backend
