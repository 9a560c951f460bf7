/*
 * Wraps SQLite's C handles so that destructors release them and a failed open, prepare, bind, step
 * or exec throws SqliteError. A Database prepares Statements, whose parameters are bound from
 * index 1 and whose columns are read from 0 after Step returns true. A Transaction rolls back in
 * its destructor unless Commit succeeded. Statements must be destroyed before their Database, as
 * sqlite3_close refuses to close while one is left.
 */
#include "server/Sqlite.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace backend {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
        throw SqliteError(sqlite3_errmsg(db));
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) throw SqliteError(sqlite3_errmsg(db_));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's view may end right after this
    // call.
    if (sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        throw SqliteError(sqlite3_errmsg(db_));
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw SqliteError(sqlite3_errmsg(db_));
}

void Statement::Run() {
    while (Step()) {
    }
}

int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

std::string Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    // A NULL column reads as an empty string. The length is asked for after sqlite3_column_text,
    // whose conversion to text can change it.
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
}

namespace {

// The folders of the path resolved, its last segment kept: the database and its journal files are
// then opened without following a link planted under their names.
std::string ResolvedFolder(const std::string& path) {
    std::filesystem::path file(path);
    if (path.empty() || path == ":memory:" || !file.has_parent_path()) return path;
    std::error_code error;
    auto folder = std::filesystem::weakly_canonical(file.parent_path(), error);
    return error ? path : (folder / file.filename()).string();
}

}  // namespace

Database::Database(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode))
        throw SqliteError("cannot open database " + path + ": it is a symbolic link; refused");
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    // SQLITE_OPEN_NOFOLLOW rejects a link anywhere in the path, so linked folders must be resolved
    // first.
    if (sqlite3_open_v2(ResolvedFolder(path).c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        // A failed open can still leave a handle, and the destructor does not run when the
        // constructor throws, so it is closed here, after its message was copied.
        sqlite3_close(db_);
        throw SqliteError("cannot open database " + path + ": " + message);
    }
    sqlite3_busy_timeout(db_, 5000);
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::Exec(std::string_view sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw SqliteError(message);
    }
}

int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}
int Database::Changes() const {
    return sqlite3_changes(db_);
}

Transaction::~Transaction() {
    if (!done_) {
        // An exception leaving a destructor would end the program, and ROLLBACK fails when SQLite
        // has already rolled back by itself.
        try {
            db_.Exec("ROLLBACK");
        } catch (...) {
        }
    }
}

}  // namespace backend
