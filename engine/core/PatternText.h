#pragma once
// Engine-internal: the walk through a custom date-time or time-span pattern that formatting and
// parsing share. A quoted text ('...' or "...", inside which a backslash takes the next character as
// it is), a backslash before one character and any run that is not a field are literal text; "%"
// before a lone field letter (which makes it a custom pattern) is dropped.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::pattern {

// What a field handler returns: how many of the run's characters it used (at least 1), or one of these.
inline constexpr size_t kNotAField = 0;
inline constexpr size_t kFailed = static_cast<size_t>(-1);

// field(c, run) for every run of one repeated character c; literal(text) for literal text, false to
// stop. False when a handler failed or literal stopped.
template <typename Field, typename Literal>
bool Walk(std::string_view format, Field field, Literal literal) {
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '\'' || c == '"') {
            std::string text;
            size_t j = i + 1;
            for (; j < format.size() && format[j] != c; ++j) {
                if (format[j] == '\\' && j + 1 < format.size()) ++j;
                text += format[j];
            }
            if (!literal(std::string_view(text))) return false;
            i = j + 1;
            continue;
        }
        if (c == '\\') {
            if (i + 1 < format.size() && !literal(format.substr(i + 1, 1))) return false;
            i += 2;
            continue;
        }
        if (c == '%') {
            i += 1;
            continue;
        }
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            run++;
        const size_t used = field(c, run);
        if (used == kFailed) return false;
        if (used == kNotAField) {
            if (!literal(format.substr(i, run))) return false;
            i += run;
        } else {
            i += used;
        }
    }
    return true;
}

}  // namespace engine::pattern
