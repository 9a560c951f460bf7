/*
 * Wraps libpq for the PostgreSQL store: connecting, running statements within a time limit, and
 * turning failures into PostgresError. Exec and Query send without blocking and hand over to
 * Collect, which waits on the socket, reads every result and passes one to Checked. Checked either
 * wraps it in a PgResult, which then owns it, or frees it and throws. When the time runs out
 * GiveUp closes the connection, after which Exec and Query throw and Unusable is true. Text taken
 * from an address passes through WithoutAddress before it enters a message.
 */
#include "server/Postgres.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <vector>

namespace backend {
namespace {

// Type oids of the parameters, so that no parameter's type is left to the server's guess.
constexpr Oid kInt8 = 20;
constexpr Oid kText = 25;

// libpq ends its messages with a newline, which would break a log line. A null or blank message
// becomes "unknown error".
std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text.empty() ? "unknown error" : text;
}

}  // namespace

// True for text that PostgreSQL can keep in a UTF-8 text column. Empty text passes.
bool StorableText(std::string_view text) {
    // The well-formed sequences of RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF.
    for (size_t i = 0; i < text.size();) {
        // Reads 0 past the end, so a sequence cut short fails the range check below instead of
        // reading outside the text.
        auto byte = [&](size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u; };
        unsigned lead = byte(i);
        size_t length = 0;
        // The range of the second byte, narrowed below for some lead bytes; later bytes always use
        // 80 to BF.
        unsigned low = 0x80, high = 0xBF;
        // PostgreSQL text cannot hold a NUL byte, although it is valid UTF-8.
        if (lead == 0) return false;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 followed by less than A0 would be an overlong form, and ED followed by more than
            // 9F a surrogate: ED A0 80 would be U+D800 and is refused, while E2 82 AC passes.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            unsigned next = byte(i + k);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
}

namespace {

// The database, user, host and port of a connection string; nullopt with reason when it does not parse.
struct AddressParts {
    std::string name, user, host, port;
};

// Only what the string itself states is returned; parts it leaves out stay empty. The password is
// never copied.
std::optional<AddressParts> ParseAddress(const std::string& conninfo, std::string& reason) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        reason = error ? Trimmed(error) : "out of memory";
        PQfreemem(error);
        return std::nullopt;
    }
    AddressParts parts;
    // libpq marks the end of the array by a null keyword and an unset option by a null value.
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        std::string_view key = o->keyword;
        std::string value = o->val ? o->val : "";
        if (key == "dbname") parts.name = value;
        if (key == "user") parts.user = value;
        if (key == "host") parts.host = value;
        if (key == "port") parts.port = value;
    }
    PQconninfoFree(options);
    return parts;
}

}  // namespace

std::string WithoutAddress(std::string_view message, std::string_view conninfo) {
    std::string reason;
    auto parts = ParseAddress(std::string(conninfo), reason);
    auto shown = [&](std::string_view quoted) {
        // Kept when it is a single character or empty, or does not occur in the address at all.
        if (quoted.size() <= 1 || conninfo.find(quoted) == std::string_view::npos) return true;
        // Anything else from the address must be exactly one of the four parts that may be shown.
        // If the address does not parse, there are no such parts and the piece is left out.
        return parts && (quoted == parts->name || quoted == parts->user || quoted == parts->host ||
                         quoted == parts->port);
    };
    std::string text;
    for (size_t at = 0; at < message.size();) {
        size_t open = message.find('"', at);
        size_t close = open == std::string_view::npos ? open : message.find('"', open + 1);
        // No complete pair of quotes is left. The rest is copied as it is, or, after a quote that
        // never closes, cut off at that quote.
        if (close == std::string_view::npos) {
            text += message.substr(at, open == std::string_view::npos ? open : open - at);
            if (open != std::string_view::npos) text += "\"(left out)\"";
            break;
        }
        std::string_view quoted = message.substr(open + 1, close - open - 1);
        text += message.substr(at, open - at);
        text += shown(quoted) ? "\"" + std::string(quoted) + "\"" : std::string("\"(left out)\"");
        at = close + 1;
    }
    return text;
}

// Gives, for example, "the PostgreSQL database game as app on db:5432".
std::string DescribePostgres(const std::string& conninfo) {
    std::string reason;
    auto parts = ParseAddress(conninfo, reason);
    if (!parts) return "an unreadable database address (" + WithoutAddress(reason, conninfo) + ")";
    std::string text =
        "the PostgreSQL database " + (parts->name.empty() ? std::string("(default)") : parts->name);
    if (!parts->user.empty()) text += " as " + parts->user;
    text += " on " + (parts->host.empty() ? std::string("the default host") : parts->host);
    if (!parts->port.empty()) text += ":" + parts->port;
    return text;
}

// The tag tells what the server did: a COMMIT in a failed transaction comes back as "ROLLBACK".
std::string PgResult::Command() const {
    const char* tag = PQcmdStatus(result_);
    return tag ? tag : "";
}

PgResult::~PgResult() {
    PQclear(result_);
}

int PgResult::Rows() const {
    return PQntuples(result_);
}

int64_t PgResult::Int(int row, int column) const {
    const char* text = PQgetvalue(result_, row, column);
    int length = PQgetlength(result_, row, column);
    int64_t value = 0;
    // Results arrive as text, so the digits are parsed here. The whole field must be a number; an
    // SQL NULL reads as empty text and throws.
    auto [end, error] = std::from_chars(text, text + length, value);
    if (error != std::errc() || end != text + length)
        throw PostgresError("not a number in column " + std::to_string(column));
    return value;
}

// Uses the length libpq reports rather than looking for an end mark. An SQL NULL becomes empty
// text.
std::string PgResult::Text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column),
                       static_cast<size_t>(PQgetlength(result_, row, column)));
}

PgConnection::PgConnection(const std::string& conninfo, const StoreOptions& options)
    : statementWait_(std::chrono::seconds(std::max(1, options.statementSeconds) + 1)) {
    // First, so that a connect_timeout of the address itself wins.
    std::string timeout = std::to_string(std::max(2, options.connectSeconds));
    const char* keywords[] = {"connect_timeout", "dbname", nullptr};
    const char* values[] = {timeout.c_str(), conninfo.c_str(), nullptr};
    // The last argument makes libpq expand dbname as a whole connection string.
    conn_ = PQconnectdbParams(keywords, values, 1);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // libpq's message names the host and the reason, and quotes what it could not parse.
        std::string message =
            conn_ ? WithoutAddress(Trimmed(PQerrorMessage(conn_)), conninfo) : "out of memory";
        // A failed connection object must be freed as well, and the destructor does not run when
        // the constructor throws. PQfinish accepts null.
        PQfinish(conn_);
        conn_ = nullptr;
        throw PostgresError("cannot connect: " + message);
    }
    // Notices such as "relation already exists, skipping" are no news to the backend.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    // Otherwise sending a large statement could block with no time limit; Collect does the waiting
    // instead.
    PQsetnonblocking(conn_, 1);
    // The server's limit is one second shorter than statementWait_, 5 s against 6 s by default, so
    // its own error normally arrives before this side gives up.
    std::string setup = "SET client_encoding = 'UTF8'; SET statement_timeout = " +
                        std::to_string(std::max(1, options.statementSeconds) * 1000);
    try {
        Exec(setup.c_str());
    } catch (const PostgresError& e) {
        // Collect may already have closed the connection and set it to null, which PQfinish
        // ignores.
        PQfinish(conn_);
        conn_ = nullptr;
        throw PostgresError(std::string("cannot set up the connection: ") + e.what());
    }
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

// True when the socket is ready or poll failed, false when the time is up. A time already past
// still gets one check without waiting.
bool PgConnection::WaitSocket(short events, Clock::time_point until) {
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd p{PQsocket(conn_), events, 0};
        // Waits at most 60 s at a time so that the value fits poll's int. With 90 s left it waits
        // 60, sees that more than 60 were left, and goes round for the remaining 30.
        int ready = ::poll(&p, 1, static_cast<int>(std::clamp<long long>(left, 0, 60'000)));
        if (ready > 0) return true;
        if (ready == 0 && left <= 60'000) return false;
        if (ready < 0 && errno != EINTR) return true;  // libpq reports what is wrong
    }
}

void PgConnection::GiveUp(std::string_view what) {
    // What the server does with a statement it reads later is its own: without the connection, a
    // transaction is rolled back.
    PQfinish(conn_);
    conn_ = nullptr;
    throw PostgresError(std::string(what) + ": the database did not answer in time; connection closed");
}

// Takes the return value of a PQsend call, where 0 means nothing was sent. It finishes sending,
// then reads results until libpq has no more.
PgResult PgConnection::Collect(int sent, std::string_view what) {
    if (!sent) return Checked(nullptr, what);
    // The earlier of the request's deadline and the statement limit. Outside a request the
    // deadline is the largest time, so the statement limit counts.
    auto until = std::min(RequestDeadline(), Clock::now() + statementWait_);
    for (;;) {
        int flushed = PQflush(conn_);
        if (flushed == 0) break;
        if (flushed < 0) return Checked(nullptr, what);
        // Also waits for input: a server that is itself blocked on sending may not read the rest
        // until its output is taken.
        if (!WaitSocket(POLLOUT | POLLIN, until)) GiveUp(what);
        if (!PQconsumeInput(conn_)) return Checked(nullptr, what);
    }
    PGresult* kept = nullptr;
    PGresult* failed = nullptr;
    for (;;) {
        // PQgetResult would block while libpq is busy, so input is read here under the time limit
        // first.
        while (PQisBusy(conn_)) {
            if (!WaitSocket(POLLIN, until) || !PQconsumeInput(conn_)) {
                PQclear(kept);
                PQclear(failed);
                // A connection still in order is taken to mean that time ran out, and is closed. A
                // broken one is reported with libpq's own message.
                if (PQstatus(conn_) == CONNECTION_OK) GiveUp(what);
                return Checked(nullptr, what);
            }
        }
        PGresult* result = PQgetResult(conn_);
        // libpq refuses the next statement until the null that ends the results has been read, so
        // the loop goes on even after a failure.
        if (!result) break;
        ExecStatusType status = PQresultStatus(result);
        bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        // Keeps the last good result and the first failed one, and frees the others. The two SET
        // statements of the constructor give two results, of which the second is kept.
        if (ok && !failed) {
            PQclear(kept);
            kept = result;
        } else if (!ok && !failed) {
            failed = result;
        } else {
            PQclear(result);
        }
    }
    if (failed) {
        PQclear(kept);
        return Checked(failed, what);
    }
    return Checked(kept, what);
}

// Takes over the result: it goes into the PgResult or is freed before the throw. A null result
// counts as a failure described by the connection's message.
PgResult PgConnection::Checked(PGresult* result, std::string_view what) {
    ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return PgResult(result);
    // The primary message only: the detail lines may quote a row's values, such as an account id.
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string message = Trimmed(primary ? primary : PQerrorMessage(conn_));
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string code = state ? state : "";
    if (state) message += " (" + code + ")";
    // Only now, because the message and the state code point into the result and had to be copied
    // first.
    PQclear(result);
    throw PostgresError(std::string(what) + ": " + message, code);
}

// May hold several statements separated by semicolons, but takes no parameters. Returns the tag of
// the last statement.
std::string PgConnection::Exec(const char* sql) {
    if (!conn_) throw PostgresError(std::string(sql) + ": the connection was closed");
    return Collect(PQsendQuery(conn_, sql), sql).Command();
}

// Prepares each SQL text once per connection and reuses it. The parameter types are fixed by the
// first call, so later calls with the same text must pass the same kinds in the same order.
PgResult PgConnection::Query(const std::string& sql, std::initializer_list<PgParam> params) {
    if (!conn_) throw PostgresError("query: the connection was closed");
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        std::vector<Oid> types;
        for (const PgParam& param : params)
            types.push_back(std::holds_alternative<int64_t>(param) ? kInt8 : kText);
        // Names run s0, s1 and so on. Entries are only added, so the size of the map gives a new
        // name each time.
        std::string name = "s" + std::to_string(prepared_.size());
        Collect(PQsendPrepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(types.size()), types.data()),
                "prepare");
        // Reached only when the server accepted the statement, since Collect throws otherwise.
        found = prepared_.emplace(sql, std::move(name)).first;
    }
    std::vector<std::string> numbers;
    // The values array keeps pointers into these strings; growing the vector would move them and
    // leave the pointers dangling.
    numbers.reserve(params.size());
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const PgParam& param : params) {
        if (const auto* number = std::get_if<int64_t>(&param)) {
            numbers.push_back(std::to_string(*number));
            values.push_back(numbers.back().c_str());
            // libpq ignores the length of a parameter sent as text.
            lengths.push_back(0);
            formats.push_back(0);
        } else {
            // Binary text: its bytes with their length, so that nothing is cut at a NUL byte.
            std::string_view text = std::get<std::string_view>(param);
            values.push_back(text.data() ? text.data() : "");  // a null pointer would be NULL
            lengths.push_back(static_cast<int>(text.size()));
            formats.push_back(1);
        }
    }
    // The final 0 asks for results as text, which PgResult::Int depends on.
    return Collect(PQsendQueryPrepared(conn_, found->second.c_str(), static_cast<int>(values.size()),
                                       values.data(), lengths.data(), formats.data(), 0),
                   "query");
}

bool PgConnection::Unusable() const {
    // A connection left inside an open or failed transaction counts as unusable too, since the
    // next user would carry on in it.
    return !conn_ || PQstatus(conn_) != CONNECTION_OK || PQtransactionStatus(conn_) != PQTRANS_IDLE;
}

}  // namespace backend
