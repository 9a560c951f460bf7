#pragma once
// Reading the boxed payload of a bus event: numbers come boxed as int, float, double or int64_t
// depending on the raiser, flags as bool. A payload of another kind reads as nullopt.
#include <any>
#include <cstdint>
#include <optional>

namespace HudPayload {

inline std::optional<double> Number(const std::any& payload) {
    if (const auto* v = std::any_cast<int>(&payload)) return *v;
    if (const auto* v = std::any_cast<float>(&payload)) return *v;
    if (const auto* v = std::any_cast<double>(&payload)) return *v;
    if (const auto* v = std::any_cast<int64_t>(&payload)) return static_cast<double>(*v);
    return std::nullopt;
}

inline std::optional<int> Int(const std::any& payload) {
    if (auto v = Number(payload)) return static_cast<int>(*v);
    return std::nullopt;
}

inline std::optional<bool> Bool(const std::any& payload) {
    if (const auto* v = std::any_cast<bool>(&payload)) return *v;
    return std::nullopt;
}

}  // namespace HudPayload
