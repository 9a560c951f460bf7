#pragma once
// Text forms of the math types: fixed decimals, invariant culture, no "-0.00".
#include <fmt/core.h>

#include <string>
#include <string_view>

namespace engine::detail {

// `value` with `decimals` digits after the point; NaN and infinities read "NaN", "Infinity", "-Infinity".
std::string FormatFixed(float value, int decimals);

// Base of the fmt formatters: `{}` prints T::ToString().
template <typename T>
struct ToStringFormatter : fmt::formatter<std::string_view> {
    template <typename FormatContext>
    auto format(const T& value, FormatContext& ctx) const {
        std::string text = value.ToString();
        return fmt::formatter<std::string_view>::format(std::string_view(text), ctx);
    }
};

}  // namespace engine::detail
