// Work in a forked copy: its whole text comes back, however long; a copy that dies before it has
// sent all of it reports nothing.
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "ForkedWork.h"
#include "engine/storage/Files.h"
#include "engine/storage/SaveQueue.h"
#include "support/TempDataFolder.h"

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

TEST(ForkedWorkTest, TheCopysQueuedSavesAreOnDiskWhenItsTextIsTaken) {
    test::TempDataFolder data;
    const auto file = data.File("copy.json");
    engine::SaveQueue::Write(file, "parent");  // queued at the fork: on disk before the copy starts
    const solver::ForkedWork forked = solver::StartForked([&] {
        std::string seen = engine::Files::ReadAllText(file).value_or("");
        for (int n = 0; n < 20; ++n)
            engine::SaveQueue::Write(file, "copy " + std::to_string(n));
        return seen;
    });
    ASSERT_GE(forked.pid, 0);
    EXPECT_EQ(solver::FinishForked(forked), "parent");
    EXPECT_EQ(engine::Files::ReadAllText(file), "copy 19");
}

TEST(ForkedWorkTest, TheCopyThatEndsFirstIsAwaitedFirst) {
    // The first copy waits until the second has ended and its text has been taken.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<solver::ForkedWork> works{
        solver::StartForked([&] {
            char byte;
            ::close(go[1]);
            return ::read(go[0], &byte, 1) == 1 ? std::string("slow") : std::string();
        }),
        solver::StartForked([] { return std::string("quick"); }),
        {},  // not made: gone at once
    };
    ::close(go[0]);
    EXPECT_EQ(solver::AwaitAny(works), 2u);
    works.pop_back();
    ASSERT_EQ(solver::AwaitAny(works), 1u);
    EXPECT_EQ(solver::FinishForked(works[1]), "quick");
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ::close(go[1]);
    EXPECT_EQ(solver::AwaitAny({works.data(), 1}), 0u);
    EXPECT_EQ(solver::FinishForked(works[0]), "slow");
}

TEST(ForkedWorkTest, MemoryGatheredIntoHugePagesReadsAndCopiesAsBefore) {
    // Large enough to hold whole huge pages, filled before the gathering.
    std::vector<uint32_t> block(3u << 20);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint32_t>(i * 2654435761u);
    const uint32_t* before = block.data();
    const uint64_t sum = std::accumulate(block.begin(), block.end(), uint64_t{0});
    solver::GatherMemoryIntoHugePages();
    EXPECT_EQ(block.data(), before);
    EXPECT_EQ(std::accumulate(block.begin(), block.end(), uint64_t{0}), sum);
    // The copy sees the same bytes, and what it writes stays its own.
    const std::string copySum = solver::FinishForked(solver::StartForked([&] {
        const uint64_t seen = std::accumulate(block.begin(), block.end(), uint64_t{0});
        std::fill(block.begin(), block.begin() + 1000, 0u);
        return std::to_string(seen);
    }));
    EXPECT_EQ(copySum, std::to_string(sum));
    EXPECT_EQ(block[10], static_cast<uint32_t>(10 * 2654435761u));
}

}  // namespace
