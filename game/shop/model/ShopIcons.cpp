/*
 * Finds the picture and the name for whatever an offer sells. Names come first: they are looked up
 * from the item id, and they then label the generated picture when no sprite file exists.
 */
#include "shop/model/ShopIcons.h"

#include "core/LocalizationManager.h"
#include "data/config/GameItemConfig.h"
#include "data/config/LocalData_Item.h"
#include "engine/res/Sprite.h"
#include "shop/model/BuyableEquipNode.h"

namespace ShopIcons {

std::shared_ptr<engine::Sprite> Picture(const std::string& path, const std::string& label, int size) {
    if (auto sprite = engine::Sprite::LoadIfPresent(path)) return sprite;
    if (label.empty()) return engine::Sprite::Generated(path, size, size);
    // Only the last part of the path is replaced: "GameItem/12" with the label "Chalk" gives
    // "GameItem/Chalk". A path without a slash becomes the label alone.
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    return engine::Sprite::Generated(folder + label, size, size);
}

std::string ItemName(int itemID) {
    auto row = LocalData_Item::Instance().GetGameItemConfig(itemID);
    return row ? LocalText(row->Name) : std::string();
}

std::shared_ptr<engine::Sprite> ItemIcon(int itemID, int size) {
    return Picture("GameItem/" + std::to_string(itemID), ItemName(itemID), size);
}

std::string OfferName(const BuyableItemNode& node) {
    const auto* equipment = dynamic_cast<const BuyableEquipNode*>(&node);
    if (!equipment) return ItemName(node.GetItemId());
    // Fields are named by a text key of their own, such as "field_name_3" for EquipID 3, not
    // through the item table.
    if (equipment->Kind() == BuyableEquipNode::kField)
        return LocalText("field_name_" + std::to_string(equipment->EquipID()));
    return ItemName(equipment->GetItemId());
}

}  // namespace ShopIcons
