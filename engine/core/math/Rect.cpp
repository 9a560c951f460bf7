/*
 * Builds the text form of a Rect; the overload without arguments forwards to the other with two
 * decimals.
 */
#include "engine/core/math/Rect.h"

namespace engine {

std::string Rect::ToString() const {
    return ToString(2);
}

std::string Rect::ToString(int decimals) const {
    return "(x:" + detail::FormatFixed(x, decimals) + ", y:" + detail::FormatFixed(y, decimals) +
           ", width:" + detail::FormatFixed(width, decimals) +
           ", height:" + detail::FormatFixed(height, decimals) + ")";
}

}  // namespace engine
