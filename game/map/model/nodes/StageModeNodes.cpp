/*
 * Implements two stage node kinds. Their Update methods take over saved progress but leave StageID
 * and Icon as constructed, so those values keep following the table.
 */
#include "map/model/nodes/StageModeNodes.h"

rewardStageNode::rewardStageNode(std::string uid, int stageID, std::string icon)
    : StandardNode(std::move(uid)), StageID(stageID), Icon(std::move(icon)) {}

void rewardStageNode::Update(const StandardNode* data) {
    if (const auto* saved = dynamic_cast<const rewardStageNode*>(data)) SavedNodes::CopyState(*this, *saved);
}

ComboStageNode::ComboStageNode(std::string uid, int stageID, std::string icon)
    : StandardNode(std::move(uid)), StageID(stageID), Icon(std::move(icon)) {}

void ComboStageNode::Update(const StandardNode* data) {
    // The cast yields null for null data as well as for a node of another class; either way
    // nothing changes.
    const auto* saved = dynamic_cast<const ComboStageNode*>(data);
    if (!saved) return;
    SavedNodes::CopyState(*this, *saved);
    // Copied separately because CopyState handles only the members of StandardNode.
    IsAllCombo = saved->IsAllCombo;
}
