/*
 * Keeps the deadline of the request in a thread-local value, and opens the PostgreSQL or SQLite
 * store that the form of the database address calls for.
 */
#include "server/BackendStore.h"

#include "server/Postgres.h"
#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace backend {
namespace {

thread_local Deadline currentDeadline = Deadline::max();

}  // namespace

Deadline RequestDeadline() {
    return currentDeadline;
}

DeadlineScope::DeadlineScope(Deadline deadline) : previous_(currentDeadline) {
    currentDeadline = deadline;
}

DeadlineScope::~DeadlineScope() {
    // Puts back the outer value, so scopes can nest on one thread.
    currentDeadline = previous_;
}

bool TooLateToCommit() {
    // With no deadline it is never too late. Otherwise the last 250 ms are kept for the reply: 200
    // ms before the deadline this is true.
    return currentDeadline != Deadline::max() &&
           std::chrono::steady_clock::now() + kReplyMargin >= currentDeadline;
}

bool IsPostgresDatabase(std::string_view database) {
    return database.starts_with("postgresql://") || database.starts_with("postgres://");
}

std::string DescribeDatabase(std::string_view database) {
    if (IsPostgresDatabase(database)) return DescribePostgres(std::string(database));
    return "the SQLite database " + std::string(database);
}

std::unique_ptr<BackendStore> OpenStore(const std::string& database, const StoreOptions& options) {
    if (IsPostgresDatabase(database)) return std::make_unique<PostgresStore>(database, options);
    return std::make_unique<SqliteStore>(database);
}

}  // namespace backend
