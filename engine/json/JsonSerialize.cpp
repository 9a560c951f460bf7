/*
 * Tests whether text holds only JSON whitespace after an optional UTF-8 byte order mark; empty
 * text counts.
 */
#include "engine/json/JsonSerialize.h"

namespace engine::json_detail {

bool IsBlank(std::string_view text) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

}  // namespace engine::json_detail
