#pragma once
// A small RAII layer over libpq: every value reaches SQL as a parameter of a statement prepared once
// per connection, text with its length (a NUL byte or text that is not UTF-8 is refused by the
// server, never cut short) and numbers as decimal text. Nothing waits without a bound: connecting has
// its connect_timeout, every statement its statement_timeout, and the backend stops waiting for a
// server that does not answer at all a second later, or at the request's deadline, and closes that
// connection.
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

#include "server/BackendStore.h"

struct pg_conn;
struct pg_result;

namespace backend {

class PostgresError : public StoreError {
  public:
    explicit PostgresError(const std::string& message, std::string state = {})
        : StoreError(message), state_(std::move(state)) {}
    // The SQLSTATE of a statement's error, such as "40001"; empty for other errors.
    const std::string& state() const { return state_; }

  private:
    std::string state_;
};

// The rows of one statement.
class PgResult {
  public:
    explicit PgResult(pg_result* result) : result_(result) {}
    ~PgResult();
    PgResult(PgResult&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PgResult& operator=(PgResult&&) = delete;

    int Rows() const;
    int64_t Int(int row, int column) const;
    std::string Text(int row, int column) const;
    // The command tag, such as "COMMIT".
    std::string Command() const;

  private:
    pg_result* result_;
};

using PgParam = std::variant<int64_t, std::string_view>;

// "the PostgreSQL database NAME as USER on HOST:PORT" from a connection string, without its password;
// "an unreadable database address (REASON)" when libpq cannot parse it, never with its text.
std::string DescribePostgres(const std::string& conninfo);

// A message of libpq about conninfo with every quoted piece of conninfo in it left out: libpq quotes
// what it could not parse, which may be the whole address with its password.
std::string WithoutAddress(std::string_view message, std::string_view conninfo);

// Whether text can be stored in a text column of a UTF-8 database: valid UTF-8 without NUL bytes.
bool StorableText(std::string_view text);

class PgConnection {
  public:
    // A libpq connection string or "postgresql://" address; throws PostgresError when it cannot connect.
    explicit PgConnection(const std::string& conninfo, const StoreOptions& options = {});
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // Statements without parameters, such as "BEGIN"; the command tag of the last ("COMMIT", or
    // "ROLLBACK" for a transaction the server had aborted).
    std::string Exec(const char* sql);
    PgResult Query(const std::string& sql, std::initializer_list<PgParam> params = {});

    // Whether the connection is lost, or left inside a transaction: it cannot be used again.
    bool Unusable() const;

  private:
    using Clock = std::chrono::steady_clock;
    // Sends what the call queued and collects its results (the last one, or the first error).
    PgResult Collect(int sent, std::string_view what);
    bool WaitSocket(short events, Clock::time_point until);
    [[noreturn]] void GiveUp(std::string_view what);
    PgResult Checked(pg_result* result, std::string_view what);

    pg_conn* conn_ = nullptr;
    std::chrono::milliseconds statementWait_;
    std::unordered_map<std::string, std::string> prepared_;
};

}  // namespace backend
