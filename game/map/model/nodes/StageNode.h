#pragma once
// A stage node of the level chain (level table type 1): its stage id is its own uid.
#include <any>
#include <string>

#include "map/model/nodes/SavedNodes.h"

class StageNode : public Velmora::GameModule::StandardNode {
  public:
    StageNode() = default;
    StageNode(std::string uid, int stageID, std::string icon, int flipX, std::string holderIcon);

    int StageID = 0;
    bool IsAllCombo = false;
    // From the level table; never saved.
    std::string Icon;
    int FlipX = 0;
    std::string HolderIcon;

    // Takes the flags and IsAllCombo of a saved stage node.
    void Update(const StandardNode* data) override;
    void Execute(const std::any& args) override;

    using EngineJsonSelf = StageNode;
    static auto JsonMembers() {
        return std::tuple_cat(SavedNodes::BaseMembers(),
                              std::make_tuple(engine::JsonField("StageID", &StageNode::StageID),
                                              engine::JsonField("IsAllCombo", &StageNode::IsAllCombo)));
    }
};
