#pragma once
// The id a tween is filed under for the global Kill / Complete / Pause calls: a text, a number or
// an object's address (an owner tags its tweens with `this`). An empty id matches nothing.
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class TweenId {
  public:
    TweenId() = default;
    TweenId(std::nullptr_t) {}
    TweenId(const char* text) {
        if (text) value_ = std::string(text);
    }
    TweenId(std::string text) : value_(std::move(text)) {}
    TweenId(std::string_view text) : value_(std::string(text)) {}
    TweenId(int number) : value_(number) {}
    TweenId(const void* object) {
        if (object) value_ = object;
    }

    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    bool operator==(const TweenId& other) const = default;
    // For log lines.
    std::string ToString() const;

  private:
    std::variant<std::monostate, std::string, int, const void*> value_;
};

}  // namespace engine
