// The shipped world map: city t of every country, in the visiting order, holds chapter t's whole range
// without a gap (the last chapter, which has no end of its own, 130 stages like the others), and every
// one of those stages ships (the shipped-content test of the stages checks the rest of the table: five
// cities per country, each within its chapter).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/config/LocalData_Map.h"
#include "stages/config/LocalData_Stage.h"
#include "stages/config/StageLoader.h"
#include "support/GameFixture.h"

namespace {

class WorldMapContentTest : public test::GameTest {};

TEST_F(WorldMapContentTest, EveryChapterHoldsItsWholeRangeInTheVisitingOrderAndItShips) {
    LocalData_Map& map = LocalData_Map::Instance();
    map.Init();
    const StageLoader stages(StageType::Normal, StageLoader::LoadMode::DEVELOPMENT);
    constexpr int kChapters = 5;
    constexpr int kLastChapterEnd = 590;
    int first = 1;
    for (int chapter = 0; chapter < kChapters; ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        const int last = chapter + 1 < kChapters ? LocalData_Stage::GetLvEndStage(chapter) : kLastChapterEnd;
        std::vector<int> held;
        for (int id : map.GetCountryIDOrderList()) {
            const auto& cities = map.GetCountry(id)->CityList;
            ASSERT_LT(chapter, static_cast<int>(cities.size())) << "country " << id;
            for (int stage : cities.at(static_cast<size_t>(chapter))->StageList)
                held.push_back(stage);
        }
        std::vector<int> expected;
        for (int stage = first; stage <= last; ++stage)
            expected.push_back(stage);
        EXPECT_EQ(held, expected);
        for (int stage : held)
            EXPECT_TRUE(stages.GetStage(stage)) << stage;
        first = last + 1;
    }
    EXPECT_EQ(stages.GetStagesTotalCount(), kLastChapterEnd) << "every shipped normal stage is on the map";
}

}  // namespace
