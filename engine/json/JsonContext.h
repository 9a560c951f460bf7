#pragma once
// State carried through one write or read of the JSON layer.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/json/Json.h"

namespace engine {

// Specialise for a type that writes and reads itself:
//   template <> struct JsonAdapter<Vec3> {
//       static void Write(JsonWriter& w, const Vec3& v, JsonWriteContext& ctx);
//       static void Read(const Json& j, Vec3& v, JsonReadContext& ctx);  // ctx.FailConversion on bad input
//   };
template <typename T>
struct JsonAdapter;

// A reader failure; the public entry points turn it into nullopt and one log line.
class JsonReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Thrown after an unknown "$type" was logged: the nearest member, list element or map entry is left out.
struct JsonSkipValue {};

struct JsonWriteContext {
    JsonMode mode = JsonMode::Plain;
};

class JsonReadContext {
  public:
    explicit JsonReadContext(JsonMode mode) : mode(mode) {}

    JsonMode mode;

    class Scope {
      public:
        Scope(JsonReadContext& context, std::string_view name) : context(context) {
            context.path.push_back({name, 0, false});
        }
        Scope(JsonReadContext& context, size_t index) : context(context) {
            context.path.push_back({{}, index, true});
        }
        ~Scope() { context.path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        JsonReadContext& context;
    };

    // The place being read, as in "Balls[2].X".
    std::string Path() const;
    // Throws JsonReadError with the message and the path.
    [[noreturn]] void Fail(const std::string& message) const;
    // "Error converting value 12.5 to type 'int'." with the path.
    [[noreturn]] void FailConversion(const Json& value, std::string_view typeName) const;

  private:
    struct Segment {
        std::string_view name;
        size_t index;
        bool isIndex;
    };
    std::vector<Segment> path;
};

// Readable C++ name of a type, for messages.
std::string JsonTypeName(const std::type_info& type);
// Length of the valid UTF-8 sequence at text[i] (its code point in code), 0 when there is none.
size_t JsonUtf8SequenceLength(std::string_view text, size_t i, unsigned& code);
// A short, single-line excerpt of text for log lines (never the whole of a long value),
// with invalid UTF-8 shown as '?'.
std::string JsonExcerpt(std::string_view text, size_t maxLength = 80);

}  // namespace engine
