#pragma once
// Streams JSON text in the saved format: no whitespace, strings escaped as the saved files have them
// (non-ASCII kept, invalid UTF-8 becomes U+FFFD), numbers by the rules of JsonNumber.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace engine {

class JsonWriter {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name of the next object member.
    void Key(std::string_view name);

    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void UInt(std::uint64_t value);
    // Non-finite values are written as the strings "NaN", "Infinity", "-Infinity".
    void Float(float value);
    void Double(double value);
    void String(std::string_view value);
    // A whole document; its floating-point numbers follow the double rules.
    void Value(const Json& value);
    // A value given as JSON text, written as it is: the caller vouches that it is one JSON value.
    void Raw(std::string_view json);

    const std::string& Text() const { return out; }
    std::string Take() { return std::move(out); }

  private:
    void BeforeValue();
    void Quoted(std::string_view value);

    std::string out;
    std::vector<bool> hasMembers;  // per open container: whether something was written in it
    bool afterKey = false;
};

}  // namespace engine
