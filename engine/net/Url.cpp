/*
 * Splits http and https URLs into scheme, host, port and target, and turns form fields into
 * percent-encoded text and back. Parse slices views of the caller's text and gives nullopt at the
 * first rule that fails, so a caller never sees a half-filled Url. IsLoopback and Origin rely on
 * the lowercase host and filled-in port that Parse leaves. The form functions handle one field at
 * a time and put PercentEncode and PercentDecode to work on each name and value.
 */
#include "engine/net/Url.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

namespace engine {
namespace {
// The parameter is unsigned because std::isalnum is undefined for negative values, and a plain
// char holding a non-ASCII byte can be negative.
bool Unreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// The -1 for a non-hex character is how PercentDecode recognises a malformed escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
    size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    Url url;
    url.scheme = Lower(text.substr(0, schemeEnd));
    if (url.scheme != "http" && url.scheme != "https") return std::nullopt;
    std::string_view rest = text.substr(schemeEnd + 3);
    // The authority is cut off first, so a ':' or '@' in the path or query is not taken for a port
    // or user name.
    size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target = authorityEnd == std::string_view::npos ? "" : rest.substr(authorityEnd);
    // A fragment is for the client alone and is not part of an HTTP request.
    if (size_t fragment = target.find('#'); fragment != std::string_view::npos)
        target = target.substr(0, fragment);
    if (authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view portText;
    // An IPv6 address contains colons itself, so the port is looked for only after the closing
    // bracket.
    if (authority.starts_with('[')) {
        size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        url.host = Lower(authority.substr(0, close + 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        size_t colon = authority.find(':');
        url.host = Lower(authority.substr(0, colon));
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (url.host.empty() || url.host == "[]") return std::nullopt;
    url.port = url.scheme == "https" ? 443 : 80;
    if (!portText.empty()) {
        int port = 0;
        auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // The end check refuses trailing characters ("80a"), the error check refuses numbers too
        // large for int, and the range check refuses 0 and 65536.
        if (error != std::errc() || end != portText.data() + portText.size() || port <= 0 || port > 65535)
            return std::nullopt;
        url.port = port;
    }
    url.target = target.empty() ? "/" : std::string(target);
    if (url.target[0] == '?') url.target.insert(0, "/");
    return url;
}

bool Url::IsLoopback() const {
    if (host == "localhost" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    // A dotted IPv4 address: four decimal parts of at most 255.
    int parts = 0;
    size_t start = 0;
    // The <= lets a trailing dot produce one more, empty part, which is then refused: "127.0.0."
    // fails here.
    while (start <= host.size()) {
        size_t dot = host.find('.', start);
        std::string_view part =
            std::string_view(host).substr(start, dot == std::string::npos ? dot : dot - start);
        int value = -1;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value > 255)
            return false;
        ++parts;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // Short forms such as "127.1" have fewer than four parts and do not count as loopback.
    return parts == 4;
}

std::string Url::Origin() const {
    return fmt::format("{}://{}:{}", scheme, host, port);
}

// A space becomes "%20", not '+'. The high four bits give the first digit: '/' is 0x2F and becomes
// "%2F".
std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// PercentEncode writes a literal plus as "%2B", so its output survives the '+' rule here. An
// escape cut short by the end of the text, as in "a%2", is copied unchanged.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
                   HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string EncodeForm(const FormFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // Even a field with an empty name and value leaves a '=' in the body, so an empty body
        // really means the first field.
        if (!body.empty()) body += '&';
        body += PercentEncode(name);
        body += '=';
        body += PercentEncode(value);
    }
    return body;
}

// Pairs are split before decoding, so an encoded "%26" or "%3D" stays inside its value. Only the
// first '=' divides a pair: "a=b=c&&d" gives a with "b=c" and d with an empty value, and the empty
// pair is skipped.
FormFields DecodeForm(std::string_view body) {
    FormFields fields;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('&', start);
        std::string_view pair = body.substr(start, end == std::string_view::npos ? end : end - start);
        if (!pair.empty()) {
            size_t eq = pair.find('=');
            fields.emplace_back(PercentDecode(pair.substr(0, eq)), eq == std::string_view::npos
                                                                       ? std::string()
                                                                       : PercentDecode(pair.substr(eq + 1)));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return fields;
}

}  // namespace engine
