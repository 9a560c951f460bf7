// The shipped world map: chapter 0's cities hold the normal stages 1-72 without a gap, in the visiting
// order, and every one of them ships (the shipped-content test of the stages checks the rest of the
// table: five cities per country, each within its chapter).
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
    for (int stage : chapterZero)
        EXPECT_TRUE(stages.GetStage(stage)) << stage;
}

}  // namespace
