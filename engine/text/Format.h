#pragma once
// The C#-compatible text formatter: composite patterns like string.Format and the ToString(format) of
// numbers, dates, time spans and guids, all in the invariant culture (see NumberFormat.h for numbers;
// a DateTime's default text is "MM/dd/yyyy HH:mm:ss", a bool's "True" / "False").
//
//   Format("{0:00}:{1:00}", 5, 7)        -> "05:07"
//   Format("{0:N0} gold", 1234567)       -> "1,234,567 gold"
//   Format("{0,5}|{1,-4}|", 42, "ab")    -> "   42|ab  |"
//
// Items are "{index[,alignment][:format]}"; "{{" and "}}" are literal braces. A malformed item or an
// index without an argument is logged and copied to the output as written.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/DateTime.h"
#include "engine/core/Guid.h"
#include "engine/core/TimeSpan.h"
#include "engine/text/NumberFormat.h"

namespace engine::text {

// One argument of a composite format, holding a copy of the value (a null argument prints nothing).
class FormatArg {
  public:
    using Value = std::variant<std::monostate, IntegerValue, float, double, bool, std::string, DateTime,
                               TimeSpan, Guid>;

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v) {
        IntegerValue integer;
        integer.bits = sizeof(T) * 8;
        if constexpr (std::is_signed_v<T>) {
            integer.negative = v < 0;
            integer.magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
        } else {
            integer.magnitude = v;
        }
        value = integer;
    }
    FormatArg(char c) : value(std::string(1, c)) {}
    FormatArg(bool b) : value(b) {}
    FormatArg(float f) : value(f) {}
    FormatArg(double d) : value(d) {}
    FormatArg(long double d) : value(static_cast<double>(d)) {}
    FormatArg(const char* s) : value(std::string(s ? s : "")) {}
    FormatArg(std::string_view s) : value(std::string(s)) {}
    FormatArg(std::string s) : value(std::move(s)) {}
    FormatArg(DateTime d) : value(d) {}
    FormatArg(TimeSpan t) : value(t) {}
    FormatArg(Guid g) : value(g) {}

    const Value& Get() const { return value; }

  private:
    Value value;
};

// The text of one value under a format ("" for the default text).
std::string FormatValue(const FormatArg& arg, std::string_view format = {});

// Composite formatting over a list of arguments.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args>
std::string Format(std::string_view pattern, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(pattern, {});
    } else {
        const FormatArg list[] = {FormatArg(std::forward<Args>(args))...};
        return FormatArgs(pattern, list);
    }
}

// value.ToString(format) for any number type; an empty format gives the default text.
template <typename T>
requires std::is_arithmetic_v<T> std::string FormatNumber(T value, std::string_view format = {}) {
    return FormatValue(FormatArg(value), format);
}

}  // namespace engine::text
