/*
 * Formats a plane as text, with the distance at two decimals.
 */
#include "engine/core/math/Plane.h"

namespace engine {

std::string Plane::ToString() const {
    return "(normal:" + normal.ToString() + ", distance:" + detail::FormatFixed(distance, 2) + ")";
}

}  // namespace engine
