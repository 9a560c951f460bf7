/*
 * Converts key-value lists to and from text and compares points. ToList splits on commas and
 * equals signs and hands both halves to ParseInt, which throws on anything but a complete number;
 * ToStr writes the same form back.
 */
#include "core/WholeDefine.h"

#include <charconv>
#include <stdexcept>

#include "core/Tools.h"

namespace WholeDefine {

bool Point2::operator==(const Point2& o) const {
    return Tools::FloatEquals(X_, o.X_) && Tools::FloatEquals(Y_, o.Y_);
}

namespace {
// The whole text must be one int: empty text, a leading plus or space, trailing characters as in
// 12a, and overflow all throw.
int ParseInt(std::string_view text) {
    int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw std::invalid_argument("Input string was not in a correct format: '" + std::string(text) + "'");
    return value;
}
}  // namespace

std::vector<KeyValue> KeyValue::ToList(std::string_view text) {
    std::vector<KeyValue> list;
    if (text.empty()) return list;
    size_t start = 0;
    // The bound includes size() so that a trailing comma still yields an empty last piece, which
    // then throws for lack of an equals sign.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view piece =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        size_t eq = piece.find('=');
        if (eq == std::string_view::npos)
            throw std::invalid_argument("Index was outside the bounds of the array: '" + std::string(piece) +
                                        "'");
        std::string_view value = piece.substr(eq + 1);
        // A second equals sign ends the value: in 1=2=3 the value is 2 and the rest is ignored.
        value = value.substr(0, value.find('='));
        list.emplace_back(ParseInt(piece.substr(0, eq)), ParseInt(value));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return list;
}

std::string KeyValue::ToStr(const std::vector<KeyValue>& list) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(list[i].Key) + "=" + std::to_string(list[i].Value);
    }
    return out;
}

}  // namespace WholeDefine
