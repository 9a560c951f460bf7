/*
 * Holds a colour value type with component arithmetic, blending and named constants. Operators and
 * blends work on all four channels, alpha included, and do not clamp their results, which may
 * leave 0..1. Conversion to and from Vector4 is implicit and == goes through it, while Equals
 * compares the floats directly.
 */
#pragma once
// An RGBA colour of floats, nominally 0..1 (values above 1 are allowed for HDR).
// == and != are approximate like Vector4's. A default-constructed colour is (0, 0, 0, 0).
#include <string>

#include "engine/core/math/MathFormat.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Vector4.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Three components give an opaque colour, unlike the default constructor's alpha of 0;
    // HSVToRGB relies on this when it assigns {v, t, p}.
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }

    // Only declared here because Color is still incomplete inside its own body; the inline
    // constexpr definitions follow the class.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;
    static const Color clear;

    // Out-of-range indices are logged and read r.
    float& operator[](int index) {
        switch (index) {
            case 1:
                return g;
            case 2:
                return b;
            case 3:
                return a;
            case 0:
                return r;
            // The fallback is a reference too, so a write through a bad index changes r.
            default:
                detail::LogBadComponentIndex("Color", index);
                return r;
        }
    }
    // Borrows the switch above through the cast; it only reads, and returns a copy.
    float operator[](int index) const { return (*const_cast<Color*>(this))[index]; }

    // Perceived brightness (Rec. 601 weights).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out; a result above 1 marks an HDR colour.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    // Equality without tolerance.
    constexpr bool Equals(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    // "RGBA(r.rrr, g.ggg, b.bbb, a.aaa)".
    std::string ToString() const;
    std::string ToString(int decimals) const;

    static constexpr Color Lerp(const Color& a, const Color& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // A t outside 0..1 extrapolates: going from 0.2 to 0.6 with t = 1.5 gives 0.8.
    static constexpr Color LerpUnclamped(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // Hue, saturation and value all 0..1; alpha is 1. Without hdr the result is clamped to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    // Hue in [0, 1) (0 for greys), saturation and value 0..1.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Component-wise (tinting).
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Alpha scales too: white * 0.5 is (0.5, 0.5, 0.5, 0.5), half transparent as well as darker.
    friend constexpr Color operator*(const Color& c, float d) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
    friend constexpr Color operator*(float d, const Color& c) { return {c.r * d, c.g * d, c.b * d, c.a * d}; }
    friend constexpr Color operator/(const Color& c, float d) { return {c.r / d, c.g / d, c.b / d, c.a / d}; }
    friend constexpr bool operator==(const Color& x, const Color& y) { return Vector4(x) == Vector4(y); }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
// Full green, while the name "green" in ColorUtility's table is the darker 0x008000.
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Not pure yellow: a warmer (1, 0.92, 0.016), the yellow the game's colours are chosen against.
inline constexpr Color Color::yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
// Differs from black only in alpha, so a Lerp from clear to white passes through half-transparent
// grey.
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine

// The inherited string_view parsing means a width or alignment applies to the whole text, not to
// each number.
template <>
struct fmt::formatter<engine::Color> : engine::detail::ToStringFormatter<engine::Color> {};
