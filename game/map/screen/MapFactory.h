#pragma once
// The pages of the node map from "Json/Map/Maps" (root "root", array "maps", key "id").
#include <memory>
#include <string>
#include <vector>

#include "map/screen/CellData.h"

class MapFactory {
  public:
    static inline const std::string kMapsTable = "Json/Map/Maps";

    // The page of row mapID with the models of the running GameDataModel; null (logged) when the
    // table has no such row.
    static std::shared_ptr<CellData> CreateMapData(const std::string& mapID);
    // One page per row, in the table's key order, without models.
    static std::vector<std::shared_ptr<CellData>> CreateMapEntities();
    // Always null.
    static std::shared_ptr<CellData> CreateMapEntity(const std::string& uid);
};
