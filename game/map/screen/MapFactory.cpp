/*
 * Turns rows of the maps table into CellData. Every call that returns pages opens the table anew
 * through ReadMaps and builds new objects with Row, so callers don't share pages. Only
 * CreateMapData adds the level and building models.
 */
#include "map/screen/MapFactory.h"

#include <algorithm>

#include "core/framework/IOModule.h"
#include "engine/core/Log.h"
#include "map/model/GameDataModel.h"

namespace {

using Table = Velmora::IOModule::JsonTableFileLoader;

std::shared_ptr<Table> ReadMaps() {
    return ResourceFileReaderFactory::CreateJsonTableReader(MapFactory::kMapsTable, "root", "maps", "id");
}

// A field that yields no value reads as an empty string; the path number in Row has no such
// fallback.
std::string Text(const Table& table, const std::string& key, const std::string& field) {
    return table.GetValue<std::optional<std::string>>(key, field).value_or("");
}

// The arguments follow the order of CellData's constructor. Most are strings, so two swapped ones
// would still compile.
std::shared_ptr<CellData> Row(const Table& table, const std::string& key) {
    return std::make_shared<CellData>(key, Text(table, key, "levels"), Text(table, key, "buildings"),
                                      table.GetValue<int>(key, "path"), Text(table, key, "iconName"),
                                      Text(table, key, "mapBtnPos"),
                                      Text(table, key, "SceneChangeAnimatorName"),
                                      Text(table, key, "mapBtnImage"), Text(table, key, "mapAnim"));
}

}  // namespace

std::shared_ptr<CellData> MapFactory::CreateMapData(const std::string& mapID) {
    auto table = ReadMaps();
    auto keys = table->Keys();
    // Tested before Row, so that an unknown id gives null and not a page of empty texts.
    if (std::find(keys.begin(), keys.end(), mapID) == keys.end()) {
        engine::Log::Errorf("{}: no page {}", kMapsTable, mapID);
        return nullptr;
    }
    auto data = Row(*table, mapID);
    // Without a running GameDataModel the page is still returned, with its model fields as the
    // constructor left them.
    if (GameDataModel* model = GameDataModel::Instance()) {
        data->NodesModel = model->_nodesModel;
        data->BuildingsModel = model->_buildingModel;
    }
    return data;
}

std::vector<std::shared_ptr<CellData>> MapFactory::CreateMapEntities() {
    auto table = ReadMaps();
    std::vector<std::shared_ptr<CellData>> pages;
    for (const std::string& key : table->Keys())
        pages.push_back(Row(*table, key));
    return pages;
}

std::shared_ptr<CellData> MapFactory::CreateMapEntity(const std::string&) {
    return nullptr;
}
