/*
 * Adds ownership and equipping to a shop offer. The constructor reads both states from the player
 * data through Owns and EquippedID; Execute then either equips an owned item or lets the base
 * class sell it. Kind, id and item id are parsed from Args each time they are asked for. The
 * purchase path here sets neither Active nor IsEquiped.
 */
#include "shop/model/BuyableEquipNode.h"

#include <algorithm>
#include <vector>

#include "data/UserDataMgr.h"
#include "engine/core/Log.h"

namespace {

bool Contains(const std::vector<int>& set, int id) {
    return std::find(set.begin(), set.end(), id) != set.end();
}

}  // namespace

BuyableEquipNode::BuyableEquipNode(std::string key, std::string iconName, int group, std::string args,
                                   std::string cost)
    : BuyableItemNode(std::move(key), std::move(iconName), group, std::move(args), std::move(cost), "1") {
    // The arguments have been moved into the base class, so the members are read from here on. An
    // offer without an icon name, or with a kind outside 1 to 5, skips the lookup.
    if (IconName.empty()) return;
    const int kind = Kind();
    if (kind < kTable || kind > kField) return;
    const int id = EquipID();
    Active = Owns(kind, id);
    IsEquiped = std::to_string(id) == std::to_string(EquippedID(kind));
}

bool BuyableEquipNode::Owns(int kind, int id) {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return false;
    switch (kind) {
        // An unlocked table is the player's only once it is bought too.
        case kTable:
            return Contains(player->HaveTableSet, id) && Contains(player->BuyTableSet, id);
        case kCue:
            return Contains(player->HaveCueSet, id);
        case kTrailing:
            return Contains(player->HaveTrailingSet, id);
        case kTaini:
            return Contains(player->HaveTainiSet, id);
        case kField:
            return Contains(player->HaveFieldSet, id);
        default:
            return false;
    }
}

int BuyableEquipNode::EquippedID(int kind) {
    const auto& player = UserDataMgr::PlayerData();
    if (!player) return 0;
    switch (kind) {
        case kTable:
            return player->NowTableID;
        case kCue:
            return player->NowCueID();
        case kTrailing:
            return player->NowTrailingID;
        case kTaini:
            return player->NowTainiID;
        case kField:
            return player->NowFieldID;
        default:
            return 0;
    }
}

void BuyableEquipNode::Execute(const std::any& args) {
    // IsEquiped is set on the first pass, so a second Execute does not call the setter again.
    if (Active && !IsEquiped) {
        IsEquiped = true;
        const int id = EquipID();
        switch (Kind()) {
            case kTable:
                UserDataMgr::SetTabel(id);
                break;
            case kCue:
                UserDataMgr::SetCue(id);
                break;
            case kTrailing:
                UserDataMgr::SetTrailing(id);
                break;
            case kTaini:
                UserDataMgr::SetTaini(id);
                break;
            case kField:
                UserDataMgr::SetField(id);
                break;
            default:
                engine::Log::Errorf("Json/Shop/Shops: offer {} names no kind of equipment (\"{}\")", UID,
                                    Args);
                break;
        }
    }
    // For an owned item this returns at once, as IsAcited gives Active; otherwise it starts the
    // purchase.
    BuyableItemNode::Execute(args);
}

// For a room the id is copied into the function, which may run after this offer is gone. Args
// "5,3,77" lead to AddField(3); the item id 77 and the amount are not used.
std::function<void()> BuyableEquipNode::GrantOf(int product, int64_t amount) const {
    // A room has no item kind: the bag would hold an item that owns nothing.
    if (Kind() == kField) return [id = EquipID()] { UserDataMgr::AddField(id); };
    return BuyableItemNode::GrantOf(product, amount);
}
