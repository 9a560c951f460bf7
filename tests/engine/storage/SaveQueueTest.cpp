// Queued saves: what the process reads afterwards is what it wrote, nothing is lost at a fork, and a
// failed write is logged and never reported as done.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/FileStamp.h"
#include "engine/storage/Files.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveQueue.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

using engine::SaveQueue;

namespace {

std::string Text(int n) {
    return "save " + std::to_string(n) + std::string(static_cast<size_t>(n % 7) * 100, 'x');
}

TEST(SaveQueue, WhatIsReadAfterQueuedWritesIsTheirLastBytes) {
    test::TempDataFolder data;
    const auto file = data.File("state.json");
    // Each look at the file right after the writes, with no flush in between.
    struct Look {
        const char* what;
        std::function<void()> check;
    };
    const int last = 40;
    std::vector<SaveQueue::Ticket> tickets;
    auto queueAll = [&] {
        tickets.clear();
        for (int n = 0; n <= last; ++n)
            tickets.push_back(SaveQueue::Write(file, Text(n)));
    };
    const Look looks[] = {
        {"read", [&] { EXPECT_EQ(engine::Files::ReadAllText(file), Text(last)); }},
        {"exists", [&] { EXPECT_TRUE(engine::Files::Exists(file)); }},
        {"stamp",
         [&] {
             auto stamp = engine::FileStamp::Of(file);
             ASSERT_TRUE(SaveQueue::IsDone(tickets.back()));
             EXPECT_EQ(tickets.back().get().written, stamp);
         }},
        {"listing", [&] { EXPECT_EQ(engine::Files::ListFiles(data.Path(), "*.json").size(), 1u); }},
        {"deleted",
         [&] {
             EXPECT_TRUE(engine::Files::Delete(file));
             EXPECT_FALSE(std::filesystem::exists(file));
         }},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.what);
        std::filesystem::remove(file);
        queueAll();
        look.check();
        SaveQueue::Flush();
        // Every ticket is done and ok, those of the writes a later one replaced too.
        for (const auto& ticket : tickets) {
            ASSERT_TRUE(SaveQueue::IsDone(ticket));
            EXPECT_TRUE(ticket.get().ok);
        }
    }
    // A synchronous write after queued ones is the one that stays, and comes after the queued writes
    // of other files too (read with the plain stream, which knows nothing of the queue).
    queueAll();
    SaveQueue::Write(data.File("other.json"), "queued first");
    ASSERT_TRUE(engine::Files::WriteAllText(file, "now"));
    std::ifstream other(data.File("other.json"), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(other)), std::istreambuf_iterator<char>()),
              "queued first");
    EXPECT_EQ(engine::Files::ReadAllText(file), "now");
}

TEST(SaveQueue, AForkFindsTheParentsWritesOnDiskAndTheChildWritesItsOwn) {
    test::TempDataFolder data;
    const auto parentFile = data.File("parent.json");
    const auto childFile = data.File("child.json");
    for (int n = 0; n <= 30; ++n)
        SaveQueue::Write(parentFile, Text(n));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Read with the plain stream, which knows nothing of the queue.
        std::ifstream in(parentFile, std::ios::binary);
        std::string seen((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (seen != Text(30)) ::_exit(2);
        SaveQueue::Write(childFile, "child");
        SaveQueue::Flush();
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the parent's last write was not on disk in the child";
    EXPECT_EQ(engine::Files::ReadAllText(childFile), "child");
    // The parent's writer still works after the fork.
    SaveQueue::Write(parentFile, "after");
    EXPECT_EQ(engine::Files::ReadAllText(parentFile), "after");
}

TEST(SaveQueue, AFailedWriteIsLoggedAndNotTakenAsDone) {
    test::TempDataFolder data;
    // A folder at the file's name: the rename over it fails.
    std::filesystem::create_directories(data.File("blocked.json") / "inside");
    test::LogCapture log;
    auto ticket = SaveQueue::Write(data.File("blocked.json"), "bytes", 0644, {"the caller's own line"});
    SaveQueue::Flush();
    ASSERT_TRUE(SaveQueue::IsDone(ticket));
    EXPECT_FALSE(ticket.get().ok);
    EXPECT_FALSE(ticket.get().written);
    EXPECT_TRUE(log.Contains("Write of " + data.File("blocked.json").string() + " failed"));
    EXPECT_TRUE(log.Contains("the caller's own line"));

    // The preferences: a queued save that fails leaves its changes to save; the next save reports it.
    std::filesystem::create_directories(data.File("prefs.json") / "inside");
    engine::PlayerPrefs::SetInt("a", 1);
    engine::PlayerPrefs::SaveQueued("\"a\" was not kept");
    SaveQueue::Flush();
    EXPECT_TRUE(log.Contains("PlayerPrefs.Save: the preferences could not be written"));
    EXPECT_TRUE(log.Contains("\"a\" was not kept"));
    EXPECT_FALSE(engine::PlayerPrefs::Save());
    std::filesystem::remove_all(data.File("prefs.json"));
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("a"), 1);
}

}  // namespace
