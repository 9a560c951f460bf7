/*
 * Renders a notification and its boxed body as text.
 */
#include "core/framework/Notification.h"

#include "engine/text/Format.h"

#include <cstdint>

#include "engine/core/Object.h"

namespace Velmora::Patterns {

std::string BodyText(const std::any& value) {
    // any_cast matches the exact stored type, without conversions: a boxed int is found only by
    // the int test, and a type not tested here, such as unsigned, falls through to its type name.
    if (!value.has_value()) return "null";
    if (auto* s = std::any_cast<std::string>(&value)) return *s;
    if (auto* s = std::any_cast<const char*>(&value)) return *s;
    if (auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
    if (auto* l = std::any_cast<int64_t>(&value)) return std::to_string(*l);
    if (auto* b = std::any_cast<bool>(&value)) return *b ? "True" : "False";
    if (auto* f = std::any_cast<float>(&value)) return engine::text::FormatNumber(*f);
    if (auto* d = std::any_cast<double>(&value)) return engine::text::FormatNumber(*d);
    return engine::TypeNameOf(value.type());
}

std::string Notification::ToString() const {
    return "Notification Name: " + name_ + "\nBody:" + BodyText(body_) +
           "\nType:" + (type_ ? *type_ : "null");
}

}  // namespace Velmora::Patterns
