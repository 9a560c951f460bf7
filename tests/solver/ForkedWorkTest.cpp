// Work in a forked copy: its whole text comes back, however long; a copy that dies before it has
// sent all of it reports nothing.
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "ForkedWork.h"

namespace {

TEST(ForkedWorkTest, TheCopysWholeTextOrNothing) {
    const std::string longText(200'000, 'x');  // more than a pipe holds
    struct Case {
        const char* name;
        std::function<std::string()> work;
        std::string expected;
    };
    const Case cases[] = {
        {"short", [] { return std::string("1 won"); }, "1 won"},
        {"empty", [] { return std::string(); }, ""},
        {"longer than a pipe", [&] { return longText; }, longText},
        {"dies before it reports",
         [] {
             ::raise(SIGKILL);
             return std::string("never");
         },
         ""},
        {"leaves before it reports", []() -> std::string { ::_exit(0); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const solver::ForkedWork forked = solver::StartForked(c.work);
        ASSERT_GE(forked.pid, 0);
        EXPECT_EQ(solver::FinishForked(forked), c.expected);
    }
    // Copies in a row, each taken before the last one has gone: each brings its own text.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(solver::FinishForked(solver::StartForked([i] { return std::to_string(i); })),
                  std::to_string(i));
}

}  // namespace
