#include "engine/json/JsonNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// `scientific` is the shortest round-trip text in the form d[.ddd]e±xx; maxDigits is the number of
// integer digits shown before the text switches to exponent form.
std::string Arrange(std::string_view scientific, int maxDigits) {
    bool negative = !scientific.empty() && scientific.front() == '-';
    if (negative) scientific.remove_prefix(1);
    auto ePos = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, ePos);
    int exponent = std::atoi(std::string(scientific.substr(ePos + 1)).c_str());
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits.push_back(c);
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (digits == "0") return out + "0.0";

    int count = static_cast<int>(digits.size());
    int pointPos = exponent + 1;  // digits before the decimal point
    int limit = count > maxDigits ? count : maxDigits;
    if (pointPos > limit || pointPos < -3) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (pointPos <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-pointPos), '0');
        out += digits;
    } else if (pointPos >= count) {
        out += digits;
        out.append(static_cast<size_t>(pointPos - count), '0');
        out += ".0";
    } else {
        out.append(digits, 0, static_cast<size_t>(pointPos));
        out += '.';
        out.append(digits, static_cast<size_t>(pointPos));
    }
    return out;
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
