#pragma once
// The pictures and names the shop's screens show. The game ships no art: a picture without a file
// is drawn as its generated panel, labelled with the thing's localized name rather than its path.
#include <memory>
#include <string>

#include "engine/res/Sprite.h"

class BuyableItemNode;

namespace ShopIcons {

// The sprite at path; without a file, a generated sprite of size labelled `label` (the path's last
// part when label is empty).
std::shared_ptr<engine::Sprite> Picture(const std::string& path, const std::string& label = "",
                                        int size = 200);
// The localized name of a bag item; "" for an item the item table lacks.
std::string ItemName(int itemID);
// The icon of a bag item ("GameItem/<id>").
std::shared_ptr<engine::Sprite> ItemIcon(int itemID, int size = 160);
// What an offer sells, by name: the item of a consumable, the table, cue, trail, cloth or room of an
// equipment offer.
std::string OfferName(const BuyableItemNode& node);

}  // namespace ShopIcons
