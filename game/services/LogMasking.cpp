/*
 * Hides account ids and personal details in text bound for the log: a reply is parsed, masked in
 * place by a recursive walk over its tree, and written out again as JSON.
 */
#include "services/LogMasking.h"

#include <cctype>

#include "engine/json/Json.h"

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsPersonal(const std::string& lowerKey) {
    return lowerKey == "address" || lowerKey == "phone" || lowerKey == "phonenumber" ||
           lowerKey == "username" || lowerKey == "realname";
}

// Member names are compared in lower case, so "UID" and "uid" match alike. A personal field is
// replaced whole, even if it holds an object or array, but null stays null.
void Mask(engine::Json& value) {
    if (value.is_array()) {
        for (auto& element : value)
            Mask(element);
        return;
    }
    if (!value.is_object()) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
        std::string key = Lower(it.key());
        if (key == "uid" && it->is_string()) {
            *it = MaskAccountId(it->get_ref<const std::string&>());
        } else if (IsPersonal(key) && !it->is_null()) {
            *it = "***";
        } else if (key == "data" && it->is_string()) {
            // text refers into the very value being replaced, so the new content must be complete
            // before it is assigned.
            const std::string& text = it->get_ref<const std::string&>();
            if (auto inner = engine::ParseJson(text)) {
                Mask(*inner);
                *it = engine::DumpJson(*inner);
            } else {
                *it = "(" + std::to_string(text.size()) + " bytes, not JSON)";
            }
        } else {
            Mask(*it);
        }
    }
}

}  // namespace

std::string MaskAccountId(std::string_view id) {
    // Counted in characters: a byte 10xxxxxx continues a UTF-8 sequence and starts none.
    size_t start = id.size();
    int characters = 0;
    // Walks back from the end until a fifth character proves there is more to hide: "abcdef" gives
    // "****cdef", while "abcd" stops at four and gives "****".
    for (size_t i = id.size(); i > 0; --i) {
        if ((static_cast<unsigned char>(id[i - 1]) & 0xC0) == 0x80) continue;
        if (++characters > 4) break;
        start = i - 1;
    }
    if (characters <= 4) return "****";
    return "****" + std::string(id.substr(start));
}

std::string MaskReplyForLog(std::string_view text) {
    auto document = engine::ParseJson(text);
    if (!document) return "(" + std::to_string(text.size()) + " bytes, not JSON)";
    Mask(*document);
    return engine::DumpJson(*document);
}
