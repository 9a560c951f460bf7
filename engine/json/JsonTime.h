#pragma once
// Date-times and time spans in saved JSON, as texts.
#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"
#include "engine/json/JsonContext.h"
#include "engine/json/JsonWriter.h"

namespace engine {

// Written as ISO 8601 ("0001-01-01T00:00:00" when never set, "+08:00" for a local time). A text with an
// offset is read as a local time of the clock's current offset (the same moment), "Z" as UTC, and one
// without either as unspecified.
template <>
struct JsonAdapter<DateTime> {
    static void Write(JsonWriter& w, const DateTime& value, JsonWriteContext& ctx);
    static void Read(const Json& j, DateTime& value, JsonReadContext& ctx);
};

// Written as "[-][d.]hh:mm:ss[.fffffff]"; read from that form, or "hh:mm", or a whole number of days.
template <>
struct JsonAdapter<TimeSpan> {
    static void Write(JsonWriter& w, const TimeSpan& value, JsonWriteContext& ctx);
    static void Read(const Json& j, TimeSpan& value, JsonReadContext& ctx);
    static std::optional<TimeSpan> Parse(std::string_view text);
};

}  // namespace engine
