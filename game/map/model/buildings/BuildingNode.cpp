/*
 * Combines a building's table cells, set by the constructor, with its progress, restored by
 * Update.
 */
#include "map/model/buildings/BuildingNode.h"

#include "core/TextParse.h"

BuildingNode::BuildingNode(std::string uid, int args, std::string iconNames)
    : StandardNode(std::move(uid)), _args(args), _iconNames(std::move(iconNames)) {}

std::vector<std::string> BuildingNode::IconNames() const {
    std::vector<std::string> names;
    for (auto name : SplitText(_iconNames, ','))
        names.emplace_back(name);
    return names;
}

void BuildingNode::Update(const StandardNode* data) {
    const auto* saved = dynamic_cast<const BuildingNode*>(data);
    // Null or another node type changes nothing. For a building, _args and _iconNames are not
    // copied, so the table's current values stay.
    if (!saved) return;
    SavedNodes::CopyState(*this, *saved);
    CurLevel = saved->CurLevel;
    FailedCount = saved->FailedCount;
}
