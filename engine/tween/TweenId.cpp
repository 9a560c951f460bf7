/*
 * Turns a tween id into text for log lines, with a fixed word for an empty id.
 */
#include "engine/tween/TweenId.h"

#include <fmt/format.h>

namespace engine {

std::string TweenId::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(int number) const { return std::to_string(number); }
        std::string operator()(const void* object) const { return fmt::format("{}", object); }
    };
    // This compiles only if Visitor accepts each type the variant can hold.
    return std::visit(Visitor{}, value_);
}

}  // namespace engine
