#pragma once
// The backend's request signature: "name=value&" for every field in the given order, then "key=" and
// the signing key; MD5 of that text as 32 upper-case hex digits. The signed text holds the key and is
// never logged.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using SignedFields = std::vector<std::pair<std::string, std::string>>;

std::string RequestSignature(const SignedFields& fields, std::string_view key);
// MD5 of the text's bytes as 32 lower-case hex digits.
std::string Md5Hex(std::string_view text);
// Equal texts compared in constant time (for signatures).
bool SignaturesEqual(std::string_view a, std::string_view b);
