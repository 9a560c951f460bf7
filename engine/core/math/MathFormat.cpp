#include "engine/core/math/MathFormat.h"

#include <fmt/format.h>

#include <cmath>

namespace engine::detail {

std::string FormatFixed(float value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string text = fmt::format("{:.{}f}", value, decimals);
    // A negative value that rounds to zero prints without its sign.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) {
        text.erase(0, 1);
    }
    return text;
}

}  // namespace engine::detail
