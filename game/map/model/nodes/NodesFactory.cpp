/*
 * Turns table rows into node objects. The two list builders walk their table, convert the cells
 * and pass them to a single-node creator, which checks the type and constructs the node. A bad
 * number becomes 0 and the node is still built, whereas an unknown type yields null and its row is
 * left out, so a list can be shorter than its table. Repeated uids are kept here;
 * SavedNodes::Unique is what drops them.
 */
#include "map/model/nodes/NodesFactory.h"

#include "core/TextParse.h"
#include "data/config/GameConfigPath.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "map/config/LocalData_Node.h"
#include "map/model/TableRows.h"
#include "map/model/buildings/BuildingNode.h"
#include "map/model/nodes/StageModeNodes.h"
#include "map/model/nodes/StageNode.h"
#include "map/model/nodes/TreasureNode.h"

using Velmora::GameModule::StandardNode;

namespace {

// The two types whose arguments come from a second table instead of the row's id. CreateLevelNodes
// uses them to choose the source and CreateLevelNode to check the format, so both must treat the
// same types this way.
constexpr int kTreasure = 2;
constexpr int kBoss = 3;

// A cell that is not a number reads as 0 without a log. In the type column, 0 matches no known
// type, so such a row is then reported as unknown and left out.
int IntCell(const engine::Json& row, std::string_view field) {
    return ParseInt32(TableRows::Cell(row, field)).value_or(0);
}

void LogUnknownType(const std::string& key, int type) {
    engine::Log::Error("没有匹配的节点类型 key :" + key + "type :" + std::to_string(type));
}

// Logs a bad id but returns 0, so the caller still builds the node and the chain keeps its place
// for it.
int StageIdOf(const std::string& key, const std::string& args) {
    auto id = ParseInt32(args);
    if (!id)
        engine::Log::Errorf("Level node {}: stage id \"{}\" is not a number", key, engine::JsonExcerpt(args));
    return id.value_or(0);
}

// Looks the arguments up by the node's key. A key that is not a number and a key without a row are
// handled alike: one log entry and an empty result.
std::string TreasureArgs(const std::string& key) {
    auto id = ParseInt32(key);
    auto config = id ? LocalData_Node::Instance().GetNodeConfig(*id) : nullptr;
    if (!config) {
        engine::Log::Errorf("Level node {}: Json/Map/NewLevels has no row for it; no treasure arguments",
                            key);
        return {};
    }
    return config->stageID;
}

}  // namespace

SavedNodes::NodeList NodesFactory::CreateLevelNodes() {
    SavedNodes::NodeList nodes;
    auto table = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_LEVELS, "root",
                                                                  "levels", "id");
    TableRows::ForEach(*table, [&](const engine::Json& row) {
        std::string key = TableRows::Cell(row, "id");
        int type = IntCell(row, "type");
        // The row's own "args" cell is not read here. A row with id "12" and type 1 passes "12",
        // which StageIdOf turns into stage 12; with type 2 it passes the stageID text of node 12's
        // config.
        std::string args = type == kTreasure || type == kBoss ? TreasureArgs(key) : key;
        auto node = CreateLevelNode(key, type, args, TableRows::Cell(row, "icon"), IntCell(row, "flipX"),
                                    TableRows::Cell(row, "holderIcon"));
        // Keeping nulls out matters to later users of the list: SavedNodes::Unique reads each
        // node's UID without a null check.
        if (node) nodes.push_back(std::move(node));
    });
    return nodes;
}

std::shared_ptr<StandardNode> NodesFactory::CreateLevelNode(const std::string& key, int type,
                                                            const std::string& args, const std::string& icon,
                                                            int flipX, const std::string& holderIcon) {
    // This only reports the problem; the switch below still builds the node with the arguments as
    // given.
    if ((type == kTreasure || type == kBoss) && !TreasureNode::IsValidArgs(args)) {
        engine::Log::Errorf("Level node {}: treasure arguments \"{}\" are not \"t,s,x\"", key,
                            engine::JsonExcerpt(args));
    }
    // Types 1, 2 and 3 receive flipX and holderIcon; for 4, 5 and 6 both values are dropped.
    switch (type) {
        case 1:
            return std::make_shared<StageNode>(key, StageIdOf(key, args), icon, flipX, holderIcon);
        case kTreasure:
            return std::make_shared<TreasureNode>(key, args, icon, flipX, holderIcon);
        case kBoss:
            return std::make_shared<BossNode>(key, args, icon, flipX, holderIcon);
        case 4:
            return std::make_shared<rewardStageNode>(key, StageIdOf(key, args), icon);
        case 5:
            return std::make_shared<AINode>(key, StageIdOf(key, args), icon);
        case 6:
            return std::make_shared<NormalStarNode>(key, StageIdOf(key, args), icon);
        default:
            LogUnknownType(key, type);
            return nullptr;
    }
}

// The order is fixed: index 0 is the plain icon, and index n from 1 to 3 is the picture with the
// suffix n.
std::vector<std::shared_ptr<engine::Sprite>> NodesFactory::CreateNodeSprites(const std::string& icon) {
    return {engine::Resources::Load<engine::Sprite>(icon),
            engine::Resources::Load<engine::Sprite>(icon + "1"),
            engine::Resources::Load<engine::Sprite>(icon + "2"),
            engine::Resources::Load<engine::Sprite>(icon + "3")};
}

SavedNodes::NodeList NodesFactory::CreateBuildingNodes() {
    SavedNodes::NodeList nodes;
    auto table = ResourceFileReaderFactory::CreateJsonTableReader(GameConfigPath::JSONFILE_BUILDINGS, "root",
                                                                  "buildings", "id");
    TableRows::ForEach(*table, [&](const engine::Json& row) {
        auto node = CreateBuildingNode(TableRows::Cell(row, "id"), IntCell(row, "type"),
                                       TableRows::Cell(row, "args"), TableRows::Cell(row, "iconName"));
        if (node) nodes.push_back(std::move(node));
    });
    return nodes;
}

std::shared_ptr<StandardNode> NodesFactory::CreateBuildingNode(const std::string& key, int type,
                                                               const std::string& args,
                                                               const std::string& iconName) {
    // Both accepted types build the same class, and the type is not handed on to the node; it only
    // decides whether the row counts.
    if (type != 1 && type != 2) {
        LogUnknownType(key, type);
        return nullptr;
    }
    auto value = ParseInt32(args);
    // Unlike an unknown type, bad args do not drop the building: it is created with the value 0.
    if (!value)
        engine::Log::Errorf("Building {}: args \"{}\" is not a number", key, engine::JsonExcerpt(args));
    return std::make_shared<BuildingNode>(key, value.value_or(0), iconName);
}
