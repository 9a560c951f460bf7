#pragma once
// HTML colour strings: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex, any case) and a few colour names.
#include <string>
#include <string_view>

#include "engine/core/math/Color.h"

namespace engine::ColorUtility {

// On success stores the colour (alpha 1 unless given) and returns true; otherwise leaves it unchanged.
bool TryParseHtmlString(std::string_view htmlString, Color& color);
// Upper-case hex without '#', from the colour clamped and rounded to bytes.
std::string ToHtmlStringRGB(const Color& color);
std::string ToHtmlStringRGBA(const Color& color);

}  // namespace engine::ColorUtility
