/*
 * Registers a log listener, which gets plain and formatted messages until it is removed by its id,
 * so "three" is not seen.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Log, ListenersSeeEveryLevelAndCanBeRemoved) {
    std::vector<std::string> seen;
    // The lambda refers to seen, so it must be removed before that vector goes out of scope.
    int id = engine::Log::AddListener([&](engine::LogLevel, std::string_view m) { seen.emplace_back(m); });
    engine::Log::Info("one");
    engine::Log::Errorf("two {}", 2);
    engine::Log::RemoveListener(id);
    engine::Log::Info("three");
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two 2"}));
}
