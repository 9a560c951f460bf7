/*
 * Formats a vector as parenthesised text, with the overload without arguments choosing two
 * decimals and delegating to the other.
 */
#include "engine/core/math/Vector4.h"

namespace engine {

std::string Vector4::ToString() const {
    return ToString(2);
}

std::string Vector4::ToString(int decimals) const {
    return "(" + detail::FormatFixed(x, decimals) + ", " + detail::FormatFixed(y, decimals) + ", " +
           detail::FormatFixed(z, decimals) + ", " + detail::FormatFixed(w, decimals) + ")";
}

}  // namespace engine
