/*
 * Loads the countries and indexes them, their cities and their stages, then derives the order of
 * countries by following stage numbers. The lookups and the visibility rule read only what Init
 * built, so Init has to run first. Cities and countries are shared between the list and the
 * indexes, not copied.
 */
#include "map/config/LocalData_Map.h"

#include <algorithm>

#include "engine/core/Log.h"

void LocalData_Map::Init() {
    // The indexes are rebuilt whole, so a repeated Init reports no repeats of its own rows.
    countryList.clear();
    countryDict.clear();
    cityDict.clear();
    stageCountryDict.clear();
    stageCityDict.clear();
    for (auto& row : ReadList<Country>("Map"))
        countryList.push_back(std::make_shared<Country>(std::move(row)));

    for (const auto& country : countryList) {
        // The continue also leaves out the cities and stages of a repeated country, though the row
        // stays in countryList.
        if (!countryDict.try_emplace(country->ID, country).second) {
            engine::Log::Errorf("L_Map: country {} repeats; its second row is not indexed", country->ID);
            continue;
        }
        // Null cities go before the loop, which dereferences each one unchecked.
        std::erase(country->CityList, nullptr);
        for (const auto& city : country->CityList) {
            if (!cityDict.try_emplace(city->ID, city).second)
                engine::Log::Errorf("L_Map: city {} repeats; the first city of that id stays", city->ID);
            for (int stage : city->StageList) {
                // A repeated stage skips both stage indexes, so its city and its country come from
                // the same first listing.
                if (!stageCityDict.try_emplace(stage, city).second) {
                    engine::Log::Errorf("L_Map: stage {} is listed by two cities; the first stays", stage);
                    continue;
                }
                stageCountryDict.try_emplace(stage, country);
            }
        }
    }

    countryIDOrderList.clear();
    // The walk starts at the country of stage 1 and jumps to the one holding the stage after its
    // first city's last: a first city ending at 10 leads to the country of stage 11. It ends when
    // no country has that stage; the search for a known id stops a chain that leads back on
    // itself.
    auto country = GetStageFromCountry(1);
    while (country) {
        if (std::find(countryIDOrderList.begin(), countryIDOrderList.end(), country->ID) !=
            countryIDOrderList.end())
            break;
        countryIDOrderList.push_back(country->ID);
        if (country->CityList.empty() || country->CityList.front()->StageList.empty()) {
            engine::Log::Errorf(
                "L_Map: country {} has no first city with stages; the country order ends there", country->ID);
            break;
        }
        country = GetStageFromCountry(country->CityList.front()->GetMaxStageID() + 1);
    }
}

std::shared_ptr<City> LocalData_Map::GetCity(int id) const {
    auto city = Find(cityDict, id);
    if (!city) engine::Log::Errorf("L_Map has no city {}", id);
    return city;
}

int LocalData_Map::GetFristCountryID() const {
    return countryIDOrderList.empty() ? 0 : countryIDOrderList.front();
}

// Null for an unknown country, an index out of range, a city without stages, or when no country
// holds the following stage.
std::shared_ptr<Country> LocalData_Map::GetNextCountry(int countryID, int cityIndex) const {
    auto country = GetCountry(countryID);
    if (!country || cityIndex < 0 || cityIndex >= static_cast<int>(country->CityList.size())) return nullptr;
    const auto& city = country->CityList[static_cast<size_t>(cityIndex)];
    if (city->StageList.empty()) return nullptr;
    return GetStageFromCountry(city->GetMaxStageID() + 1);
}

bool LocalData_Map::CheckCountryIsShow(int countryID, int cityIndex, int normalStageProgress) const {
    auto at = std::find(countryIDOrderList.begin(), countryIDOrderList.end(), countryID);
    int i = at == countryIDOrderList.end() ? -1 : static_cast<int>(at - countryIDOrderList.begin());
    // Position -1, a country outside the order, passes here too, and from 3 on the index i - 2 is
    // valid.
    if (i < 3) return true;
    auto earlier = GetCountry(countryIDOrderList[static_cast<size_t>(i - 2)]);
    if (!earlier || cityIndex < 0 || cityIndex >= static_cast<int>(earlier->CityList.size())) {
        engine::Log::Errorf("L_Map: country {} has no city at index {}",
                            countryIDOrderList[static_cast<size_t>(i - 2)], cityIndex);
        return false;
    }
    // For position 3 the country at position 1 decides: if its chosen city starts at stage 21,
    // progress 20 shows the country and 19 doesn't.
    return normalStageProgress + 1 >= earlier->CityList[static_cast<size_t>(cityIndex)]->GetMinStageID();
}
