// The daily ad-to-diamond chances in "AdExchange.json".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/io/SaveHelper.h"
#include "engine/core/Clock.h"
#include "engine/storage/Files.h"
#include "services/ADExchangeDAL.h"
#include "services/ADExchangeService.h"
#include "support/GameFixture.h"
#include "support/TempDataFolder.h"

namespace {

using engine::DateTime;

class AdExchangeTest : public test::GameTest {
  protected:
    // The clock is set before the test body runs and reset afterwards, so a later test does not
    // inherit this date.
    AdExchangeTest() { engine::Clock::Set(kToday); }
    ~AdExchangeTest() override { engine::Clock::Reset(); }

    // Deletes the file first, because the cases of one test share the folder and a record of the
    // case before would still be there.
    void Start(const DateTime& lastTime, int chance) {
        engine::Files::Delete(folder.File(ADExchangeDAL::FileName));
        ADExchangeDAL().AddADExchangeData(lastTime, chance);
    }

    static inline const DateTime kToday{2024, 3, 9, 10, 0, 0};
    test::TempDataFolder folder;
};

TEST_F(AdExchangeTest, TheDailyResetRenewsOnANewCalendarDayOnly) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        DateTime now;
        int chance;
        DateTime lastTime;
    };
    const DateTime yesterdayLate{2024, 3, 8, 23, 59, 0};
    const DateTime todayEarly{2024, 3, 9, 0, 1, 0};
    const DateTime tomorrowEarly{2024, 3, 10, 0, 0, 30};
    // The date decides, not the hours gone by: 23:59 to 10:00 the next morning is about ten hours
    // and renews to 5, while 00:01 to 10:00 on one day keeps both the 2 chances and the old time.
    const Case cases[] = {
        {"first run", [this] { engine::Files::Delete(folder.File(ADExchangeDAL::FileName)); }, kToday, 5,
         kToday},
        {"yesterday, used up", [&] { Start(yesterdayLate, 0); }, kToday, 5, kToday},
        {"today, two left", [&] { Start(todayEarly, 2); }, kToday, 2, todayEarly},
        {"a minute past midnight", [&] { Start(kToday, 1); }, tomorrowEarly, 5, tomorrowEarly},
        {"an empty list",
         [] {
             // Unlike the first run, the file exists here and reads well but holds no record.
             SaveHelper<std::vector<ADExchangeData>>().SaveToJsonFile2({},
                                                                       std::string(ADExchangeDAL::FileName));
         },
         kToday, 5, kToday},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        // New service and DAL objects are made at each step, so no object carries state from one
        // step to the next.
        ADExchangeService().ResetIfNewDay(c.now);
        auto list = ADExchangeDAL().GetADExchangeData();
        // Both checks are fatal because front() on a missing or empty list is undefined.
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), 1u);
        EXPECT_EQ(list->front().chance, c.chance);
        EXPECT_EQ(list->front().lastTime, c.lastTime);
        EXPECT_EQ(ADExchangeService().GetChance(), c.chance);
    }
}

TEST_F(AdExchangeTest, ChancesAreUsedOneByOneAndStopAtZero) {
    ADExchangeService service;
    EXPECT_FALSE(service.HasData());
    EXPECT_EQ(service.GetChance(), 0);
    EXPECT_FALSE(service.IsSameDay(kToday));
    // Using a chance before any record exists must not create one.
    service.MinusExchangeChance();
    EXPECT_FALSE(service.HasData());

    service.ResetIfNewDay(kToday);
    EXPECT_TRUE(service.IsSameDay(DateTime(2024, 3, 9, 23, 59, 59)));
    // Six uses against five chances: the sixth must leave 0 and not -1.
    for (int used = 1; used <= 6; ++used)
        service.MinusExchangeChance();
    EXPECT_EQ(service.GetChance(), 0);

    // The saved form reads back as the same record.
    std::string text = engine::Files::ReadAllText(folder.File(ADExchangeDAL::FileName)).value_or("");
    EXPECT_NE(text.find("\"lastTime\""), std::string::npos);
    // The searched text needs chance to be the last field of the last record, written without
    // spaces.
    EXPECT_NE(text.find("\"chance\":0}]"), std::string::npos) << text;
}

TEST_F(AdExchangeTest, AnUnreadableFileIsKeptAsideAndTheDayStartsAfresh) {
    // The stream is a temporary, so the broken text is flushed and closed before the service reads
    // the file.
    std::ofstream(folder.File(ADExchangeDAL::FileName)) << "[{\"chance\": \"many\"";
    ADExchangeService().ResetIfNewDay(kToday);
    EXPECT_EQ(ADExchangeService().GetChance(), 5);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        files += entry.path().filename().string().rfind("AdExchange.json", 0) == 0;
    // The prefix matches two files: the new AdExchange.json and the unreadable one, kept under a
    // longer name.
    EXPECT_EQ(files, 2);
}

}  // namespace
