/*
 * Builds a level-chain stage node, takes over its saved state, and logs the stage id when the node
 * is executed.
 */
#include "map/model/nodes/StageNode.h"

#include "engine/core/Log.h"

StageNode::StageNode(std::string uid, int stageID, std::string icon, int flipX, std::string holderIcon)
    : StandardNode(std::move(uid)),
      StageID(stageID),
      Icon(std::move(icon)),
      FlipX(flipX),
      HolderIcon(std::move(holderIcon)) {}

void StageNode::Update(const StandardNode* data) {
    const auto* saved = dynamic_cast<const StageNode*>(data);
    // The cast gives null for a null or differently typed node, and this node then stays as it
    // was.
    if (!saved) return;
    SavedNodes::CopyState(*this, *saved);
    IsAllCombo = saved->IsAllCombo;
}

void StageNode::Execute(const std::any&) {
    engine::Log::Info(std::to_string(StageID) + "开始了");
}
