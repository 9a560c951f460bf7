/*
 * Keeps a treasure node's arguments as one text and parses the wanted field on each read, so no
 * parsed copy can fall out of step with Args.
 */
#include "map/model/nodes/TreasureNode.h"

#include "core/TextParse.h"

TreasureNode::TreasureNode(std::string uid, std::string args, std::string icon, int flipX,
                           std::string holderIcon)
    : StandardNode(std::move(uid)),
      Args(std::move(args)),
      Icon(std::move(icon)),
      FlipX(flipX),
      HolderIcon(std::move(holderIcon)) {}

int TreasureNode::Field(size_t index) const {
    auto fields = SplitText(Args, ',');
    // A short text such as "2,15" has no field 2, so TreasureID reads 0.
    if (index >= fields.size()) return 0;
    return ParseInt32(fields[index]).value_or(0);
}

::StageType TreasureNode::StageType() const {
    // Args "2,15,7" gives Ring here, stage 15 and treasure row 7.
    switch (Field(0)) {
        case 1:
            return ::StageType::Hero;
        case 2:
            return ::StageType::Ring;
        default:
            return ::StageType::Normal;
    }
}

int TreasureNode::StageID() const {
    return Field(1);
}

int TreasureNode::TreasureID() const {
    return Field(2);
}

bool TreasureNode::IsValidArgs(const std::string& args) {
    auto fields = SplitText(args, ',');
    // Stricter than Field: "1,5" fails on the count and "1,x,3" on its second field, where the
    // readers would give 0.
    if (fields.size() != 3) return false;
    for (auto field : fields) {
        if (!ParseInt32(field)) return false;
    }
    return true;
}

void TreasureNode::Update(const StandardNode* data) {
    const auto* saved = dynamic_cast<const TreasureNode*>(data);
    if (!saved) return;
    SavedNodes::CopyState(*this, *saved);
    // Args and the pictures are not taken from the saved node.
    CurStar = saved->CurStar;
}
