#pragma once
// The table of countries and cities ("Json/L_Map") with its lookups by id and by stage, and the
// order in which the player meets the countries.
#include <memory>
#include <vector>

#include "core/LocalDataBase.h"
#include "engine/core/OrderedMap.h"
#include "map/config/Country.h"

class LocalData_Map : public LocalDataSingleton<LocalData_Map> {
  public:
    std::vector<std::shared_ptr<Country>> countryList;
    engine::OrderedMap<int, std::shared_ptr<Country>> countryDict;
    engine::OrderedMap<int, std::shared_ptr<City>> cityDict;
    engine::OrderedMap<int, std::shared_ptr<Country>> stageCountryDict;
    engine::OrderedMap<int, std::shared_ptr<City>> stageCityDict;
    std::vector<int> countryIDOrderList;

    // A country whose id repeats is skipped whole; a city id or a stage id that repeats is logged and
    // its first place kept.
    void Init() override;

    std::shared_ptr<Country> GetStageFromCountry(int stageID) const {
        return Find(stageCountryDict, stageID);
    }
    std::shared_ptr<City> GetStageFromCity(int stageID) const { return Find(stageCityDict, stageID); }
    std::shared_ptr<Country> GetCountry(int id) const { return Find(countryDict, id); }
    // Null (logged) for an id the table lacks.
    std::shared_ptr<City> GetCity(int id) const;
    const std::vector<std::shared_ptr<Country>>& GetCountryList() const { return countryList; }
    const std::vector<int>& GetCountryIDOrderList() const { return countryIDOrderList; }
    // The first country in order; 0 when the order is empty.
    int GetFristCountryID() const;
    // The country holding the stage after the last stage of that country's city at cityIndex.
    std::shared_ptr<Country> GetNextCountry(int countryID, int cityIndex) const;
    // Whether the world map shows the country for the player's NormalStageProgress: the first three
    // countries in order (and countries outside the order) always; a later one once the next stage
    // reaches the first stage of the city at cityIndex of the country two places earlier.
    bool CheckCountryIsShow(int countryID, int cityIndex, int normalStageProgress) const;

  private:
    template <typename V>
    static std::shared_ptr<V> Find(const engine::OrderedMap<int, std::shared_ptr<V>>& table, int key) {
        auto it = table.find(key);
        return it == table.end() ? nullptr : it->second;
    }
};
