#pragma once
// Activates challenge buildings: on "NodeFinished", every row of "Json/Map/BuildingUnlockList" whose
// "args" is the finished node names a building to activate, in file order.
#include <string>
#include <vector>

#include "map/model/nodes/TableStrategy.h"

class BuildingUnlockStrategy : public TableStrategy {
  public:
    explicit BuildingUnlockStrategy(std::string uniqueName);

    std::vector<std::string> ListNotificationInterests() const override;
    void HandleNotification(const Velmora::Interfaces::INotification& notification) override;
};
