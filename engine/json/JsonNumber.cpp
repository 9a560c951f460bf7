/*
 * Turns a float or double into the number text of saved files. Format hands non-finite values to
 * NonFinite; for the rest it takes the shortest round-trip scientific text from std::to_chars, and
 * Arrange lays the same digits out in plain or exponent form. The two public functions differ in
 * the argument type, which decides how many digits are needed, and in the digit limit.
 */
#include "engine/json/JsonNumber.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// `scientific` is the shortest round-trip text in the form d[.ddd]e±xx; maxDigits is the number of
// integer digits shown before the text switches to exponent form. Built in a buffer on the stack: a
// float's text fits a string's own storage, so the only allocation is none or the result's.
std::string Arrange(std::string_view scientific, int maxDigits) {
    char out[64];
    size_t n = 0;
    if (!scientific.empty() && scientific.front() == '-') {
        out[n++] = '-';
        scientific.remove_prefix(1);
    }
    const size_t ePos = scientific.find('e');
    std::string_view exponentText = scientific.substr(ePos + 1);
    const bool negativeExponent = !exponentText.empty() && exponentText.front() == '-';
    // std::from_chars accepts no leading plus, so the sign is removed here and kept in
    // negativeExponent.
    if (!exponentText.empty() && (exponentText.front() == '-' || exponentText.front() == '+'))
        exponentText.remove_prefix(1);
    int magnitude = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), magnitude);
    const int exponent = negativeExponent ? -magnitude : magnitude;

    char digits[32];
    int count = 0;
    for (char c : scientific.substr(0, ePos))
        if (c != '.') digits[count++] = c;
    while (count > 1 && digits[count - 1] == '0')
        --count;
    auto append = [&](const char* text, size_t size) {
        std::memcpy(out + n, text, size);
        n += size;
    };
    auto repeat = [&](char c, int times) {
        for (int i = 0; i < times; ++i)
            out[n++] = c;
    };

    // Zero has no leading digit to place. The sign is already in the buffer, so negative zero
    // gives "-0.0".
    if (count == 1 && digits[0] == '0') {
        append("0.0", 3);
        return std::string(out, n);
    }
    const int pointPos = exponent + 1;  // digits before the decimal point
    const int limit = count > maxDigits ? count : maxDigits;
    // For a float, 1e+20 has pointPos 21, above 9, and becomes 1E+20. 1e-04 has pointPos -3 and
    // stays 0.0001, while 1e-05 has -4 and becomes 1E-05.
    if (pointPos > limit || pointPos < -3) {
        out[n++] = digits[0];
        if (count > 1) {
            out[n++] = '.';
            append(digits + 1, static_cast<size_t>(count - 1));
        }
        out[n++] = 'E';
        out[n++] = exponent < 0 ? '-' : '+';
        if (magnitude < 10) out[n++] = '0';
        n = static_cast<size_t>(std::to_chars(out + n, out + sizeof out, magnitude).ptr - out);
    } else if (pointPos <= 0) {
        append("0.", 2);
        repeat('0', -pointPos);
        append(digits, static_cast<size_t>(count));
    } else if (pointPos >= count) {
        // 1500 arrives as 1.5e+03: digits "15" and pointPos 4, so two zeros and ".0" give 1500.0.
        append(digits, static_cast<size_t>(count));
        repeat('0', pointPos - count);
        append(".0", 2);
    } else {
        // 12.5 arrives as 1.25e+01: pointPos 2 splits "125" into "12" and "5".
        append(digits, static_cast<size_t>(pointPos));
        out[n++] = '.';
        append(digits + pointPos, static_cast<size_t>(count - pointPos));
    }
    return std::string(out, n);
}

template <typename F>
std::string Format(F value, int maxDigits) {
    if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return Arrange(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)), maxDigits);
}

}  // namespace

std::string FormatJsonFloat(float value) {
    return Format(value, 9);
}

std::string FormatJsonDouble(double value) {
    return Format(value, 17);
}

}  // namespace engine
