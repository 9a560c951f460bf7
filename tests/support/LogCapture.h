/*
 * Records log lines through a listener registered for the object's lifetime; Count and Contains
 * search what has come in so far.
 */
#pragma once
// Collects the engine log lines written while it lives.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace test {

class LogCapture {
  public:
    LogCapture() {
        id = engine::Log::AddListener([this](engine::LogLevel level, std::string_view message) {
            lines.emplace_back(level, std::string(message));
        });
    }
    ~LogCapture() { engine::Log::RemoveListener(id); }
    // The listener writes through this object's address, and a copy's destructor would remove the
    // same listener, so copying is ruled out.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

    size_t Count(engine::LogLevel level) const {
        size_t n = 0;
        for (const auto& line : lines)
            n += line.first == level;
        return n;
    }
    bool Contains(std::string_view text) const {
        for (const auto& line : lines) {
            if (line.second.find(text) != std::string::npos) return true;
        }
        return false;
    }

  private:
    int id;
};

}  // namespace test
