#pragma once
// Builds the level chain's nodes from "Json/Map/Levels" and the challenge buildings from
// "Json/Map/Buildings", one node per row in file order.
#include <memory>
#include <string>
#include <vector>

#include "engine/res/Sprite.h"
#include "map/model/nodes/SavedNodes.h"

class NodesFactory {
  public:
    // Stage, reward, AI and three-star nodes take their stage id from the row's "id"; treasure and
    // boss nodes their "t,s,x" arguments from the node's row of "Json/Map/NewLevels".
    static SavedNodes::NodeList CreateLevelNodes();
    // Null (logged) for an unknown type.
    static std::shared_ptr<Velmora::GameModule::StandardNode> CreateLevelNode(
        const std::string& key, int type, const std::string& args, const std::string& icon, int flipX,
        const std::string& holderIcon);
    // The node's pictures: icon, icon + "1", icon + "2", icon + "3".
    static std::vector<std::shared_ptr<engine::Sprite>> CreateNodeSprites(const std::string& icon);

    static SavedNodes::NodeList CreateBuildingNodes();
    // Null (logged) for a type other than 1 or 2.
    static std::shared_ptr<Velmora::GameModule::StandardNode> CreateBuildingNode(const std::string& key,
                                                                                 int type,
                                                                                 const std::string& args,
                                                                                 const std::string& iconName);
};
