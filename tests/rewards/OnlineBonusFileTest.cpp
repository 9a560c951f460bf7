// The running online-bonus countdowns are taken from memory between ticks while their file is the one
// the game last wrote; whatever else changed the file in between is read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/storage/Files.h"
#include "rewards/online/OnlineBonusDAL.h"
#include "support/TempDataFolder.h"

namespace {

// Drives the countdown store through two ticks per case and lets another writer touch the file
// between them. The first tick leaves a state the store may keep in memory, the case then changes
// the file behind its back, and the second tick must start from what is on disk. Each case has its
// own folder and store, so nothing remembered carries over.
constexpr const char* kFile = "OnlineBonusDuration.json";

// Builds the exact bytes the store writes, byte order mark and final newline included. Durations
// are cut to whole numbers before ".0" is added, so use it for whole seconds.
std::string Saved(float first, float second) {
    return "\xEF\xBB\xBF[{\"bonusID\":\"1\",\"duration\":" + std::to_string(static_cast<int>(first)) +
           ".0},{\"bonusID\":\"2\",\"duration\":" + std::to_string(static_cast<int>(second)) + ".0}]\n";
}

TEST(OnlineBonusFile, TheTickWritesWhatItCountsAndSeesTheFileChangedByAnotherProgram) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> change;
        float first, second;  // what the next tick of 2 s leaves
        bool exists;
    };
    const Case cases[] = {
        {"replaced with text of the same size",
         [](const std::filesystem::path& file) {
             // 198 has as many digits as the 298 on disk, so a size comparison alone would miss
             // the change and the tick would leave 296 instead of 196.
             ASSERT_TRUE(engine::Files::WriteAllText(file, Saved(198, 598)));
         },
         196, 596, true},
        {"rewritten in place, longer",
         [](const std::filesystem::path& file) { std::ofstream(file, std::ios::trunc) << Saved(1198, 598); },
         1196, 596, true},
        {"deleted", [](const std::filesystem::path& file) { std::filesystem::remove(file); }, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDataFolder folder;
        OnlineBonusDAL dal;
        dal.AddOnlineBonusDurationEntity("1", 300);
        dal.AddOnlineBonusDurationEntity("2", 600);
        EXPECT_TRUE(dal.MinusAllBonusDurationEntity(2).empty());
        EXPECT_EQ(engine::Files::ReadAllBytes(folder.File(kFile)), Saved(298, 598));

        c.change(folder.File(kFile));
        dal.MinusAllBonusDurationEntity(2);
        auto running = dal.GetOnlineBonusDurationEntity();
        ASSERT_EQ(running.has_value(), c.exists);
        // A deleted file must not come back from memory, so there are no rows to compare.
        if (!c.exists) continue;
        ASSERT_EQ(running->size(), 2u);
        EXPECT_EQ((*running)[0].duration, c.first);
        EXPECT_EQ((*running)[1].duration, c.second);
        EXPECT_EQ(engine::Files::ReadAllBytes(folder.File(kFile)), Saved(c.first, c.second));
    }
}

}  // namespace
