/*
 * Converts DateTime and TimeSpan to JSON strings and back. Writing hands the value's own text to
 * the JsonWriter; reading first insists on a JSON string, then parses it and reports either
 * failure through the context's FailConversion. Both readers use the parsed result straight after
 * that call, so they depend on it not returning.
 */
#include "engine/json/JsonTime.h"

#include <charconv>
#include <limits>

namespace engine {
namespace {

// Reads digits at text[pos]; false when there are none.
bool ReadNumber(std::string_view text, size_t& pos, std::int64_t& value, size_t& digits) {
    // from_chars accepts a leading minus, so a part such as the "-5" in "1:-5" is refused by the
    // sign test. Overflow fails too, and pos moves only on success.
    size_t start = pos;
    auto [ptr, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), value);
    if (ec != std::errc() || value < 0) return false;
    pos = static_cast<size_t>(ptr - text.data());
    digits = pos - start;
    return true;
}

}  // namespace

void JsonAdapter<DateTime>::Write(JsonWriter& w, const DateTime& value, JsonWriteContext&) {
    w.String(value.ToIsoString());
}

void JsonAdapter<DateTime>::Read(const Json& j, DateTime& value, JsonReadContext& ctx) {
    if (!j.is_string()) ctx.FailConversion(j, "DateTime");
    auto parsed = DateTime::ParseIso(j.get_ref<const std::string&>());
    if (!parsed) ctx.FailConversion(j, "DateTime");
    // The trip through UTC keeps the moment while expressing it again as local time; other kinds
    // are stored as parsed.
    value = parsed->Kind() == DateTimeKind::Local ? parsed->ToUniversalTime().ToLocalTime() : *parsed;
}

void JsonAdapter<TimeSpan>::Write(JsonWriter& w, const TimeSpan& value, JsonWriteContext&) {
    w.String(value.ToString());
}

void JsonAdapter<TimeSpan>::Read(const Json& j, TimeSpan& value, JsonReadContext& ctx) {
    if (!j.is_string()) ctx.FailConversion(j, "TimeSpan");
    auto parsed = Parse(j.get_ref<const std::string&>());
    if (!parsed) ctx.FailConversion(j, "TimeSpan");
    value = *parsed;
}

// Takes "-1.02:03:04.5" as a sign, 1 day, 2 hours, 3 minutes, 4 seconds and 5000000 ticks. What
// the first number means depends on the character after it.
std::optional<TimeSpan> JsonAdapter<TimeSpan>::Parse(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    size_t pos = 0, digits = 0;
    std::int64_t first = 0;
    if (!ReadNumber(text, pos, first, digits)) return std::nullopt;

    std::int64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // A lone number is days and skips the hour limit, so "36" is 36 days while "36:00" is refused.
    if (pos == text.size()) {
        days = first;
    } else {
        if (text[pos] == '.') {
            days = first;
            ++pos;
            if (!ReadNumber(text, pos, hours, digits)) return std::nullopt;
        } else {
            hours = first;
        }
        if (pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        if (!ReadNumber(text, pos, minutes, digits)) return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadNumber(text, pos, seconds, digits)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                if (!ReadNumber(text, pos, fraction, digits) || digits > 7) return std::nullopt;
                // Scales to seven digits so the fraction counts ticks: ".05" has two digits and
                // becomes 500000.
                for (size_t k = digits; k < 7; ++k)
                    fraction *= 10;
            }
        }
        if (pos != text.size() || hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }
    // A large day count would overflow 64 bits when multiplied, so the sum is made in 128 bits.
    // The sign goes on before the range check because the lowest int64 has no positive
    // counterpart.
    __int128 total = static_cast<__int128>(days) * TimeSpan::TicksPerDay + hours * TimeSpan::TicksPerHour +
                     minutes * TimeSpan::TicksPerMinute + seconds * TimeSpan::TicksPerSecond + fraction;
    if (negative) total = -total;
    if (total < std::numeric_limits<std::int64_t>::min() ||
        total > std::numeric_limits<std::int64_t>::max()) {
        return std::nullopt;
    }
    return TimeSpan::FromTicks(static_cast<std::int64_t>(total));
}

}  // namespace engine
