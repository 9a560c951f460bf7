#pragma once
// Signs backend requests: "name=value&" for every field in the given order, then "key=" and the
// request-signing key, MD5 of that text as 32 upper-case hex digits. The signed text holds the key:
// it is never logged and is cleared after each signing.
#include <string>
#include <string_view>

#include "engine/core/OrderedMap.h"

class SingTools {
  public:
    using Values = engine::OrderedMap<std::string, std::string>;

    // The request-signing key (a secret: never logged or shown). Empty: the client sends nothing.
    static inline std::string password;

    static std::string Sign(const Values& values);
    // MD5 of the text's bytes as 32 lower-case hex digits.
    static std::string Md5Sum(std::string_view text);

    // The key for the configured backend: the embedded backend's key file when the backend address
    // is "embedded", otherwise the "password" setting; empty when there is none.
    static std::string ConfiguredPassword();

  private:
    // Reused by every signing (main thread only).
    static inline std::string valueBuilder;
};
