#pragma once
// Errors of the script environment as C++ exceptions.
#include <stdexcept>
#include <string>

namespace engine {

// A Lua error that reached C++: what() is the message followed by the Lua traceback.
class LuaError : public std::runtime_error {
  public:
    explicit LuaError(std::string message, std::string traceback = {})
        : std::runtime_error(traceback.empty() ? message : message + "\n" + traceback),
          message_(std::move(message)),
          traceback_(std::move(traceback)) {}

    const std::string& message() const { return message_; }
    const std::string& traceback() const { return traceback_; }

  private:
    std::string message_;
    std::string traceback_;
};

// A Lua value that is not of the kind C++ asked for ("number expected, got string").
class LuaTypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
