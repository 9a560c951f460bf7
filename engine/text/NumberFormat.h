#pragma once
// Number texts by .NET-style format strings ("N0", "#0.00", "{0:00}"), which the game's texts and
// tables use, in the invariant culture:
// "." decimal separator, "," group separator in groups of three, "-" negative sign, "NaN", "Infinity",
// percent as "n %" / "-n %", currency as "¤n" / "(¤n)".
//
// Standard formats: C, D (integers), E, F, G, N, P, R, X (integers), each with an optional precision.
// Anything else is a custom pattern: 0 # . , % E0 E+0 E-0, quoted literals, '\' escapes, and up to three
// ';' sections (positive; negative; zero).
//
// Default texts: integers in decimal; floating-point values as the shortest text that reads back to the
// same value, switching to "E+XX" notation when the decimal exponent passes 17 digits for double and
// 9 for float (1e20f -> "1E+20") or the value is below 1e-4 (1e-5f -> "1E-05").
//
// Rounding: every precision-limited text (F, N, P, E, G with a precision, custom patterns) rounds the
// exact decimal value of the binary number half away from zero: 2.5 "F0" -> "3", 0.125 "F2" -> "0.13",
// 1.005 (really 1.00499999999999989...) "F2" -> "1.00". A negative value that rounds to zero keeps its
// sign ("-0.00"), a negative zero prints "-0". Bad formats are logged and give the default text.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::text {

// An integer of any C++ type: magnitude, sign, and the bit width that hexadecimal output uses.
struct IntegerValue {
    uint64_t magnitude = 0;
    bool negative = false;
    int bits = 32;
};

std::string FormatInteger(IntegerValue value, std::string_view format = {});
std::string FormatFloat(float value, std::string_view format = {});
std::string FormatDouble(double value, std::string_view format = {});

// Rounds to `digits` decimals (0..15) with halves to even, like Math.Round(value, digits).
double RoundHalfToEven(double value, int digits = 0);

}  // namespace engine::text
