/*
 * Writes small JSON tables into a temporary asset root and checks how the map, building and node
 * tables index and query them. The text helpers nest: stage ranges go into cities, cities into
 * countries, and PutMap joins the countries into one asset. The asset has to be in place before
 * Init, and a test that rewrites the map calls Init again on the same singleton. Across the tables
 * a repeated key keeps its first row, and a failed lookup gives nullptr or 0. The City rules
 * depend on a stage list alone, so they run without the fixture.
 */
#include <gtest/gtest.h>

#include "map/config/LocalData_Map.h"
#include "map/config/LocalData_Node.h"
#include "map/config/LocalData_WorldMap.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/TempAssetRoot.h"

namespace {

// Both ends are included: StageRange(5, 6) gives [5,6]. When first is greater than last the loop
// never runs and the result is an empty array.
std::string StageRange(int first, int last) {
    std::string text = "[";
    for (int s = first; s <= last; ++s)
        text += (s > first ? "," : "") + std::to_string(s);
    return text + "]";
}

std::string CityText(int id, int first, int last) {
    return R"({"ID":)" + std::to_string(id) + R"(,"Name":"c)" + std::to_string(id) + R"(","StageList":)" +
           StageRange(first, last) + "}";
}

// The cities are finished JSON objects from CityText and are pasted in unquoted, in the given
// order. That order matters, because the country order is worked out from a country's first city.
std::string CountryText(int id, std::initializer_list<std::string> cities) {
    std::string text =
        R"({"ID":)" + std::to_string(id) + R"(,"Name":"n)" + std::to_string(id) + R"(","CityList":[)";
    bool first = true;
    for (const auto& city : cities) {
        text += (first ? "" : ",") + city;
        first = false;
    }
    return text + "]}";
}

class MapConfigTest : public test::GameTest {
  protected:
    // The text starts as a lone bracket, so a size above 1 means a country is already in it and a
    // comma is due. A second call replaces the map under the same path.
    void PutMap(std::initializer_list<std::string> countries) {
        std::string text = "[";
        for (const auto& c : countries)
            text += (text.size() > 1 ? "," : "") + c;
        root.PutAsset("Json/L_Map.json", text + "]");
    }
    test::TempAssetRoot root;
};

TEST_F(MapConfigTest, CountriesFollowTheirFirstCitiesAndStagesFindTheirPlaces) {
    // A: 1-10 and 31-40, B: 11-20 and 41-50, C: 21-30 and 51-60, listed out of order.
    PutMap({CountryText(3, {CityText(31, 21, 30), CityText(32, 51, 60)}),
            CountryText(1, {CityText(11, 1, 10), CityText(12, 31, 40)}),
            CountryText(2, {CityText(21, 11, 20), CityText(22, 41, 50)})});
    auto& map = LocalData_Map::Instance();
    map.Init();
    // Country 1's first city ends at stage 10 and stage 11 belongs to country 2; that country's
    // first city ends at 20 and stage 21 belongs to country 3. Stage 31 then leads back to country
    // 1, which ends the list.
    EXPECT_EQ(map.GetCountryIDOrderList(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(map.GetFristCountryID(), 1);
    EXPECT_EQ(map.GetCountryList().size(), 3u);
    EXPECT_EQ(map.GetStageFromCountry(45)->ID, 2);
    EXPECT_EQ(map.GetStageFromCity(45)->ID, 22);
    EXPECT_EQ(map.GetStageFromCountry(61), nullptr);
    EXPECT_EQ(map.GetStageFromCity(0), nullptr);
    EXPECT_EQ(map.GetCity(32)->GetMinStageID(), 51);
    EXPECT_EQ(map.GetCity(32)->GetMaxStageID(), 60);
    EXPECT_EQ(map.GetCountry(4), nullptr);
    // Both cities of country 1 end right before a stage of country 2 (10 then 11, 40 then 41), so
    // 0 and 1 give the same answer. City 32 ends at 60 and no country has stage 61, and country 3
    // has no sixth city, hence nullptr twice.
    EXPECT_EQ(map.GetNextCountry(1, 0)->ID, 2);
    EXPECT_EQ(map.GetNextCountry(1, 1)->ID, 2);
    EXPECT_EQ(map.GetNextCountry(3, 1), nullptr);
    EXPECT_EQ(map.GetNextCountry(3, 5), nullptr);
}

TEST_F(MapConfigTest, TheOrderStopsAtACountryAlreadyListedOrFollowedByItself) {
    // B's first city leads back to A.
    PutMap({CountryText(1, {CityText(11, 1, 10), CityText(12, 21, 30)}),
            CountryText(2, {CityText(21, 11, 20)})});
    auto& map = LocalData_Map::Instance();
    map.Init();
    EXPECT_EQ(map.GetCountryIDOrderList(), (std::vector<int>{1, 2}));

    // Stage 11 now lies in country 1's own second city, so the walk ends at once and country 2
    // stays out of the order although it is in the table.
    PutMap({CountryText(1, {CityText(11, 1, 10), CityText(12, 11, 20)}),
            CountryText(2, {CityText(21, 21, 30)})});
    map.Init();
    EXPECT_EQ(map.GetCountryIDOrderList(), (std::vector<int>{1}));
}

TEST_F(MapConfigTest, RepeatedIdsKeepTheirFirstPlace) {
    PutMap({CountryText(1, {CityText(11, 1, 10)}), CountryText(1, {CityText(12, 11, 20)}),
            CountryText(2, {CityText(11, 21, 30), CityText(22, 5, 6)})});
    test::LogCapture log;
    auto& map = LocalData_Map::Instance();
    map.Init();
    // The plain list keeps the repeated country, while the lookups skip it: stage 15 exists in the
    // second country 1 alone and is not found.
    EXPECT_EQ(map.GetCountryList().size(), 3u);
    EXPECT_EQ(map.GetStageFromCountry(15), nullptr);
    EXPECT_EQ(map.GetCity(11)->GetMinStageID(), 1);
    EXPECT_EQ(map.GetStageFromCountry(5)->ID, 1);
    // City 11 keeps its first stages, yet stages 21 to 30 of the repeated city still lead to
    // country 2.
    EXPECT_EQ(map.GetStageFromCountry(25)->ID, 2);
    // The data holds four clashes: country 1, city 11, and stages 5 and 6, which country 1 already
    // has.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);
}

TEST_F(MapConfigTest, LaterCountriesShowOnceTheNextStageReachesTheCountryTwoPlacesBack) {
    PutMap({CountryText(1, {CityText(11, 1, 10), CityText(12, 51, 60)}),
            CountryText(2, {CityText(21, 11, 20), CityText(22, 61, 70)}),
            CountryText(3, {CityText(31, 21, 30), CityText(32, 71, 80)}),
            CountryText(4, {CityText(41, 31, 40), CityText(42, 81, 90)})});
    auto& map = LocalData_Map::Instance();
    map.Init();
    ASSERT_EQ(map.GetCountryIDOrderList(), (std::vector<int>{1, 2, 3, 4}));
    for (int country : {1, 2, 3, 99})
        EXPECT_TRUE(map.CheckCountryIsShow(country, 0, 0)) << country;
    // Country 4 looks back to country 2, whose first city starts at stage 11. The next stage is
    // progress plus one, so 9 is one short and 10 is enough. For the second cities the start is
    // 61, reached at progress 60.
    EXPECT_FALSE(map.CheckCountryIsShow(4, 0, 9));
    EXPECT_TRUE(map.CheckCountryIsShow(4, 0, 10));
    EXPECT_FALSE(map.CheckCountryIsShow(4, 1, 59));
    EXPECT_TRUE(map.CheckCountryIsShow(4, 1, 60));
    test::LogCapture log;
    // Country 2 has no third city, so the answer is no whatever the progress, and an error is
    // logged.
    EXPECT_FALSE(map.CheckCountryIsShow(4, 2, 1000));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(City, StateRulesForThePlayersProgress) {
    City city;
    city.StageList = {10, 11, 12, 13, 14};
    struct Case {
        int progress;
        bool unlocked, current, passed, containsNext;
        int done;
    };
    // Progress is the last stage passed, so the next stage is one higher. With 12 the next is 13,
    // inside the city, and 10, 11 and 12 are done. With 9 the next is 10, which opens the city
    // with nothing done; with 8 it is still locked.
    const Case cases[] = {
        {12, true, true, false, true, 3},
        {14, true, false, true, false, 5},
        {8, false, false, false, false, 0},
        {9, true, true, false, true, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(city.IsUnlocked(c.progress), c.unlocked) << c.progress;
        EXPECT_EQ(city.IsCurrent(c.progress), c.current) << c.progress;
        EXPECT_EQ(city.IsPassed(c.progress), c.passed) << c.progress;
        EXPECT_EQ(city.ContainsNextStage(c.progress), c.containsNext) << c.progress;
        EXPECT_EQ(city.GetStagesDone(c.progress), c.done) << c.progress;
    }
    // Neither the order nor the foreign stage 99 matters as long as all five stages are present;
    // without 14 it fails.
    EXPECT_TRUE(city.IsAllCombo({14, 10, 11, 99, 12, 13}));
    EXPECT_FALSE(city.IsAllCombo({10, 11, 12, 13}));
    EXPECT_EQ(city.GetCupCount({10, 11, 12, 13}), 4);
}

TEST_F(MapConfigTest, BuildingTablesKeepTheFirstRowOfAKey) {
    root.PutAsset(
        "Json/L_BuildingConfig.json",
        R"([{"BuildingID":1,"ChallengeReward":"100=5","BossListID":100},{"BuildingID":1,"BossListID":101},)"
        R"({"BuildingID":2,"BossListID":102},{"BuildingID":3,"BossListID":103}])");
    root.PutAsset(
        "Json/L_BuildingLvConfig.json",
        R"([{"BuildingID":1,"Lv":1,"Produce":0.5,"UpLvGold":100},{"BuildingID":1,"Lv":2,"Produce":1.0},)"
        R"({"BuildingID":1,"Lv":1,"Produce":9.0},{"BuildingID":2,"Lv":1}])");
    root.PutAsset("Json/Map/Buildings.json",
                  R"({"root":{"buildings":[{"id":"1","type":1,"cost":100},{"id":"2","type":2,"cost":33}]}})");
    auto& world = LocalData_WorldMap::Instance();
    world.Init();
    EXPECT_EQ(world.GetBuildingConfig(1)->BossListID, 100);
    EXPECT_EQ(world.GetBuildingConfig(4), nullptr);
    // Rows are keyed by building and level together, so the later level 1 row with 9.0 loses to
    // the first one with 0.5.
    EXPECT_FLOAT_EQ(world.GetBuildingLvConfig(1, 1)->Produce, 0.5f);
    EXPECT_EQ(world.GetBuildingLvConfig(1, 3), nullptr);
    EXPECT_EQ(world.GetBuildingLvConfig(5, 1), nullptr);
    EXPECT_EQ(world.GetBuildingMaxLv(1), 2);
    EXPECT_EQ(world.GetBuildingMaxLv(2), 1);

    // The price grows by a tenth of the base per earlier challenge and stops at double: 5
    // challenges make 100 into 150, and both 10 and 25 make 200. For a base of 33, one challenge
    // gives 36.3, which comes out as 36.
    const std::tuple<int, int, int> costs[] = {
        {1, 0, 100}, {1, 5, 150}, {1, 10, 200}, {1, 25, 200}, {2, 1, 36}};
    for (auto [building, challenges, cost] : costs)
        EXPECT_EQ(world.GetChallengeConsume(building, challenges), cost) << building << "/" << challenges;
    test::LogCapture log;
    EXPECT_EQ(world.GetBuildingMaxLv(9), 0);
    EXPECT_EQ(world.GetChallengeConsume(9, 0), 0);
    // Building 3 has no row in the building table: no price.
    EXPECT_EQ(world.GetChallengeConsume(3, 0), 0);
}

TEST_F(MapConfigTest, NodeRowsByNumericIdFirstRowWins) {
    root.PutAsset("Json/Map/NewLevels.json",
                  R"([{"id":"1","type":6,"stageID":"1","icon":"a"},{"id":"1","type":4,"icon":"b"},)"
                  R"({"id":"x","type":6},{"id":"12","type":5,"stageID":"3","flipX":"1"}])");
    test::LogCapture log;
    auto& nodes = LocalData_Node::Instance();
    nodes.Init();
    // Four rows leave two entries: the second row with id 1 loses to the first, and "x" is no
    // number. The two dropped rows log one error between them.
    EXPECT_EQ(nodes.GetNodeConfigDict().size(), 2u);
    EXPECT_EQ(nodes.GetNodeConfig(1)->icon, "a");
    EXPECT_EQ(nodes.GetNodeConfig(12)->type, 5);
    EXPECT_EQ(nodes.GetNodeConfig(2), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

}  // namespace
