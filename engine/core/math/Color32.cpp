/*
 * Prints the channels as decimal numbers; fmt treats uint8_t as an integer.
 */
#include "engine/core/math/Color32.h"

#include <fmt/format.h>

namespace engine {

std::string Color32::ToString() const {
    return fmt::format("RGBA({}, {}, {}, {})", r, g, b, a);
}

}  // namespace engine
