#pragma once
// The level nodes' configuration ("Json/Map/NewLevels") by node id.
#include <memory>
#include <string>

#include "core/LocalDataBase.h"
#include "engine/core/OrderedMap.h"
#include "engine/json/JsonRecord.h"

class NodeConfig {
  public:
    // The node id as decimal text.
    std::string id;
    int type = 0;
    std::string stageID;
    std::string icon;
    std::string flipX;
    std::string holderIcon;

    ENGINE_JSON_RECORD(NodeConfig, id, type, stageID, icon, flipX, holderIcon)
};

class LocalData_Node : public LocalDataSingleton<LocalData_Node> {
  public:
    engine::OrderedMap<int, std::shared_ptr<NodeConfig>> nodeConfigDict;

    // A row whose id is not a decimal integer is logged and skipped; the first row of an id wins.
    void Init() override;

    std::shared_ptr<NodeConfig> GetNodeConfig(int id) const;
    const engine::OrderedMap<int, std::shared_ptr<NodeConfig>>& GetNodeConfigDict() const {
        return nodeConfigDict;
    }
};
