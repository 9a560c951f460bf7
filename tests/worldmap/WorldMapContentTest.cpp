// The shipped world map: chapter 0's cities hold the normal stages 1-72 without a gap, in the visiting
// order, every stage ships, and every country lists five cities, city t within chapter t.
#include <gtest/gtest.h>

#include <vector>

#include "map/config/LocalData_Map.h"
#include "stages/config/LocalData_Stage.h"
#include "stages/config/StageLoader.h"
#include "support/GameFixture.h"

namespace {

class WorldMapContentTest : public test::GameTest {};

TEST_F(WorldMapContentTest, ChapterZeroHoldsStagesOneToSeventyTwoInTheVisitingOrderAndTheyShip) {
    LocalData_Map& map = LocalData_Map::Instance();
    map.Init();
    const StageLoader stages(StageType::Normal, StageLoader::LoadMode::DEVELOPMENT);
    std::vector<int> chapterZero;
    for (int id : map.GetCountryIDOrderList())
        for (int stage : map.GetCountry(id)->CityList.at(0)->StageList)
            chapterZero.push_back(stage);
    std::vector<int> expected;
    for (int stage = 1; stage <= LocalData_Stage::GetLvEndStage(0); ++stage)
        expected.push_back(stage);
    EXPECT_EQ(chapterZero, expected);
    EXPECT_EQ(map.GetCountryIDOrderList().size(), map.GetCountryList().size()) << "every country is visited";

    for (const auto& country : map.GetCountryList()) {
        SCOPED_TRACE(country->Name);
        ASSERT_EQ(country->CityList.size(), 5u);
        for (size_t t = 0; t < country->CityList.size(); ++t) {
            const City& city = *country->CityList[t];
            ASSERT_FALSE(city.StageList.empty());
            EXPECT_EQ(LocalData_Stage::GetMapIndex(city.GetMinStageID()), static_cast<int>(t));
            EXPECT_EQ(LocalData_Stage::GetMapIndex(city.GetMaxStageID()), static_cast<int>(t));
            for (int stage : city.StageList)
                EXPECT_TRUE(stages.GetStage(stage)) << stage;
        }
    }
}

}  // namespace
