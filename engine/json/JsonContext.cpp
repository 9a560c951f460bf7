/*
 * Builds the messages of failed JSON reads and the pieces of text they are made of. FailConversion
 * describes the value and passes it to Fail, which adds the place from Path and throws, so neither
 * returns. Member names and values shown in a message go through JsonExcerpt, which steps over
 * UTF-8 sequences measured by JsonUtf8SequenceLength and so does not cut a character in half.
 */
#include "engine/json/JsonContext.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string JsonReadContext::Path() const {
    std::string out;
    for (const auto& segment : path) {
        if (segment.isIndex) {
            out += '[' + std::to_string(segment.index) + ']';
        } else {
            if (!out.empty()) out += '.';
            out += JsonExcerpt(segment.name, 60);
        }
    }
    return out;
}

void JsonReadContext::Fail(const std::string& message) const {
    std::string where = Path();
    throw JsonReadError(where.empty() ? message : message + " Path '" + where + "'.");
}

void JsonReadContext::FailConversion(const Json& value, std::string_view typeName) const {
    std::string shown;
    if (value.is_object()) {
        shown = "an object";
    } else if (value.is_array()) {
        shown = "an array";
    } else {
        shown = JsonExcerpt(DumpJson(value));
    }
    Fail("Error converting value " + shown + " to type '" + std::string(typeName) + "'.");
}

std::string JsonTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so the pointer releases it with std::free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
size_t JsonUtf8SequenceLength(std::string_view s, size_t i, unsigned& code) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char lead = byte(i);
    size_t length;
    unsigned min;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms, surrogates and codes past the Unicode range. The bytes C0 80 decode
    // to 0, below the two-byte minimum 0x80, so they give 0.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

std::string JsonExcerpt(std::string_view text, size_t maxLength) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        // The limit is tested before a sequence is added, so the result can exceed it: at 79 of 80
        // bytes a four-byte character still goes in, then "..." follows.
        if (out.size() >= maxLength) {
            out += "...";
            break;
        }
        unsigned code = 0;
        size_t length = JsonUtf8SequenceLength(text, i, code);
        if (length == 0) {
            out += '?';
            ++i;
        } else {
            out += code < 0x20 ? std::string_view(" ") : text.substr(i, length);
            i += length;
        }
    }
    return out;
}

}  // namespace engine
