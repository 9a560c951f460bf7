/*
 * Builds compact JSON text by appending to one string, placing commas and colons as the calls
 * arrive. A stack holds one flag per open container, telling whether it already has a member, and
 * a second flag marks that a key awaits its value. Callers must pair each begin with its matching
 * end and follow each key with exactly one value. A parsed Json tree goes through the same calls,
 * so it gets the same separators and escaping.
 */
#include "engine/json/JsonWriter.h"

#include <cmath>

#include "engine/json/JsonContext.h"
#include "engine/json/JsonNumber.h"

namespace engine {
namespace {

constexpr char Hex[] = "0123456789abcdef";

// Emits four hex digits from the highest down, so 0x2028 gives 2, 0, 2, 8. Bits above the low 16
// would be lost, so code must not exceed 0xFFFF.
void AppendUnicodeEscape(std::string& out, unsigned code) {
    out += "\\u";
    out += Hex[(code >> 12) & 0xF];
    out += Hex[(code >> 8) & 0xF];
    out += Hex[(code >> 4) & 0xF];
    out += Hex[code & 0xF];
}

}  // namespace

// Must run once per value, before its text. After a key the comma is already out, so only the flag
// is cleared; in an array, the second and later values get a comma. At the top level nothing
// separates values.
void JsonWriter::BeforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!hasMembers.empty()) {
        if (hasMembers.back()) out += ',';
        hasMembers.back() = true;
    }
}

void JsonWriter::BeginObject() {
    // Runs before the push so that the comma and the member mark go to the parent, not to the new
    // object.
    BeforeValue();
    out += '{';
    hasMembers.push_back(false);
}

void JsonWriter::EndObject() {
    out += '}';
    // Uncovers the parent's flag, which was already set when this object began.
    hasMembers.pop_back();
}

void JsonWriter::BeginArray() {
    BeforeValue();
    out += '[';
    hasMembers.push_back(false);
}

void JsonWriter::EndArray() {
    out += ']';
    hasMembers.pop_back();
}

// The text is neither checked nor escaped, so it must be one complete JSON value.
void JsonWriter::Raw(std::string_view json) {
    BeforeValue();
    out += json;
}

// Writes the comma itself, since the value that follows will skip it: keys a and b with 1 and 2
// give {"a":1,"b":2}. The name goes through Quoted because String would count it as a value.
void JsonWriter::Key(std::string_view name) {
    if (!hasMembers.empty()) {
        if (hasMembers.back()) out += ',';
        hasMembers.back() = true;
    }
    Quoted(name);
    out += ':';
    afterKey = true;
}

void JsonWriter::Null() {
    BeforeValue();
    out += "null";
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    out += value ? "true" : "false";
}

void JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    out += std::to_string(value);
}

void JsonWriter::UInt(std::uint64_t value) {
    BeforeValue();
    out += std::to_string(value);
}

void JsonWriter::Float(float value) {
    if (std::isfinite(value)) {
        BeforeValue();
        out += FormatJsonFloat(value);
    } else {
        // Infinities and NaN have no JSON number form, so they go out as strings. String does the
        // separator step itself; doing it here as well would add a second comma.
        String(FormatJsonFloat(value));
    }
}

void JsonWriter::Double(double value) {
    if (std::isfinite(value)) {
        BeforeValue();
        out += FormatJsonDouble(value);
    } else {
        String(FormatJsonDouble(value));
    }
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    Quoted(value);
}

// Each pass copies a plain run, replaces one bad byte or handles one decoded character, so i
// always advances.
void JsonWriter::Quoted(std::string_view s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        // A run of printable ASCII other than the quote and the backslash goes out as it is.
        size_t plain = i;
        while (plain < s.size()) {
            const auto c = static_cast<unsigned char>(s[plain]);
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
            ++plain;
        }
        if (plain > i) {
            out.append(s.substr(i, plain - i));
            i = plain;
            continue;
        }
        unsigned code = 0;
        size_t length = JsonUtf8SequenceLength(s, i, code);
        if (length == 0) {
            // A byte that starts no valid sequence becomes U+FFFD in UTF-8, and decoding resumes
            // at the very next byte.
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        switch (code) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // JSON requires escapes only for the control characters below 0x20; the other
                // three are Unicode line breaks. Remaining characters keep their original bytes.
                if (code < 0x20 || code == 0x85 || code == 0x2028 || code == 0x2029) {
                    AppendUnicodeEscape(out, code);
                } else {
                    out.append(s.substr(i, length));
                }
        }
        i += length;
    }
    out += '"';
}

// Recurses into arrays and objects, so stack use grows with nesting depth.
void JsonWriter::Value(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded:
            Null();
            break;
        case Json::value_t::boolean:
            Bool(value.get<bool>());
            break;
        case Json::value_t::number_integer:
            Int(value.get<std::int64_t>());
            break;
        // Kept apart from signed integers so that values above the int64 maximum survive.
        case Json::value_t::number_unsigned:
            UInt(value.get<std::uint64_t>());
            break;
        case Json::value_t::number_float:
            Double(value.get<double>());
            break;
        case Json::value_t::string:
            String(value.get_ref<const std::string&>());
            break;
        // JSON has no binary type; the bytes are dropped, and null keeps the key or array position
        // filled.
        case Json::value_t::binary:
            Null();
            break;
        case Json::value_t::array:
            BeginArray();
            for (const auto& element : value)
                Value(element);
            EndArray();
            break;
        case Json::value_t::object:
            BeginObject();
            for (auto it = value.begin(); it != value.end(); ++it) {
                Key(it.key());
                Value(it.value());
            }
            EndObject();
            break;
    }
}

}  // namespace engine
