/*
 * Signs a list of fields with MD5 and compares signatures. Field order changes the digest, so both
 * sides must list fields alike.
 */
#include "protocol/RequestSignature.h"

#include <openssl/evp.h>

#include <cctype>

std::string Md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xA7 becomes "a7".
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

std::string RequestSignature(const SignedFields& fields, std::string_view key) {
    std::string text;
    for (const auto& [name, value] : fields) {
        text.append(name).append("=").append(value).append("&");
    }
    // Fields a=1 and b=2 with key K give "a=1&b=2&key=K".
    text.append("key=").append(key);
    std::string sign = Md5Hex(text);
    for (char& c : sign)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return sign;
}

bool SignaturesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Collects differing bits from every position, so the loop never ends early at a mismatch.
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
