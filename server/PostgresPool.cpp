/*
 * Lends connections out under one mutex. Acquire takes an idle connection, or claims a slot in
 * open_ and connects; the destructor of the Lease hands the connection to Return, which shelves it
 * or frees its slot, then wakes one waiter. open_ counts idle, lent and still connecting ones
 * alike.
 */
#include "server/PostgresPool.h"

#include <algorithm>
#include <chrono>

namespace backend {

PostgresPool::PostgresPool(std::string conninfo, const StoreOptions& options)
    : conninfo_(std::move(conninfo)), options_(options), maxConnections_(std::max(1, options.connections)) {}

PostgresPool::Lease PostgresPool::Acquire() {
    auto wait = std::chrono::duration_cast<Deadline::duration>(
        std::chrono::duration<double>(options_.acquireSeconds));
    Deadline until = std::min(RequestDeadline(), Deadline::clock::now() + wait);
    std::unique_lock lock(mutex_);
    if (!returned_.wait_until(lock, until, [this] { return !idle_.empty() || open_ < maxConnections_; }))
        throw PostgresError("no database connection came free in time (" + std::to_string(maxConnections_) +
                            " in use)");
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(connection));
    }
    // The slot is claimed before unlocking, so other threads can use the pool during a slow
    // connect without exceeding the maximum; a failed connect gives it back.
    ++open_;
    lock.unlock();
    try {
        return Lease(*this, std::make_unique<PgConnection>(conninfo_, options_));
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
