#include "server/Postgres.h"

#include <libpq-fe.h>

#include <charconv>
#include <vector>

namespace backend {
namespace {

// Type oids of the parameters, so that no parameter's type is left to the server's guess.
constexpr Oid kInt8 = 20;
constexpr Oid kText = 25;

std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text.empty() ? "unknown error" : text;
}

}  // namespace

bool StorableText(std::string_view text) {
    // The well-formed sequences of RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF.
    for (size_t i = 0; i < text.size();) {
        auto byte = [&](size_t at) { return at < text.size() ? static_cast<unsigned char>(text[at]) : 0u; };
        unsigned lead = byte(i);
        size_t length = 0;
        unsigned low = 0x80, high = 0xBF;
        if (lead == 0) return false;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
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

std::string DescribePostgres(const std::string& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
    if (!options) {
        PQfreemem(error);
        return "PostgreSQL database (an address libpq cannot read)";
    }
    std::string name, user, host, port;
    for (PQconninfoOption* o = options; o->keyword; ++o) {
        std::string_view key = o->keyword;
        std::string value = o->val ? o->val : "";
        if (key == "dbname") name = value;
        if (key == "user") user = value;
        if (key == "host") host = value;
        if (key == "port") port = value;
    }
    PQconninfoFree(options);
    std::string text = "PostgreSQL database " + (name.empty() ? std::string("(default)") : name);
    if (!user.empty()) text += " as " + user;
    text += " on " + (host.empty() ? std::string("the default host") : host);
    if (!port.empty()) text += ":" + port;
    return text;
}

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
    auto [end, error] = std::from_chars(text, text + length, value);
    if (error != std::errc() || end != text + length)
        throw PostgresError("not a number in column " + std::to_string(column));
    return value;
}

std::string PgResult::Text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column),
                       static_cast<size_t>(PQgetlength(result_, row, column)));
}

PgConnection::PgConnection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str())) {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // libpq's message names the host and the reason, never the password.
        std::string message = conn_ ? Trimmed(PQerrorMessage(conn_)) : "out of memory";
        PQfinish(conn_);
        conn_ = nullptr;
        throw PostgresError("cannot connect: " + message);
    }
    // Notices such as "relation already exists, skipping" are no news to the backend.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    if (PQsetClientEncoding(conn_, "UTF8") != 0) {
        std::string message = Trimmed(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw PostgresError("cannot use UTF-8: " + message);
    }
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

PgResult PgConnection::Checked(PGresult* result, std::string_view what) {
    ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return PgResult(result);
    // The primary message only: the detail lines may quote a row's values, such as an account id.
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string message = Trimmed(primary ? primary : PQerrorMessage(conn_));
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    if (state) message += std::string(" (") + state + ")";
    PQclear(result);
    throw PostgresError(std::string(what) + ": " + message);
}

std::string PgConnection::Exec(const char* sql) {
    PgResult result = Checked(PQexec(conn_, sql), sql);
    return result.Command();
}

PgResult PgConnection::Query(const std::string& sql, std::initializer_list<PgParam> params) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        std::vector<Oid> types;
        for (const PgParam& param : params)
            types.push_back(std::holds_alternative<int64_t>(param) ? kInt8 : kText);
        std::string name = "s" + std::to_string(prepared_.size());
        Checked(PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(types.size()), types.data()),
                "prepare");
        found = prepared_.emplace(sql, std::move(name)).first;
    }
    std::vector<std::string> numbers;
    numbers.reserve(params.size());
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
    for (const PgParam& param : params) {
        if (const auto* number = std::get_if<int64_t>(&param)) {
            numbers.push_back(std::to_string(*number));
            values.push_back(numbers.back().c_str());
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
    return Checked(PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(values.size()),
                                  values.data(), lengths.data(), formats.data(), 0),
                   "query");
}

bool PgConnection::Unusable() const {
    return PQstatus(conn_) != CONNECTION_OK || PQtransactionStatus(conn_) != PQTRANS_IDLE;
}

}  // namespace backend
