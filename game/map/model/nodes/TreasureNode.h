#pragma once
// Treasure and boss nodes of the level chain (level table types 2 and 3). Their arguments "t,s,x"
// come from the node's row of "Json/Map/NewLevels" (its stageID cell): t picks the stage mode
// (1 hero, 2 ring, otherwise normal), s is the stage id and x the row of the treasure table.
#include <string>

#include "map/model/nodes/SavedNodes.h"
#include "stages/config/StageType.h"

class TreasureNode : public Velmora::GameModule::StandardNode {
  public:
    TreasureNode() = default;
    TreasureNode(std::string uid, std::string args, std::string icon, int flipX, std::string holderIcon);

    std::string Args;
    std::string Icon;
    int FlipX = 0;
    std::string HolderIcon;
    // The best stars won on the node, 0 to 3.
    int CurStar = 0;

    // Read from Args; a field that is missing or not a number reads as 0 (the mode as Normal).
    ::StageType StageType() const;
    int StageID() const;
    int TreasureID() const;
    // Whether Args holds the three integer fields.
    static bool IsValidArgs(const std::string& args);

    // Takes the flags and CurStar of a saved treasure node.
    void Update(const StandardNode* data) override;

    using EngineJsonSelf = TreasureNode;
    static auto JsonMembers() {
        return std::tuple_cat(SavedNodes::BaseMembers(),
                              std::make_tuple(engine::JsonField("CurStar", &TreasureNode::CurStar)));
    }

  private:
    int Field(size_t index) const;
};

class BossNode : public TreasureNode {
  public:
    using TreasureNode::TreasureNode;
    using EngineJsonSelf = BossNode;
};

// The argument of the treasure popup.
struct TreasureInfo {
    int starAmount = 0;
    int nodeType = 0;  // 1 opened by a treasure node, 2 by a boss node
};
