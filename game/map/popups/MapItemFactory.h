#pragma once
// The small reward views of the map popups ("Maps/BonusItem"): an item's icon from "Json/Map/Items"
// and its amount.
#include <string>

#include "engine/core/Transform.h"

class BonusItemCtrl;

class MapItemFactory {
  public:
    // Null (logged) when the template is missing. An item without a row gets no icon.
    static BonusItemCtrl* CreateBonusItemCtrl(const std::string& uid, int amount, engine::Transform* content);
    // Shows the item's picture "GameItem/<id>" (or its drawn look) on the view.
    static void SetItemIcon(BonusItemCtrl& view, int itemID);
};
