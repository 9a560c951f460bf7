#pragma once
// A read-only view of "BuildingData.json" for the gold machines. Every call reads the file anew, so
// a change shows only once the buildings model has been saved.
#include <memory>
#include <string>
#include <vector>

#include "map/model/buildings/BuildingNode.h"

class BuildingDB {
  public:
    // Null when the file or the building is missing.
    std::shared_ptr<BuildingNode> Get(const std::string& uid) const;
    std::shared_ptr<BuildingNode> Get(const BuildingNode& node) const { return Get(node.UID); }
    bool Exist(const BuildingNode& node) const { return Get(node) != nullptr; }
    // Every saved building, in file order; empty when there is no file.
    std::vector<std::shared_ptr<BuildingNode>> GetAll() const;
};
