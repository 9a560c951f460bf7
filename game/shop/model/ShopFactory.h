#pragma once
// Builds the shop's offers from "Json/Shop/Shops" (root "root", array "shops", key "id"), one per row
// in file order, and the control of an offer from its template.
#include <memory>
#include <string>

#include "shop/model/ShopModel.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class ShopFactory {
  public:
    static constexpr int kEquipment = 1;
    static constexpr int kConsumable = 2;
    static constexpr int kReserved = 3;

    // The templates of the offer controls.
    static inline const std::string kItemType = "Shop/ItemType";
    static inline const std::string kTableType = "Shop/TableType";
    static inline const std::string kCueType = "Shop/CueType";
    static inline const std::string kTrailType = "Shop/TrailType";

    // A row whose id was seen before is logged and left out.
    static ShopModel::NodeList CreateShopList();
    // Type 2 a consumable offer, 1 an equipment offer; type 3 logs "未实现"; null for those and any
    // other type.
    static std::shared_ptr<Velmora::GameModule::StandardNode> CreateNode(const std::string& key, int type,
                                                                         const std::string& iconName,
                                                                         int group, const std::string& args,
                                                                         const std::string& cost);
    // The control of the node's row made under root and given the node; null (logged) for a row of
    // another type, a missing template or one without an offer control.
    static engine::GameObject* CreateNodeCtrl(const std::shared_ptr<Velmora::GameModule::StandardNode>& node,
                                              engine::Transform* root);
    // The template of a row: by type, and for equipment by the kind in args.
    static std::string TemplateOf(int type, const std::string& args);
};
