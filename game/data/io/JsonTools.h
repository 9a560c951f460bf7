#pragma once
// Records from "wrapped" JSON text resources: an outer object whose single member holds the record's
// members after a leading one, as the treasure-chest tables are shipped.
#include <optional>
#include <string>

#include "core/Tools.h"

class JsonTools {
  public:
    // Reads "{" + the text after its first "," up to (not including) its last "}" as T. A missing
    // resource logs "<path>资源不存在"; text without that shape is logged; both give nullopt.
    template <typename T>
    static std::optional<T> DecodeResourceJson(const std::string& resourcePath) {
        auto inner = UnwrapResource(resourcePath);
        if (!inner) return std::nullopt;
        return Tools::ToObject<T>(*inner);
    }

    // The text DecodeResourceJson reads.
    static std::optional<std::string> UnwrapResource(const std::string& resourcePath);
    static std::optional<std::string> Unwrap(std::string_view text);
};
