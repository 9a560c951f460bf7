#pragma once
// A small RAII layer over SQLite: every value reaches SQL through bound parameters only.
#include <cstdint>
#include <string>
#include <string_view>

#include "server/BackendStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class SqliteError : public StoreError {
  public:
    using StoreError::StoreError;
};

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, std::string_view value);
    // True while a row is available.
    bool Step();
    void Run();  // a statement that returns no rows
    int64_t Int(int column) const;
    std::string Text(int column) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
  public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    void Exec(std::string_view sql);
    Statement Prepare(std::string_view sql) { return Statement(db_, sql); }
    int64_t LastInsertId() const;
    int Changes() const;

  private:
    sqlite3* db_ = nullptr;
};

// Commits at the end of its scope unless an exception leaves it.
class Transaction {
  public:
    explicit Transaction(Database& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }
    ~Transaction();
    void Commit() {
        db_.Exec("COMMIT");
        done_ = true;
    }

  private:
    Database& db_;
    bool done_ = false;
};

}  // namespace backend
