// The game-progress counters in the typed preference table and the live title-condition values.
#include <gtest/gtest.h>

#include "data/GameProcessService.h"
#include "data/PlayerPrefsDB.h"
#include "data/PlayerPrefsTables.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempDataFolder.h"

namespace {

// The folder member comes first, so it is set up before the service is constructed and is
// destroyed after it.
class GameProcessServiceTest : public test::GameTest {
  protected:
    test::TempDataFolder folder;
    GameProcessService service;
};

TEST_F(GameProcessServiceTest, StoredCountersByIdWithOneRowEach) {
    EXPECT_FALSE(PlayerPrefsDB().Exist<GameProcess>());
    service.Start();
    EXPECT_TRUE(PlayerPrefsDB().Exist<GameProcess>());
    // An id without a row reads as 0; here the table exists but is still empty.
    EXPECT_EQ(service.Process(11), 0);

    service.SetProcess(12, 5);
    service.SetProcess(11, 3);
    // Writing 12 again with an equal value replaces its row and puts it last: 12, then 12 11, then
    // 11 12. That is why back() is 12 below.
    service.SetProcess(12, 5);
    auto rows = PlayerPrefsDB().Table<GameProcess>();
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(rows->back().SystemID, 12);
    service.AddProcess(11, 2);
    EXPECT_EQ(service.Process(11), 5);
    EXPECT_EQ(service.Process(12), 5);

    // Start leaves an existing table alone.
    service.Start();
    EXPECT_EQ(service.Process(11), 5);
}

TEST_F(GameProcessServiceTest, LiveValuesComeFromTheProgressionModels) {
    test::LogCapture log;
    EXPECT_EQ(service.ProcessData(11, 0), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // An id with no live value gives -1, which sets it apart from a real 0.
    EXPECT_EQ(service.ProcessData(15, 0), -1);

    std::string curLevel = "17";
    // curLevel is captured by reference, so the later change to "x1" reaches the service without
    // another SetLiveValues call.
    GameProcessService::SetLiveValues({
        [] { return 8; },
        [&] { return curLevel; },
        [](const std::string& id) -> std::optional<bool> {
            if (id == "4") return true;
            if (id == "5") return false;
            return std::nullopt;
        },
        [](const std::string& id) -> std::optional<int> {
            if (id == "2") return 3;
            if (id == "3") return 2;
            if (id == "6") return 4;
            return std::nullopt;
        },
    });
    EXPECT_EQ(service.ProcessData(11, 0), 8);
    EXPECT_EQ(service.ProcessData(12, 0), 17);
    EXPECT_EQ(service.ProcessData(13, 4), 1);
    EXPECT_EQ(service.ProcessData(13, 5), 0);
    EXPECT_EQ(service.ProcessData(14, 2), 1);
    EXPECT_EQ(service.ProcessData(14, 3), 0);
    // Only a count of exactly 3 passes: id 2 has 3 and gives 1, while id 3 has 2 and id 6 has 4,
    // and both give 0.
    EXPECT_EQ(service.ProcessData(14, 6), 0);  // exactly three stars

    // Two lookups that return nullopt and one level text that is no number each give 0 and log one
    // error, hence before + 3.
    size_t before = log.Count(engine::LogLevel::Error);
    EXPECT_EQ(service.ProcessData(13, 99), 0);
    EXPECT_EQ(service.ProcessData(14, 99), 0);
    curLevel = "x1";
    EXPECT_EQ(service.ProcessData(12, 0), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), before + 3);
}

}  // namespace
