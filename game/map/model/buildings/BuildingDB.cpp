/*
 * Loads the saved buildings afresh for each query, so the nodes returned are separate from those
 * of the running model.
 */
#include "map/model/buildings/BuildingDB.h"

#include "map/model/buildings/BuildingsModel.h"

std::shared_ptr<BuildingNode> BuildingDB::Get(const std::string& uid) const {
    for (auto& building : GetAll()) {
        if (building->UID == uid) return building;
    }
    return nullptr;
}

std::vector<std::shared_ptr<BuildingNode>> BuildingDB::GetAll() const {
    std::vector<std::shared_ptr<BuildingNode>> buildings;
    auto saved = BuildingsModel::LoadSaved();
    if (!saved) return buildings;
    for (auto& node : saved->_nodes) {
        // Nodes of another type, and null entries, fail the cast and are left out.
        if (auto building = std::dynamic_pointer_cast<BuildingNode>(node))
            buildings.push_back(std::move(building));
    }
    return buildings;
}
