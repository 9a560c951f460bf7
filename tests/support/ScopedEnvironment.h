#pragma once
// Sets (or, with nullptr, removes) an environment variable for one test and restores it afterwards.
#include <cstdlib>
#include <optional>
#include <string>

namespace test {

class ScopedEnvironment {
  public:
    ScopedEnvironment(std::string name, const char* value) : name(std::move(name)) {
        if (const char* old = std::getenv(this->name.c_str())) previous = old;
        if (value) {
            ::setenv(this->name.c_str(), value, 1);
        } else {
            ::unsetenv(this->name.c_str());
        }
    }
    ~ScopedEnvironment() {
        if (previous) {
            ::setenv(name.c_str(), previous->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    std::string name;
    std::optional<std::string> previous;
};

}  // namespace test
