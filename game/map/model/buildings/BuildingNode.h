#pragma once
// A challenge building of the node map. Its level and gamble count are saved; its table cells are not.
#include <string>
#include <vector>

#include "map/model/nodes/SavedNodes.h"

class BuildingNode : public Velmora::GameModule::StandardNode {
  public:
    BuildingNode() = default;
    BuildingNode(std::string uid, int args, std::string iconNames);

    int CurLevel = 1;
    // The gambles started on it.
    int FailedCount = 0;
    int _args = 0;
    // The icon of every level, comma-separated.
    std::string _iconNames;

    // Entry i - 1 is the icon of level i.
    std::vector<std::string> IconNames() const;

    // Takes the flags, CurLevel and FailedCount of a saved building.
    void Update(const StandardNode* data) override;

    using EngineJsonSelf = BuildingNode;
    static auto JsonMembers() {
        return std::tuple_cat(SavedNodes::BaseMembers(),
                              std::make_tuple(engine::JsonField("CurLevel", &BuildingNode::CurLevel),
                                              engine::JsonField("FailedCount", &BuildingNode::FailedCount)));
    }
};
