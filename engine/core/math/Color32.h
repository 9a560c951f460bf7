#pragma once
// An RGBA colour of bytes. Converts both ways with Color (x / 255; Color to bytes clamps and
// rounds halves to even).
#include <cstdint>
#include <string>

#include "engine/core/math/Color.h"
#include "engine/core/math/MathFormat.h"
#include "engine/core/math/Mathf.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
        : r(r), g(g), b(b), a(a) {}
    Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    // Out-of-range indices are logged and read r.
    std::uint8_t& operator[](int index) {
        switch (index) {
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
            case 0:
                return r;
            default:
                detail::LogBadComponentIndex("Color32", index);
                return r;
        }
    }
    std::uint8_t operator[](int index) const { return (*const_cast<Color32*>(this))[index]; }

    friend constexpr bool operator==(const Color32&, const Color32&) = default;

    // "RGBA(255, 0, 0, 255)".
    std::string ToString() const;

    // Components truncate towards zero after interpolation.
    static constexpr Color32 Lerp(const Color32& x, const Color32& y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr Color32 LerpUnclamped(const Color32& x, const Color32& y, float t) {
        return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
    }

  private:
    static std::uint8_t ToByte(float f) {
        float scaled = Mathf::Round(Mathf::Clamp01(f) * 255.0f);
        return scaled >= 0.0f ? static_cast<std::uint8_t>(scaled) : 0;  // NaN reads 0
    }
    // Out-of-range results wrap like a byte cast.
    static constexpr std::uint8_t LerpByte(std::uint8_t x, std::uint8_t y, float t) {
        float value = x + (y - x) * t;
        if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
        return static_cast<std::uint8_t>(static_cast<int>(value));
    }
};

}  // namespace engine

template <>
struct fmt::formatter<engine::Color32> : engine::detail::ToStringFormatter<engine::Color32> {};
