#pragma once
// Activates level nodes from "Json/Map/LevelActiveList": rows of "unlockType" "1" name the node to
// activate when the node in "args" is finished ("NodeFinished"), rows of "2" the node to activate
// when the building in "args" is won ("BuildingKickWin").
#include <string>
#include <vector>

#include "map/model/nodes/TableStrategy.h"

class NodeActiveStrategy : public TableStrategy {
  public:
    explicit NodeActiveStrategy(std::string uniqueName);

    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const Velmora::Interfaces::INotification& notification) override;
};
