#pragma once
// The level-chain nodes of the reward stages (type 4), the AI duels (type 5) and the three-star
// stages (type 6). Their stage id is the row's id; icons come from the level table and are not saved.
#include <string>

#include "map/model/nodes/SavedNodes.h"

class rewardStageNode : public Velmora::GameModule::StandardNode {
  public:
    rewardStageNode() = default;
    rewardStageNode(std::string uid, int stageID, std::string icon);

    int StageID = 0;
    std::string Icon;

    void Update(const StandardNode* data) override;

    using EngineJsonSelf = rewardStageNode;
    static auto JsonMembers() {
        return std::tuple_cat(SavedNodes::BaseMembers(),
                              std::make_tuple(engine::JsonField("StageID", &rewardStageNode::StageID)));
    }
};

// The stage nodes that remember a clear in one combo.
class ComboStageNode : public Velmora::GameModule::StandardNode {
  public:
    ComboStageNode() = default;
    ComboStageNode(std::string uid, int stageID, std::string icon);

    int StageID = 0;
    bool IsAllCombo = false;
    std::string Icon;

    // Takes the flags and IsAllCombo of a saved node of the same kind.
    void Update(const StandardNode* data) override;

    using EngineJsonSelf = ComboStageNode;
    static auto JsonMembers() {
        return std::tuple_cat(SavedNodes::BaseMembers(),
                              std::make_tuple(engine::JsonField("StageID", &ComboStageNode::StageID),
                                              engine::JsonField("IsAllCombo", &ComboStageNode::IsAllCombo)));
    }
};

class AINode : public ComboStageNode {
  public:
    using ComboStageNode::ComboStageNode;
    using EngineJsonSelf = AINode;
};

class NormalStarNode : public ComboStageNode {
  public:
    using ComboStageNode::ComboStageNode;
    using EngineJsonSelf = NormalStarNode;

    // The stars shown on the node's view; not saved.
    int StarAmount = 0;
};
