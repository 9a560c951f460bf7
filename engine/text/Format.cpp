/*
 * Fills composite patterns with arguments. FormatArgs walks the pattern once from left to right,
 * copying literal runs and passing each single opening brace to ParseItem. The item's index picks
 * an argument, FormatValue turns it into text by the type it holds, and the text is padded to the
 * item's alignment. Each branch of the walk moves the position forward, so a bad pattern costs a
 * log line and never stalls the loop.
 */
#include "engine/text/Format.h"

#include "engine/core/Log.h"

namespace engine::text {
namespace {

// Joins several lambdas into one object with all their call operators, so that std::visit picks
// one by the type held.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// clang 14 (the fuzz build) does not deduce aggregate templates without a guide.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Width in characters: UTF-8 continuation bytes do not count.
size_t TextWidth(std::string_view text) {
    size_t width = 0;
    for (char c : text) {
        // A character of several bytes counts once: C3 A9 adds one for C3 and nothing for A9.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width++;
    }
    return width;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Item {
    size_t index = 0;
    // Positive pads on the left, negative on the right, 0 not at all.
    int alignment = 0;
    // A view into the pattern, valid only as long as the pattern's text.
    std::string_view format;
    size_t end = 0;  // position after the closing brace
};

// Parses "{index[,alignment][:format]}" starting at the opening brace.
bool ParseItem(std::string_view pattern, size_t open, Item& item) {
    size_t i = open + 1;
    size_t n = pattern.size();
    if (i >= n || !IsDigit(pattern[i])) return false;
    item.index = 0;
    while (i < n && IsDigit(pattern[i])) {
        item.index = item.index * 10 + static_cast<size_t>(pattern[i] - '0');
        // Tested after each digit, so the sum stays far below overflow however long the digit run
        // is.
        if (item.index > 1'000'000) return false;
        i++;
    }
    while (i < n && pattern[i] == ' ')
        i++;
    if (i < n && pattern[i] == ',') {
        i++;
        while (i < n && pattern[i] == ' ')
            i++;
        bool left = i < n && pattern[i] == '-';
        if (left) i++;
        if (i >= n || !IsDigit(pattern[i])) return false;
        int width = 0;
        while (i < n && IsDigit(pattern[i])) {
            width = width * 10 + (pattern[i] - '0');
            if (width > 100'000) return false;
            i++;
        }
        item.alignment = left ? -width : width;
        while (i < n && pattern[i] == ' ')
            i++;
    }
    if (i < n && pattern[i] == ':') {
        size_t start = ++i;
        // An opening brace also ends the format, and the check for the closing brace then fails:
        // "{0:a{b}" is malformed.
        while (i < n && pattern[i] != '}' && pattern[i] != '{')
            i++;
        item.format = pattern.substr(start, i - start);
    }
    if (i >= n || pattern[i] != '}') return false;
    item.end = i + 1;
    return true;
}

}  // namespace

// Bools and strings ignore the format. A null argument gives an empty text, which FormatArgs still
// pads.
std::string FormatValue(const FormatArg& arg, std::string_view format) {
    return std::visit(Overloaded{
                          [](std::monostate) { return std::string(); },
                          [&](const IntegerValue& v) { return FormatInteger(v, format); },
                          [&](float v) { return FormatFloat(v, format); },
                          [&](double v) { return FormatDouble(v, format); },
                          [](bool v) { return std::string(v ? "True" : "False"); },
                          [](const std::string& v) { return v; },
                          [&](const DateTime& v) { return v.ToString(format); },
                          [&](const TimeSpan& v) { return v.ToString(format); },
                          [&](const Guid& v) { return v.ToString(format.empty() ? "D" : format); },
                      },
                      arg.Get());
}

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16 * args.size());
    size_t i = 0;
    size_t n = pattern.size();
    while (i < n) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 >= n || pattern[i + 1] != '}') {
                Log::Warningf("Format: unmatched '}}' in \"{}\"", pattern);
            }
            out += '}';
            // A pair is consumed whole and prints one brace; a lone brace prints itself.
            i += i + 1 < n && pattern[i + 1] == '}' ? 2 : 1;
            continue;
        }
        if (c != '{') {
            // The current character is no brace, so the run found here holds at least one
            // character.
            size_t next = pattern.find_first_of("{}", i);
            if (next == std::string_view::npos) next = n;
            out.append(pattern.substr(i, next - i));
            i = next;
            continue;
        }
        if (i + 1 < n && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        Item item;
        if (!ParseItem(pattern, i, item)) {
            // Copied as written up to its closing brace, if any.
            Log::Warningf("Format: malformed item in \"{}\"", pattern);
            // ParseItem may have stopped anywhere, so the end is searched for afresh: "{x} {0}"
            // copies "{x}" and goes on with the valid item.
            size_t close = pattern.find('}', i + 1);
            size_t end = close == std::string_view::npos ? n : close + 1;
            out.append(pattern.substr(i, end - i));
            i = end;
            continue;
        }
        if (item.index >= args.size()) {
            Log::Warningf("Format: \"{}\" refers to argument {} of {}", pattern, item.index, args.size());
            out.append(pattern.substr(i, item.end - i));
            i = item.end;
            continue;
        }
        std::string text = FormatValue(args[item.index], item.format);
        // ParseItem keeps the width within 100,000, so negating it cannot overflow.
        size_t width = static_cast<size_t>(item.alignment < 0 ? -item.alignment : item.alignment);
        size_t textWidth = TextWidth(text);
        // Text wider than the alignment is never cut; "ab" under "{0,4}" gets two spaces in front.
        if (textWidth < width && item.alignment > 0) out.append(width - textWidth, ' ');
        out += text;
        if (textWidth < width && item.alignment < 0) out.append(width - textWidth, ' ');
        i = item.end;
    }
    return out;
}

}  // namespace engine::text
