#pragma once
// URLs of the HTTP client and the form encoding of requests.
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpTypes.h"

namespace engine {

struct Url {
    std::string scheme;  // "http" or "https"
    std::string host;    // a name, an IPv4 address, or an IPv6 address in brackets
    int port = 0;
    std::string target;  // path and query, at least "/"

    // Only http and https URLs with a host; the port defaults to the scheme's.
    static std::optional<Url> Parse(std::string_view text);
    // localhost, 127.0.0.0/8 or [::1].
    bool IsLoopback() const;
    // "scheme://host:port"
    std::string Origin() const;
};

// Every byte but letters, digits and "-._~" as %XX.
std::string PercentEncode(std::string_view text);
// %XX and '+' (a space) decoded; a malformed escape is kept as it is.
std::string PercentDecode(std::string_view text);
// application/x-www-form-urlencoded: name=value pairs joined by '&', in the given order.
std::string EncodeForm(const FormFields& fields);
FormFields DecodeForm(std::string_view body);

}  // namespace engine
