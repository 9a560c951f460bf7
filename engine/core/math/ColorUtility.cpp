/*
 * Reads colours from HTML-style strings and writes them back as hex. Parsing branches on the first
 * character: '#' leads to hex digits, anything else to a lookup in the name table. Both directions
 * pass through Color32, so channels carry 8 bits of precision. The output colour is assigned just
 * before returning true, which is what leaves it unchanged on failure.
 */
#include "engine/core/math/ColorUtility.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>

#include "engine/core/math/Color32.h"

namespace engine::ColorUtility {
namespace {

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// The size must follow the list: extra entries do not compile, and missing ones leave blank
// entries at the end.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

// Failure is -1 because 0 is a valid digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Handles ASCII only, so the result does not depend on the locale.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Equal lengths also keep the index within b in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

bool TryParseHtmlString(std::string_view htmlString, Color& color) {
    if (htmlString.empty()) return false;
    if (htmlString[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoreCase(named.name, htmlString)) {
                // The casts keep the low byte of each shift: orange, 0xFFA500, gives 0xFF, then
                // 0xA5 out of 0xFFA5, then 0x00.
                color = Color32(static_cast<std::uint8_t>(named.rgb >> 16),
                                static_cast<std::uint8_t>(named.rgb >> 8),
                                static_cast<std::uint8_t>(named.rgb), 255);
                return true;
            }
        }
        return false;
    }

    std::string_view hex = htmlString.substr(1);
    std::array<int, 8> digits{};
    // Must come before the loop, which would otherwise write past the eight slots.
    if (hex.size() > digits.size()) return false;
    for (size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return false;
    }
    // Alpha starts at 255, so forms without an alpha digit come out opaque.
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 255};
    if (hex.size() == 3 || hex.size() == 4) {
        // One digit per channel: "#F80" is "#FF8800".
        for (size_t i = 0; i < hex.size(); ++i)
            bytes[i] = static_cast<std::uint8_t>(digits[i] * 17);
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size() / 2; ++i)
            bytes[i] = static_cast<std::uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
    } else {
        // Lengths 0, 1, 2, 5 and 7 end here, including a lone "#".
        return false;
    }
    color = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

std::string ToHtmlStringRGB(const Color& color) {
    // A channel of 0.5 becomes 127.5, rounds to 128 and prints as "80"; HDR values above 1 print
    // as "FF".
    Color32 c(color);
    return fmt::format("{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

std::string ToHtmlStringRGBA(const Color& color) {
    Color32 c(color);
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
}

}  // namespace engine::ColorUtility
