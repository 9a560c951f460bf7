/*
 * Joins the fields and the key in one shared buffer, hashes it and upper-cases the digest. Field
 * order changes the signature.
 */
#include "services/SingTools.h"

#include <cctype>

#include "engine/res/Settings.h"
#include "protocol/BackendAddress.h"
#include "protocol/BackendKey.h"
#include "protocol/RequestSignature.h"

std::string SingTools::Sign(const Values& values) {
    valueBuilder.clear();
    // Fields a=1 and b=2 give "a=1&b=2&key=" and then the key; no fields give just "key=" and the
    // key.
    for (const auto& [name, value] : values)
        valueBuilder.append(name).append("=").append(value).append("&");
    valueBuilder.append("key=").append(password);
    std::string sign = Md5Sum(valueBuilder);
    // clear() resets the length but leaves the old characters in the buffer, so they are
    // overwritten with zeros first.
    valueBuilder.assign(valueBuilder.size(), '\0');
    valueBuilder.clear();
    for (char& c : sign)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return sign;
}

std::string SingTools::Md5Sum(std::string_view text) {
    return Md5Hex(text);
}

std::string SingTools::ConfiguredPassword() {
    if (BackendAddress::IsEmbedded()) return BackendKey::Embedded().value_or("");
    return engine::Settings::GetString("password");
}
