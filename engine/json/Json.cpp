#include "engine/json/Json.h"

#include <stdexcept>

#include "engine/json/JsonWriter.h"

namespace engine {
namespace {

struct TooDeep : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    auto limitDepth = [](int depth, Json::parse_event_t event, Json&) {
        if (depth > JsonMaxDepth &&
            (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)) {
            throw TooDeep("JSON text nested deeper than " + std::to_string(JsonMaxDepth) + " levels");
        }
        return true;
    };
    try {
        return Json::parse(text.begin(), text.end(), limitDepth, true, true);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string DumpJson(const Json& value) {
    JsonWriter writer;
    writer.Value(value);
    return writer.Take();
}

}  // namespace engine
