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
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string JsonExcerpt(std::string_view text, size_t maxLength) {
    std::string out;
    for (char c : text) {
        if (out.size() >= maxLength) {
            out += "...";
            break;
        }
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out;
}

}  // namespace engine
