/*
 * Turns the rows of the shop table into offer nodes, and later finds the row of a node again to
 * build its control on screen. The two paths share no state: each asks for its own table reader,
 * and the row id, kept as the node's UID, is the only link between them. The type column is
 * therefore read twice, once to choose the node class and once to choose the template, and a new
 * type needs a case in both places.
 */
#include "shop/model/ShopFactory.h"

#include <set>

#include "core/TextParse.h"
#include "core/framework/IOModule.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "shop/model/BuyableEquipNode.h"
#include "shop/model/ShopItemCtrl.h"

using Velmora::GameModule::StandardNode;

namespace {

std::shared_ptr<Velmora::IOModule::JsonTableFileLoader> ShopTable() {
    return ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_SHOPS, "root", "shops",
                                                            "id");
}

std::string Cell(const engine::Json& row, const char* field) {
    auto cell = row.find(field);
    return cell == row.end() ? std::string() : Velmora::IOModule::CellText(*cell);
}

// Text that ParseInt32 rejects counts as 0. In the type column 0 matches no case of CreateNode, so
// such a row yields no offer.
int IntCell(const engine::Json& row, const char* field) {
    return ParseInt32(Cell(row, field)).value_or(0);
}

// The row of key, or null.
const engine::Json* RowOf(const Velmora::IOModule::JsonTableFileLoader& table, const std::string& key) {
    // The result points into the table's rows, so it must not outlive them; CreateNodeCtrl keeps
    // its table in a local while it reads the row.
    const engine::Json* rows = table.Data().Rows();
    if (!rows) return nullptr;
    for (const auto& row : *rows)
        if (row.is_object() && Cell(row, "id") == key) return &row;
    return nullptr;
}

}  // namespace

ShopModel::NodeList ShopFactory::CreateShopList() {
    ShopModel::NodeList nodes;
    auto table = ShopTable();
    const engine::Json* rows = table->Data().Rows();
    if (!rows) return nodes;
    std::set<std::string> seen;
    for (const auto& row : *rows) {
        if (!row.is_object()) continue;
        const std::string key = Cell(row, "id");
        // The id is claimed before the node is made, so a row that yields no offer still blocks
        // later ones: a type 3 row "7" followed by a type 2 row "7" gives no offer at all. Rows
        // without an id all read as "" and count as repeats of the first.
        if (!seen.insert(key).second) {
            engine::Log::Errorf("{}: offer {} occurs again; the later row is left out",
                                GameConfigPath::JSONFILE_SHOPS, key);
            continue;
        }
        auto node = CreateNode(key, IntCell(row, "type"), Cell(row, "icon"), IntCell(row, "group"),
                               Cell(row, "args"), Cell(row, "cost"));
        // Rows of other types come back null and are dropped, so the list holds no null nodes.
        if (node) nodes.push_back(std::move(node));
    }
    return nodes;
}

std::shared_ptr<StandardNode> ShopFactory::CreateNode(const std::string& key, int type,
                                                      const std::string& iconName, int group,
                                                      const std::string& args, const std::string& cost) {
    switch (type) {
        case kConsumable:
            return std::make_shared<BuyableItemNode>(key, iconName, group, args, cost);
        case kEquipment:
            return std::make_shared<BuyableEquipNode>(key, iconName, group, args, cost);
        case kReserved:
            engine::Log::Error("未实现");
            return nullptr;
        default:
            return nullptr;
    }
}

std::string ShopFactory::TemplateOf(int type, const std::string& args) {
    if (type == kConsumable) return kItemType;
    if (type != kEquipment) return {};
    // With args "2,105" the kind is "2" and the cue template is chosen. Kinds other than "1" and
    // "2" share the trail template.
    const std::string kind(SplitText(args, ',').front());
    if (kind == "1") return kTableType;
    if (kind == "2") return kCueType;
    return kTrailType;
}

engine::GameObject* ShopFactory::CreateNodeCtrl(const std::shared_ptr<StandardNode>& node,
                                                engine::Transform* root) {
    if (!node) return nullptr;
    auto table = ShopTable();
    const engine::Json* row = RowOf(*table, node->UID);
    // An id missing from the table and a type without a template both end as an empty path, so one
    // check covers them.
    const std::string path = row ? TemplateOf(IntCell(*row, "type"), Cell(*row, "args")) : std::string();
    if (path.empty()) {
        engine::Log::Errorf("Shop: offer {} has no control", node->UID);
        return nullptr;
    }
    auto found = engine::Resources::Load<engine::GameObject>(path);
    if (!found) {
        engine::Log::Errorf("Shop: no template {} for offer {}", path, node->UID);
        return nullptr;
    }
    engine::GameObject* control = engine::Instantiate(found.get(), root);
    auto* ctrl = control->GetComponent<ShopItemCtrl>();
    if (!ctrl) {
        engine::Log::Errorf("Shop: the template {} carries no offer control", path);
        // The control already hangs under root at this point, so it has to be destroyed before
        // giving up.
        engine::Destroy(control);
        return nullptr;
    }
    ctrl->Init(node);
    return control;
}
