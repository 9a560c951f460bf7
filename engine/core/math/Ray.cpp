/*
 * Formats a ray as text, with both vectors in their two-decimal form.
 */
#include "engine/core/math/Ray.h"

namespace engine {

std::string Ray::ToString() const {
    return "Origin: " + origin_.ToString() + ", Dir: " + direction_.ToString();
}

}  // namespace engine
