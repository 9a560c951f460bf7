#include "server/PostgresPool.h"

#include <algorithm>

namespace backend {

PostgresPool::PostgresPool(std::string conninfo, int maxConnections)
    : conninfo_(std::move(conninfo)), maxConnections_(std::max(1, maxConnections)) {}

PostgresPool::Lease PostgresPool::Acquire() {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return !idle_.empty() || open_ < maxConnections_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<PgConnection>(conninfo_));
    } catch (...) {
        lock.lock();
        --open_;
        returned_.notify_one();
        throw;
    }
}

void PostgresPool::Return(std::unique_ptr<PgConnection> connection) {
    bool keep = connection && !connection->Unusable();
    if (!keep) connection.reset();
    std::lock_guard lock(mutex_);
    if (keep) {
        idle_.push_back(std::move(connection));
    } else {
        --open_;
    }
    returned_.notify_one();
}

}  // namespace backend
