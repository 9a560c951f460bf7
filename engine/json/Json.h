#pragma once
// The JSON document type of the engine: objects keep their members in text order.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// How records are written and read: Plain, or with "$type" naming the class of a value whose class
// differs from the declared type of its member or list element.
enum class JsonMode { Plain, TypeNames };

// Parses text (comments allowed, nesting limited to JsonMaxDepth). On failure returns nullopt and,
// when error is given, stores the parser's message there. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);

// Text of a document with the saved-format number rules, no indentation.
std::string DumpJson(const Json& value);

inline constexpr int JsonMaxDepth = 256;

}  // namespace engine
